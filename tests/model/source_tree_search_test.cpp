/*
 * Pins the visiting order and the results of three ways to search a FROM tree.
 * obtainBinaryTreeNodeRefPtrIf goes node, first, second and returns the slot of the match;
 * findBinaryTreeBranchPathIf goes node, second, first and appends the path from the root down to
 * the match; collectSourceTreeComponents lists the values of one kind in pre-order. A slot is the
 * address of the pointer that holds a node, in the element or in the parent node, so tests can
 * compare addresses inside the tree and not just names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/source_tree_search.h"
#include "model/source_trees.h"

using namespace YX;
using namespace YX::Component::SQL;
using namespace yxtest;

namespace {

// a JOIN b ON ... JOIN c: the outer join's first side is the join of a and b.
// The joins are named by alias: "outer" and "inner".
struct ThreeSourceChain {
    // The slots handed out below point into this member and its nodes, so they hold only while the
    // fixture lives.
    ELEMSQLSourceExpr from;
    ThreeSourceChain()
    {
        YXSourceTreeNode* inner = join(table("a"), table("b"));
        inner->value->alias = "inner";
        from.root = join(inner, table("c"));
        from.root->value->alias = "outer";
    }
    YXSourceTreeNode** rootSlot() { return &from.root; }
    YXSourceTreeNode** innerSlot() { return &from.root->first; }
};

// Turns components into their test names, so that an expected list can be written as strings and a
// mismatch prints readably.
template <typename T>
std::vector<std::string> names(const std::vector<T*>& values)
{
    std::vector<std::string> out;
    for (auto* v : values)
        out.push_back(nameOf(v));
    return out;
}

} // namespace

TEST(SourceTreeSearch, ObtainSlotSearchesInPreOrder)
{
    ThreeSourceChain t;
    // Pre-order: outer, inner, a, b, c. A predicate that accepts every table
    // finds a; one that accepts joins finds the outer one.
    auto isTable = [](YXSourceTreeNode* n) { return dynamic_cast<SQLIdentifierSourceComponent*>(n->value) != nullptr; };
    auto isJoin = [](YXSourceTreeNode* n) { return dynamic_cast<SQLJoinSourceNodeComponent*>(n->value) != nullptr; };
    // Picks out one join by alias, to show that a match below the root returns the field first of
    // its parent and not a copy of the pointer.
    auto isInner = [](YXSourceTreeNode* n) { return n->value->alias == "inner"; };
    struct Case {
        std::function<bool(YXSourceTreeNode*)> predicate;
        YXSourceTreeNode** expected;
    } cases[] = {
        {isTable, &t.from.root->first->first},
        {isJoin, t.rootSlot()},
        {isInner, t.innerSlot()},
        {[](YXSourceTreeNode*) { return false; }, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(obtainBinaryTreeNodeRefPtrIf(t.rootSlot(), c.predicate), c.expected);

    // A predicate that refuses every node forces a full walk, so the recorded names are the
    // complete visiting order.
    std::vector<std::string> order;
    obtainBinaryTreeNodeRefPtrIf(t.rootSlot(), [&](YXSourceTreeNode* n) {
        order.push_back(nameOf(n->value));
        return false;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"join:outer", "join:inner", "a", "b", "c"}));

    ELEMSQLSourceExpr empty;
    // It would accept even a null node, so the null results below show that the search offers it
    // nothing when the root or the slot itself is null.
    auto any = [](YXSourceTreeNode*) { return true; };
    EXPECT_EQ(obtainBinaryTreeNodeRefPtrIf(&empty.root, any), nullptr);
    EXPECT_EQ(obtainBinaryTreeNodeRefPtrIf(nullptr, any), nullptr);
}

TEST(SourceTreeSearch, BranchSearchTriesSecondBeforeFirst)
{
    ThreeSourceChain t;
    auto named = [](const std::string& name) {
        return [name](SQLAbstractSourceComponent* v) { return nameOf(v) == name; };
    };
    // side tells how the path reached the slot: 0 for the root, -1 through first, +1 through
    // second. For b that gives the root with 0, the inner join with -1, then b with +1.
    struct Step {
        YXSourceTreeNode** slot;
        int32_t side;
    };
    struct Case {
        std::string target;
        std::vector<Step> expected;
    } cases[] = {
        {"b", {{t.rootSlot(), 0}, {t.innerSlot(), -1}, {&t.from.root->first->second, +1}}},
        {"c", {{t.rootSlot(), 0}, {&t.from.root->second, +1}}},
        {"join:outer", {{t.rootSlot(), 0}}},
        {"join:inner", {{t.rootSlot(), 0}, {t.innerSlot(), -1}}},
    };
    for (const Case& c : cases) {
        std::vector<YXBinaryTreeBranchStep> branch;
        findBinaryTreeBranchPathIf(t.rootSlot(), named(c.target), branch);
        // Fatal, because the loop below indexes c.expected by the size of branch.
        ASSERT_EQ(branch.size(), c.expected.size()) << c.target;
        for (size_t i = 0; i < branch.size(); ++i) {
            EXPECT_EQ(branch[i].slot, c.expected[i].slot) << c.target << " step " << i;
            EXPECT_EQ(branch[i].side, c.expected[i].side) << c.target << " step " << i;
        }
    }

    // Any table: the second subtree (c) wins over the first (a, b).
    std::vector<YXBinaryTreeBranchStep> branch;
    findBinaryTreeBranchPathIf(t.rootSlot(),
                               [](SQLAbstractSourceComponent* v) { return dynamic_cast<SQLIdentifierSourceComponent*>(v); },
                               branch);
    // The path is the root and then c; a walk that tried first before second would end in a or b
    // with three steps.
    ASSERT_EQ(branch.size(), 2u);
    EXPECT_EQ(nameOf((*branch.back().slot)->value), "c");

    // The order of tests: node, then second, then first.
    std::vector<std::string> order;
    std::vector<YXBinaryTreeBranchStep> none;
    findBinaryTreeBranchPathIf(t.rootSlot(), [&](SQLAbstractSourceComponent* v) {
        order.push_back(nameOf(v));
        return false;
    }, none);
    EXPECT_EQ(order, (std::vector<std::string>{"join:outer", "c", "join:inner", "b", "a"}));
}

TEST(SourceTreeSearch, BranchSearchWithoutMatchLeavesTheOutputAsItWas)
{
    ThreeSourceChain t;
    YXSourceTreeNode* marker = nullptr;
    // The search appends to the caller's vector, so a step with a side no real step has shows
    // whether a failed search clears or alters it.
    std::vector<YXBinaryTreeBranchStep> branch{{&marker, 7}};
    findBinaryTreeBranchPathIf(t.rootSlot(), [](SQLAbstractSourceComponent*) { return false; }, branch);
    ASSERT_EQ(branch.size(), 1u);
    EXPECT_EQ(branch[0].slot, &marker);
    EXPECT_EQ(branch[0].side, 7);

    ELEMSQLSourceExpr empty;
    findBinaryTreeBranchPathIf(&empty.root, [](SQLAbstractSourceComponent*) { return true; }, branch);
    EXPECT_EQ(branch.size(), 1u);

    // A match appends after what the vector held.
    findBinaryTreeBranchPathIf(t.rootSlot(), [](SQLAbstractSourceComponent*) { return true; }, branch);
    // The old marker step stays at index 0 and the path starts at index 1. The root matches at
    // once, so the path is that single step with side 0.
    ASSERT_EQ(branch.size(), 2u);
    EXPECT_EQ(branch[1].slot, t.rootSlot());
    EXPECT_EQ(branch[1].side, 0);
}

TEST(SourceTreeSearch, CollectorsKeepTheirKindInPreOrder)
{
    ThreeSourceChain chain;
    // (a JOIN b) JOIN (subquery over x) JOIN e: the bracket, the subquery and
    // an expression source; nothing inside the subquery is collected.
    ELEMSQLSourceExpr mixed;
    mixed.root = join(join(bracket(join(table("a"), table("b"))), subquery(table("x"))), expression("e"));

    struct Case {
        const char* what;
        const YXSourceTreeNode* root;
        // The joins of the mixed tree have no alias, so nameOf gives plain "join:" for them. The
        // table x appears in no list, because it hangs under the subquery's own statement and not
        // under a child of the node.
        std::vector<std::string> all, identifiers, joins, subqueries;
    } cases[] = {
        {"chain", chain.from.root, {"join:outer", "join:inner", "a", "b", "c"}, {"a", "b", "c"},
         {"join:outer", "join:inner"}, {}},
        {"mixed", mixed.root, {"join:", "join:", "bracket", "join:", "a", "b", "subquery", "e"}, {"a", "b"},
         {"join:", "join:", "join:"}, {"subquery"}},
        {"null", nullptr, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Without a template argument the collector keeps components of every kind; the three
        // calls below filter by type.
        EXPECT_EQ(names(collectSourceTreeComponents(c.root)), c.all) << c.what;
        EXPECT_EQ(names(collectSourceTreeComponents<SQLIdentifierSourceComponent>(c.root)), c.identifiers) << c.what;
        EXPECT_EQ(names(collectSourceTreeComponents<SQLJoinSourceNodeComponent>(c.root)), c.joins) << c.what;
        EXPECT_EQ(names(collectSourceTreeComponents<SQLSubquerySourceComponent>(c.root)), c.subqueries) << c.what;
    }

    // A node without value yields nothing, not even its children.
    YXSourceTreeNode bare;
    // Hung below the node without value, so an empty result shows that the walk stops there
    // instead of passing on to the children.
    bare.first = table("hidden");
    EXPECT_TRUE(collectSourceTreeComponents(&bare).empty());
}

TEST(SourceTreeSearch, DeepLeftDeepTreeIsWalkedWithoutRecursion)
{
    // Deep enough that a call per level would put the stack under strain. The joins nest through
    // first, so t0 and t1 lie at the very bottom.
    constexpr int kJoins = 10000;
    ELEMSQLSourceExpr from;
    from.root = table("t0");
    for (int i = 1; i <= kJoins; ++i)
        from.root = join(from.root, table("t" + std::to_string(i)));

    EXPECT_EQ(collectSourceTreeComponents<SQLIdentifierSourceComponent>(from.root).size(), size_t(kJoins + 1));
    std::vector<YXBinaryTreeBranchStep> branch;
    findBinaryTreeBranchPathIf(&from.root, [](SQLAbstractSourceComponent* v) { return nameOf(v) == "t0"; }, branch);
    // The path to t0 passes all 10000 joins and then t0 itself, hence 10001 steps.
    EXPECT_EQ(branch.size(), size_t(kJoins + 1));
    // In pre-order t1 comes after all the joins and t0, so this search too has to go down the
    // whole left side and come back up.
    YXSourceTreeNode** slot = obtainBinaryTreeNodeRefPtrIf(
        &from.root, [](YXSourceTreeNode* n) { return nameOf(n->value) == "t1"; });
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(nameOf((*slot)->value), "t1");
}
