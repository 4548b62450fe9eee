// The host's foreign-key searcher as the engine calls it, with the
// object-path set it is given and the field-path-pair set it hands back.
//
// Only the foreign-key join tool asks an engine for foreign keys, and it has
// no export of its own here; so this test, unlike the others, reaches into
// the engine once: it calls the engine's searchForeignKeys on an engine made
// by libyx.so, as that tool does. Everything else goes through the exports.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <yx/yx.h>

#include "engine/engine_win.h"
#include "host/test_host.h"

using YXTest::TestHost;
using Path = std::pair<std::string, std::string>;

namespace {

// Copies both names into strings, so the result stays valid after the path is deleted, as call
// does right after reading its copies.
Path read(const YXIdentifierObjectPath* path)
{
    YXIdentifierObjectPathData record{};
    yx_getIdentifierObjectPathData(path, &record);
    return {record.schema, record.objectName};
}

// Builds a field path in the two steps its record asks for: the schema and table go in through the
// nested object path, the field name through the record itself. The caller owns the result and has
// to delete it.
YXIdentifierFieldPath* fieldPath(const char* schema, const char* table, const char* field)
{
    YXIdentifierFieldPath* path = yx_createIdentifierFieldPath();
    YXIdentifierFieldPathData record{};
    // Reading first fills record.objectPath with the handle that the next call writes through;
    // without it the handle would still be null.
    yx_getIdentifierFieldPathData(path, &record);
    YXIdentifierObjectPathData names{schema, table};
    yx_setIdentifierObjectPathData(record.objectPath, &names);
    record.fieldName = field;
    yx_setIdentifierFieldPathData(path, &record);
    return path;
}

// The context of the callback: settings for its answer and a log of what it saw. The three flags
// start at the opposite of what the test expects, so a callback that never ran cannot pass.
struct Search {
    bool answerNull = false;
    Path table;
    std::vector<Path> tables;
    bool copyPastTheEnd = true;
    bool containsFirst = false;
    bool containsOther = true;

    // Static, because the export takes a plain function pointer; the Search to fill arrives
    // through context.
    static YXIdentifierFieldPathPairSet* call(void* context, const YXIdentifierObjectPath* table,
                                              const YXIdentifierObjectPathSet* tables)
    {
        auto* self = static_cast<Search*>(context);
        self->table = read(table);
        const size_t count = yx_getIdentifierObjectPathSetCount(tables);
        for (size_t i = 0; i < count; ++i) {
            // The copy belongs to the callback and is deleted at the end of the same turn, after
            // its last use in the contains check.
            YXIdentifierObjectPath* copy = yx_copyIdentifierObjectPathSetItem(tables, i);
            self->tables.push_back(read(copy));
            if (i == 0)
                self->containsFirst = yx_identifierObjectPathSetContains(tables, copy);
            yx_deleteIdentifierObjectPath(copy);
        }
        // With three items the valid indexes are 0 to 2, so count is the first one past the end
        // and should give null.
        self->copyPastTheEnd = yx_copyIdentifierObjectPathSetItem(tables, count) != nullptr;
        // The set holds no table of this name, so contains has to compare names and answer false.
        YXIdentifierObjectPath* other = yx_createIdentifierObjectPath();
        YXIdentifierObjectPathData names{"s", "nowhere"};
        yx_setIdentifierObjectPathData(other, &names);
        self->containsOther = yx_identifierObjectPathSetContains(tables, other);
        yx_deleteIdentifierObjectPath(other);
        if (self->answerNull)
            return nullptr;

        // The set is returned and so not deleted here, while the three field paths stay the
        // callback's own and are deleted once the pairs are inserted.
        YXIdentifierFieldPathPairSet* links = yx_createIdentifierFieldPathPairSet();
        YXIdentifierFieldPath* from = fieldPath("s", "orders", "customer_id");
        YXIdentifierFieldPath* to = fieldPath("s", "customers", "id");
        YXIdentifierFieldPath* to2 = fieldPath("s", "items", "order_id");
        yx_insertIdentifierFieldPathPair(links, from, to);
        yx_insertIdentifierFieldPathPair(links, from, to); // equal: one entry
        yx_insertIdentifierFieldPathPair(links, to2, from);
        yx_deleteIdentifierFieldPath(from);
        yx_deleteIdentifierFieldPath(to);
        yx_deleteIdentifierFieldPath(to2);
        return links;
    }
};

class ForeignKeySearcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHost::instance().install();
        engine = yx_createEngine(nullptr);
    }
    void TearDown() override
    {
        // The root is reached through the engine, so it has to be fetched and deleted before the
        // engine goes.
        yx_deleteIdentifierCandidate(yx_getIdentifierCandidateRoot(engine));
        yx_deleteEngine(engine);
        EXPECT_TRUE(TestHost::instance().messages().empty());
    }
    // What the join tool asks: the links of s.orders with the other tables.
    YX::YXIdentifierFieldPathPairSet search()
    {
        // Listed out of sorted order on purpose, and with the searched table itself among them;
        // the test expects them back sorted by schema, then name.
        const YX::YXIdentifierObjectPathSet tables = {{"s", "orders"}, {"s", "customers"}, {"a", "z"}};
        // The exported handle is the address of the engine object, so a cast is enough to call the
        // method directly.
        return reinterpret_cast<YX::YXEngine_WIN*>(engine)->searchForeignKeys({"s", "orders"}, tables);
    }

    YXEngine_WIN* engine = nullptr;
};

TEST_F(ForeignKeySearcher, ReadsItsArgumentsAndHandsItsLinksOver)
{
    Search s;
    yx_registerForeignKeySearcher(engine, &s, &Search::call);
    const auto links = search();
    EXPECT_EQ(s.table, (Path{"s", "orders"}));
    EXPECT_EQ(s.tables, (std::vector<Path>{{"a", "z"}, {"s", "customers"}, {"s", "orders"}})); // the set's order
    EXPECT_FALSE(s.copyPastTheEnd);
    EXPECT_TRUE(s.containsFirst);
    EXPECT_FALSE(s.containsOther);

    // Three inserts, two of them equal, leave two pairs. The check is an ASSERT because the
    // iterator is dereferenced next.
    ASSERT_EQ(links.size(), 2u);
    // Pairs sort by their first path: the schemas are equal and "items" comes before "orders", so
    // the pair inserted last is read first.
    auto it = links.begin();
    EXPECT_EQ(it->first.objectPath.objectName, "items");
    EXPECT_EQ(it->second.fieldName, "customer_id");
    ++it;
    EXPECT_EQ(it->first.objectPath.schema, "s");
    EXPECT_EQ(it->first.objectPath.objectName, "orders");
    EXPECT_EQ(it->first.fieldName, "customer_id");
    EXPECT_EQ(it->second.objectPath.objectName, "customers");
    EXPECT_EQ(it->second.fieldName, "id");
}

TEST_F(ForeignKeySearcher, NoAnswerOrNoSearcherGivesNoLinks)
{
    EXPECT_TRUE(search().empty());
    Search s;
    s.answerNull = true;
    yx_registerForeignKeySearcher(engine, &s, &Search::call);
    EXPECT_TRUE(search().empty());
    // Three recorded tables show that the callback did run, so the empty result comes from its
    // null answer.
    EXPECT_EQ(s.tables.size(), 3u);
    // A null function takes the searcher away again, even with a context still given.
    yx_registerForeignKeySearcher(engine, &s, nullptr);
    EXPECT_TRUE(search().empty());
}

} // namespace
