// The join and field-selection tool exports on an engine's statement, each
// followed by the SQL written after it and the notifications it posted.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/statement_host.h"
#include "support/tool_host.h"

using YXTest::itemsOf;
using YXTest::takeItems;
using YXTest::TestHost;
using YXTest::ToolHost;
using Lines = std::vector<std::string>;

namespace {

// Stand-ins for the map and the pair list that the diagram's drawer hands
// the host for the join tools: the library's own containers of component
// pointers, which no export makes.
using FieldSourceMap = std::map<SQLFieldColumnComponent*, SQLAbstractSourceComponent*>;
using JoinConditionPairs = std::vector<std::pair<SQLJoinSourceNodeComponent*, SQLCompareConditionComponent*>>;

class JoinToolExports : public YXTest::ToolExportTest {
protected:

    // The ON chain of a join, in order.
    std::vector<SQLAbstractConditionComponent*> conditionsOf(SQLJoinSourceNodeComponent* join)
    {
        YXSQLJoinSourceNodeComponentData record{};
        yx_getSQLJoinSourceNodeComponentData(join, &record);
        std::vector<SQLAbstractConditionComponent*> chain;
        for (SQLAbstractConditionComponent* c = record.condition; c;) {
            chain.push_back(c);
            YXSQLAbstractConditionComponentData link{};
            yx_getSQLAbstractConditionComponentData(c, &link);
            c = link.next;
        }
        return chain;
    }
    // The field column that the operand holds (a value condition's first value).
    static SQLFieldColumnComponent* fieldOf(AbstractQueryComponent* operand)
    {
        return reinterpret_cast<SQLFieldColumnComponent*>(
            yx_getConditionValueListFirst(reinterpret_cast<SQLConditionValueComponent*>(operand)));
    }
};

TEST_F(JoinToolExports, ALinkOfTwoFieldsJoinsTheirTablesAndIsFoundAgain)
{
    host.parse("SELECT t.a FROM t, v, u WHERE t.b = 1");
    SQLAbstractSourceComponent* t = host.source("t");
    SQLAbstractSourceComponent* u = host.source("u");
    SQLAbstractSourceComponent* v = host.source("v");

    // The comma chain is reordered so that t and u stand side by side.
    yx_makeJoinLinkIfNecessary(host.engine, sender(), t, "a", u, "k");
    EXPECT_EQ(host.sql(), "SELECT t.a FROM t INNER JOIN u ON t.a = u.k, v WHERE t.b = 1");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0"}));

    const std::vector<SQLJoinSourceNodeComponent*> joins = host.joins();
    ASSERT_EQ(joins.size(), 2u);
    SQLJoinSourceNodeComponent* inner = joins[1];
    const std::vector<SQLAbstractConditionComponent*> on = conditionsOf(inner);
    ASSERT_EQ(on.size(), 1u);
    auto* link = reinterpret_cast<SQLCompareConditionComponent*>(on[0]);

    // Its two sources, and no other comparison; the host's list is replaced.
    SQLAbstractSourceComponent* left = nullptr;
    SQLAbstractSourceComponent* right = nullptr;
    YXPointerList* others = yx_createPointerList();
    yx_appendPointerToList(others, others);
    yx_findItemComponentsOfJoinComponent(host.engine, inner, &left, &right, others);
    EXPECT_EQ(left, t);
    EXPECT_EQ(right, u);
    EXPECT_TRUE(takeItems(others).empty());

    // The neighbours of the join's row, and of v's.
    yx_findNeighbourItemComponents(host.engine, reinterpret_cast<AbstractQueryComponent*>(inner), &left, &right);
    EXPECT_EQ(left, t);
    EXPECT_EQ(right, u);
    yx_findNeighbourItemComponents(host.engine, reinterpret_cast<AbstractQueryComponent*>(v), &left, &right);
    EXPECT_EQ(left, v);
    EXPECT_EQ(right, nullptr);

    // The joins that compare the same two fields: this one, with its condition.
    YXPointerList* found = yx_createPointerList();
    yx_findJoinComponentsOfConditionSources(host.engine, link, found);
    EXPECT_EQ(takeItems(found), (std::vector<void*>{inner, link}));

    // The source of each field of its condition.
    FieldSourceMap sources{{nullptr, nullptr}};
    yx_findParentItemComponentOfJoinConditionFieldComponent(host.nodeOf(inner),
                                                            reinterpret_cast<YXJoinFieldSourceMap*>(&sources));
    YXSQLCompareConditionComponentData compare{};
    yx_getSQLCompareConditionComponentData(link, &compare);
    EXPECT_EQ(sources, (FieldSourceMap{{fieldOf(compare.left), t}, {fieldOf(compare.right), u}}));
    yx_findParentItemComponentOfJoinConditionFieldComponent(nullptr, reinterpret_cast<YXJoinFieldSourceMap*>(&sources));
    EXPECT_TRUE(sources.empty());

    // t on the left of the inner join, u on its right; v outside its chain.
    YXPointerList* items = yx_createPointerList();
    for (SQLAbstractSourceComponent* s : {v, u, t})
        yx_appendPointerToList(items, s);
    YXPointerList* leftSide = yx_createPointerList();
    YXPointerList* rightSide = yx_createPointerList();
    yx_appendPointerToList(rightSide, items);
    yx_checkItemComponentsSideOnJoinComponent(host.root(), host.nodeOf(inner), items, leftSide, rightSide);
    EXPECT_EQ(takeItems(leftSide), (std::vector<void*>{t}));
    EXPECT_EQ(takeItems(rightSide), (std::vector<void*>{u}));
    yx_deletePointerList(items);

    // Linking again adds a condition to the same join.
    yx_makeJoinLinkIfNecessary(host.engine, sender(), u, "x", t, "c");
    EXPECT_EQ(host.sql(), "SELECT t.a FROM t INNER JOIN u ON t.a = u.k AND u.x = t.c, v WHERE t.b = 1");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0"}));
}

TEST_F(JoinToolExports, RemovingJoinsTakesAWholeJoinOrOneCondition)
{
    host.parse("SELECT * FROM t JOIN u ON t.a = u.k AND t.b = u.x JOIN v ON u.k = v.k");
    const std::vector<SQLJoinSourceNodeComponent*> joins = host.joins();
    ASSERT_EQ(joins.size(), 2u);
    SQLJoinSourceNodeComponent* tu = joins[1];
    SQLJoinSourceNodeComponent* uv = joins[0];
    auto* second = reinterpret_cast<SQLCompareConditionComponent*>(conditionsOf(tu).at(1));

    // One condition: a list edit of the ON chain, with its own notification.
    const JoinConditionPairs condition{{tu, second}};
    yx_removeJoins(host.engine, sender(), reinterpret_cast<const YXJoinConditionPairList*>(&condition));
    EXPECT_EQ(host.sql(), "SELECT * FROM t JOIN u ON t.a = u.k JOIN v ON u.k = v.k");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0", "modified sender {1} 0"}));

    // A whole join becomes a comma join without condition.
    const JoinConditionPairs whole{{uv, nullptr}};
    yx_removeJoins(host.engine, sender(), reinterpret_cast<const YXJoinConditionPairList*>(&whole));
    EXPECT_EQ(host.sql(), "SELECT * FROM t JOIN u ON t.a = u.k, v");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0"}));
}

// The host's foreign keys: every pair (from, to) it knows.
struct ForeignKeys {
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs; // {schema, table, field}
    std::vector<std::string> asked;

    static YXIdentifierFieldPath* fieldPath(const std::vector<std::string>& parts)
    {
        YXIdentifierFieldPath* path = yx_createIdentifierFieldPath();
        YXIdentifierFieldPathData record{};
        yx_getIdentifierFieldPathData(path, &record);
        const YXIdentifierObjectPathData object{parts[0].c_str(), parts[1].c_str()};
        yx_setIdentifierObjectPathData(record.objectPath, &object);
        record.fieldName = parts[2].c_str();
        yx_setIdentifierFieldPathData(path, &record);
        return path;
    }
    static YXIdentifierFieldPathPairSet* search(void* context, const YXIdentifierObjectPath* table,
                                                const YXIdentifierObjectPathSet* tables)
    {
        auto* self = static_cast<ForeignKeys*>(context);
        YXIdentifierObjectPathData record{};
        yx_getIdentifierObjectPathData(table, &record);
        self->asked.push_back(std::string(record.schema) + "." + record.objectName + " among " +
                              std::to_string(yx_getIdentifierObjectPathSetCount(tables)));
        YXIdentifierFieldPathPairSet* set = yx_createIdentifierFieldPathPairSet();
        for (const auto& [from, to] : self->pairs) {
            YXIdentifierFieldPath* a = fieldPath(from);
            YXIdentifierFieldPath* b = fieldPath(to);
            yx_insertIdentifierFieldPathPair(set, a, b);
            yx_deleteIdentifierFieldPath(a);
            yx_deleteIdentifierFieldPath(b);
        }
        return set;
    }
};

TEST_F(JoinToolExports, ForeignKeysLinkTheTableWithTheOthers)
{
    ForeignKeys keys{{{{"s", "u", "k"}, {"s", "t", "a"}}}, {}};
    yx_registerForeignKeySearcher(host.engine, &keys, &ForeignKeys::search);
    host.parse("SELECT * FROM s.t, s.u");
    yx_makeJoinLinkByForeignKeyIfNecessary(host.engine, sender(),
                                           reinterpret_cast<SQLIdentifierSourceComponent*>(host.source("t")));
    EXPECT_EQ(keys.asked, (Lines{"s.t among 1"}));
    // The current schema s is left out of the text.
    EXPECT_EQ(host.sql(), "SELECT * FROM t INNER JOIN u ON t.a = u.k");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0"}));
}

TEST_F(JoinToolExports, AnAnswerThatDoesNotJoinTheTableIsReportedByTheTask)
{
    ForeignKeys keys{{{{"s", "u", "k"}, {"s", "v", "k"}}}, {}};
    yx_registerForeignKeySearcher(host.engine, &keys, &ForeignKeys::search);
    host.parse("SELECT * FROM s.t, s.u, s.v");
    yx_makeJoinLinkByForeignKeyIfNecessary(host.engine, sender(),
                                           reinterpret_cast<SQLIdentifierSourceComponent*>(host.source("t")));
    // The search ran in a task of the background dispatcher: its code.
    EXPECT_EQ(TestHost::instance().messages(),
              (Lines{"Unknown Internal Error (YX70037593).\n\ninvalid map<K, T> key\n"}));
    TestHost::instance().clearRecords();
    EXPECT_EQ(host.sql(), "SELECT * FROM t, u, v");
    EXPECT_TRUE(host.log.take().empty());
}

TEST_F(JoinToolExports, FieldsOfASourceAreTickedIntoTheSelectListAndOut)
{
    host.parse("SELECT t.b FROM t");
    SQLAbstractSourceComponent* t = host.source("t");

    // Every field not selected yet, behind the "*" column.
    yx_changeItemComponentAllSelection(host.engine, sender(), t, true, true);
    EXPECT_EQ(host.sql(), "SELECT t.b, t.*, t.a, t.c FROM t");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {0} 0"}));
    yx_changeItemComponentAllSelection(host.engine, sender(), t, true, true);
    EXPECT_TRUE(host.log.take().empty());

    // One field out, one in again; the "*" column stays without the wildcard.
    yx_changeItemComponentFieldSelection(host.engine, sender(), t, "b", false);
    EXPECT_EQ(host.sql(), "SELECT t.*, t.a, t.c FROM t");
    yx_changeItemComponentFieldSelection(host.engine, sender(), t, "b", true);
    EXPECT_EQ(host.sql(), "SELECT t.*, t.a, t.c, t.b FROM t");
    yx_changeItemComponentAllSelection(host.engine, sender(), t, false, false);
    EXPECT_EQ(host.sql(), "SELECT t.* FROM t");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {0} 0", "modified sender {0} 0", "modified sender {0} 0"}));

    // A field not selected: nothing changes, nothing is posted.
    yx_changeItemComponentFieldSelection(host.engine, sender(), t, "c", false);
    EXPECT_TRUE(host.log.take().empty());
}

} // namespace
