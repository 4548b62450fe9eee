// The FROM-tree exports as a host calls them: the two searches with the
// host's predicate, the four collectors, the multiple-schema test and the
// elements of an engine's current statement.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/engine_host.h"
#include "support/statement_host.h"

using YXTest::ElementBlock;
using YXTest::HostService;
using YXTest::HostStatement;
using YXTest::nodeData;
using YXTest::takeItems;
using YXTest::TestHost;
using YXTest::written;

namespace {

class SourceTreeExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHost::instance().install();
        stringifier = yx_createStringifier(1, 0);
    }
    void TearDown() override
    {
        yx_deleteStringifier(stringifier);
        EXPECT_TRUE(TestHost::instance().messages().empty());
    }
    // The text of each object, as the MySQL stringifier writes it.
    std::vector<std::string> texts(const std::vector<void*>& objects)
    {
        std::vector<std::string> out;
        for (void* object : objects)
            out.push_back(written(stringifier, object));
        return out;
    }
    std::string valueText(YXBinaryTreeNode** slot) { return written(stringifier, nodeData(*slot).value); }

    YXQueryComponentStringifier* stringifier = nullptr;
};

// A predicate that keeps the objects it is asked about and accepts `accepted`.
struct RecordingPredicate {
    explicit RecordingPredicate(std::vector<void*> a) : accepted(std::move(a)) {}
    std::vector<void*> accepted;
    std::vector<void*> asked;
    ElementBlock block{[this](void* object) {
        asked.push_back(object);
        return std::find(accepted.begin(), accepted.end(), object) != accepted.end();
    }};
};

TEST_F(SourceTreeExports, BranchSearchTakesTheSecondSubtreeFirstAndHandsOutTheSlots)
{
    HostStatement s("SELECT * FROM a JOIN b ON a.x = b.x");
    YXBinaryTreeNode* root = s.root();
    const YXBinaryTreeNodeData top = nodeData(root);
    void* const join = top.value;
    void* const a = nodeData(top.first).value;
    void* const b = nodeData(top.second).value;
    EXPECT_EQ(texts({a, b}), (std::vector<std::string>{"a", "b"}));
    YXPointerList* path = yx_createPointerList();
    yx_appendPointerToList(path, path); // replaced, not kept

    // Both sides match: the second one is found, after the join itself.
    RecordingPredicate sides({a, b});
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(s.from(), path, &sides.block);
    EXPECT_EQ(sides.asked, (std::vector<void*>{join, b}));
    ASSERT_EQ(yx_getPointerListCount(path), 2u);
    auto* rootSlot = static_cast<YXBinaryTreeNode**>(yx_getPointerListItem(path, 0));
    auto* bSlot = static_cast<YXBinaryTreeNode**>(yx_getPointerListItem(path, 1));
    EXPECT_EQ(yx_getBinaryTreeNodeFromRef(rootSlot), root);
    EXPECT_EQ(yx_getBinaryTreeNodeFromRef(bSlot), top.second);

    // Only the first side matches: it is searched after the second.
    RecordingPredicate first({a});
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(s.from(), path, &first.block);
    EXPECT_EQ(first.asked, (std::vector<void*>{join, b, a}));
    ASSERT_EQ(yx_getPointerListCount(path), 2u);
    EXPECT_EQ(yx_getBinaryTreeNodeFromRef(static_cast<YXBinaryTreeNode**>(yx_getPointerListItem(path, 1))),
              top.first);

    // The join itself matches: a branch of its root slot alone.
    RecordingPredicate itself({join, a, b});
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(s.from(), path, &itself.block);
    EXPECT_EQ(itself.asked, (std::vector<void*>{join}));
    EXPECT_EQ(takeItems(path), (std::vector<void*>{rootSlot}));

    // Nothing matches: the list ends up empty.
    path = yx_createPointerList();
    yx_appendPointerToList(path, path);
    RecordingPredicate none({});
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(s.from(), path, &none.block);
    EXPECT_EQ(none.asked, (std::vector<void*>{join, b, a}));
    EXPECT_TRUE(takeItems(path).empty());
}

TEST_F(SourceTreeExports, SlotSearchAsksAboutNodesInPreOrder)
{
    HostStatement s("SELECT * FROM a JOIN b ON a.x = b.x");
    YXBinaryTreeNode* root = s.root();
    const YXBinaryTreeNodeData top = nodeData(root);

    std::vector<void*> asked;
    ElementBlock secondSide{[&](void* node) {
        asked.push_back(node);
        return node == top.second;
    }};
    YXBinaryTreeNode** slot = yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(s.from(), &secondSide);
    EXPECT_EQ(asked, (std::vector<void*>{root, top.first, top.second}));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(yx_getBinaryTreeNodeFromRef(slot), top.second);
    EXPECT_EQ(valueText(slot), "b");

    ElementBlock none{[](void*) { return false; }};
    EXPECT_EQ(yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(s.from(), &none), nullptr);

    // An empty FROM clause has no node to ask about.
    HostStatement empty("SELECT 1");
    ElementBlock any{[](void*) { return true; }};
    EXPECT_EQ(empty.root(), nullptr);
    EXPECT_EQ(yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(empty.from(), &any), nullptr);
}

TEST_F(SourceTreeExports, WithoutElementCallbackOrBlockNothingMatches)
{
    HostStatement s("SELECT * FROM a JOIN b ON a.x = b.x");
    YXPointerList* path = yx_createPointerList();
    ElementBlock any{[](void*) { return true; }};

    yx_appendPointerToList(path, path);
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(s.from(), path, nullptr);
    EXPECT_EQ(yx_getPointerListCount(path), 0u);
    EXPECT_EQ(yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(s.from(), nullptr), nullptr);

    YXTest::HostOptions options;
    options.element = false;
    TestHost::instance().install(options);
    yx_appendPointerToList(path, path);
    yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(s.from(), path, &any);
    EXPECT_EQ(yx_getPointerListCount(path), 0u);
    EXPECT_EQ(yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(s.from(), &any), nullptr);
    EXPECT_TRUE(TestHost::instance().calls(HostService::Element).empty());
    yx_deletePointerList(path);
}

TEST_F(SourceTreeExports, CollectorsKeepTheirKindInPreOrderAndStopAtSubqueries)
{
    HostStatement s("SELECT * FROM (a JOIN b ON a.x = b.x) JOIN (SELECT y FROM c) AS d ON a.x = d.y");
    const std::vector<void*> all = takeItems(yx_collectSourceTreeComponents(s.root()));
    const std::vector<void*> tables = takeItems(yx_collectSourceTreeIdentifierSources(s.root()));
    const std::vector<void*> joins = takeItems(yx_collectSourceTreeJoinNodes(s.root()));
    const std::vector<void*> subqueries = takeItems(yx_collectSourceTreeSubquerySources(s.root()));

    // The outer join, the bracket, the inner join, a, b, the subquery; c is inside it.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], nodeData(s.root()).value);
    EXPECT_EQ(joins, (std::vector<void*>{all[0], all[2]}));
    EXPECT_EQ(tables, (std::vector<void*>{all[3], all[4]}));
    EXPECT_EQ(subqueries, (std::vector<void*>{all[5]}));
    EXPECT_EQ(texts(tables), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(texts(subqueries), (std::vector<std::string>{"(\n\tSELECT\n\t\ty\n\tFROM\n\t\tc\n) AS d"}));

    // Below a node: its own subtree only.
    const YXBinaryTreeNode* bracket = nodeData(s.root()).first;
    EXPECT_EQ(takeItems(yx_collectSourceTreeIdentifierSources(bracket)), tables);
    EXPECT_EQ(takeItems(yx_collectSourceTreeJoinNodes(bracket)), (std::vector<void*>{all[2]}));
    EXPECT_TRUE(takeItems(yx_collectSourceTreeSubquerySources(bracket)).empty());
}

TEST_F(SourceTreeExports, CollectorsOfNoNodeGiveNewEmptyLists)
{
    for (auto collector : {yx_collectSourceTreeComponents, yx_collectSourceTreeIdentifierSources,
                           yx_collectSourceTreeJoinNodes, yx_collectSourceTreeSubquerySources}) {
        YXPointerList* list = collector(nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(yx_getPointerListCount(list), 0u);
        yx_deletePointerList(list);
    }
}

TEST_F(SourceTreeExports, MultipleSchemasAreTheLastQualifiersOfTablesOutsideSubqueries)
{
    const struct {
        const char* sql;
        bool multiple;
        uint32_t kind = 1; // of the text
    } cases[] = {
        {"SELECT 1", false},
        {"SELECT * FROM s1.a, s1.b", false},
        {"SELECT * FROM s1.a JOIN s2.b ON 1 = 1", true},
        {"SELECT * FROM s1.a, b", false},
        {"SELECT * FROM S1.a, s1.b", true},
        {"SELECT * FROM db1.s1.a, db2.s1.b", false, 5},
        {"SELECT * FROM (s1.a JOIN s2.b ON 1 = 1)", true},
        {"SELECT * FROM s1.a, (SELECT * FROM s2.b) AS q", false},
    };
    for (const auto& c : cases) {
        HostStatement s(c.sql, c.kind);
        EXPECT_EQ(yx_checkMultipleSchemaInvolved(s.from()), c.multiple) << c.sql;
    }
}

TEST_F(SourceTreeExports, ElementsAreThoseOfTheCurrentLayersStatement)
{
    using Accessor = void* (*)(YXEngine_WIN*);
    const Accessor accessors[] = {
        [](YXEngine_WIN* e) -> void* { return yx_selectColumnExprOfTopLevelQueryComponent(e); },
        [](YXEngine_WIN* e) -> void* { return yx_sourceExprOfTopLevelQueryComponent(e); },
        [](YXEngine_WIN* e) -> void* { return yx_whereExprOfTopLevelQueryComponent(e); },
        [](YXEngine_WIN* e) -> void* { return yx_groupByExprOfTopLevelQueryComponent(e); },
        [](YXEngine_WIN* e) -> void* { return yx_havingExprOfTopLevelQueryComponent(e); },
        [](YXEngine_WIN* e) -> void* { return yx_orderByExprOfTopLevelQueryComponent(e); },
        [](YXEngine_WIN* e) -> void* { return yx_limitExprOfTopLevelQueryComponent(e); },
    };
    auto elements = [&](YXEngine_WIN* e) {
        std::vector<void*> out;
        for (Accessor a : accessors)
            out.push_back(a(e));
        return out;
    };
    // What a modification block on each element kind receives.
    auto blockElements = [](YXEngine_WIN* e) {
        std::vector<void*> out;
        ElementBlock keep{[&](void* element) {
            out.push_back(element);
            return false;
        }};
        for (int32_t kind = 0; kind < 7; ++kind)
            yx_modifyInELEMAbstractTopLevelQueryExpr(e, kind, nullptr, &keep);
        return out;
    };

    YXEngine_WIN* engine = yx_createEngine(nullptr);
    EXPECT_EQ(elements(engine), std::vector<void*>(7, nullptr)); // no layer yet

    yx_setDatabaseServer(engine, 1, 0);
    const std::vector<void*> root = elements(engine);
    EXPECT_EQ(root, blockElements(engine));
    for (void* element : root)
        EXPECT_NE(element, nullptr);

    AbstractTopLevelQueryComponent* sub = yx_createTopLevelQueryComponent(engine);
    yx_pushLayerTopLevelQueryComponent(engine, sub, "sub");
    const std::vector<void*> pushed = elements(engine);
    EXPECT_EQ(pushed, blockElements(engine));
    EXPECT_NE(pushed, root);
    yx_popCurrentLayerTopLevelQueryComponent(engine);
    EXPECT_EQ(elements(engine), root);
    yx_pushLayerTopLevelQueryComponent(engine, sub, "sub"); // the engine owns it again

    // A kind without SQL statements: its root layer holds none.
    yx_setDatabaseServer(engine, 8, 0);
    EXPECT_EQ(elements(engine), std::vector<void*>(7, nullptr));
    YXTest::destroyEngine(engine);
}

} // namespace
