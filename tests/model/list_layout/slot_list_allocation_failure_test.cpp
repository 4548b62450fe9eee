// A FROM-tree or condition-list edit whose allocation fails part-way leaves
// the clause and the rows as they were, posts no notification, and leaks
// nothing. Each edit is run again and again, failing one allocation further
// each time, until it runs through.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "model/components.h"
#include "model/list_layout/clause_text.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/test_engine.h"
#include "host/failing_allocator.h"

using yxtest::failCountdown;
using yxtest::liveBlocks;

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using YX::YXComponentsListLayout_Private::YXConditionListLayoutImpl;
using YX::YXComponentsListLayout_Private::YXSourceTreeListLayoutImpl;
using yxtest::TestEngine;
using Item = YXComponentsListLayoutItem;
using ItemVector = YXComponentsListLayoutItemVector;

// One edit and the clause it runs on. The test below builds the clause and `given` anew for each
// run, lists the rows, and calls `edit` with the countdown armed, so one scenario is run once for
// every allocation its edit makes and once more to completion.
struct Scenario {
    const char* name;
    bool from; // a FROM tree, else a WHERE chain
    std::string clause;
    // The component handed to the edit (in the notation of the clause).
    std::string given;
    // `rows` is the list as it was before the edit, so the positions used in the table count from
    // the untouched clause.
    std::function<void(TestEngine&, YXComponentsListLayout&, const ItemVector& rows, Component::AbstractQueryComponent*)>
        edit;
};

// The kind handed to the facade has to agree with `from`, which decides whether the layout is set
// up over the tree root or the head of the chain.
constexpr auto kFrom = TopLevelQueryComponentElementSource;
constexpr auto kWhere = TopLevelQueryComponentElementWhere;

// Builds the component for an edit, or null when the scenario gives none. It is called before the
// countdown is armed, so its own allocations cannot fail.
Component::AbstractQueryComponent* makeGiven(bool from, const std::string& given)
{
    if (given.empty())
        return nullptr;
    if (!from)
        return yxtest::readConditions(given);
    // The FROM notation is read into a tree node, while the edit wants only the component in it.
    // Emptying `value` first keeps the deletion of the node away from the component that is
    // returned.
    YXSourceTreeNode* node = yxtest::readTree(given);
    Component::AbstractQueryComponent* value = node->value;
    node->value = nullptr;
    delete node;
    return value;
}

// Sources and the joins between them each take a row: J2(J2(a,b),c) lists as a, J2, b, J2, c, so
// row 4 is c. A bracket has an opening and a closing row around its inside.
const Scenario kScenarios[] = {
    {"FROM: insert in the middle", true, "J2(J2(a,b),c)", "x",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector&, Component::AbstractQueryComponent* x) {
         l.insertItem(&e, kFrom, nullptr, x, 4);
     }},
    {"FROM: insert at the front", true, "J2(a,b)", "x",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector&, Component::AbstractQueryComponent* x) {
         l.insertItem(&e, kFrom, nullptr, x, 0);
     }},
    {"FROM: a bracket added at the end", true, "J2(a,b)", "[-]",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector&, Component::AbstractQueryComponent* x) {
         l.addItem(&e, kFrom, nullptr, x, 0);
     }},
    {"FROM: insert into an empty place", true, "J2(a,-)", "x",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector&, Component::AbstractQueryComponent* x) {
         // Row 2 is the placeholder for the missing side, so x fills the place and no join is
         // made.
         l.insertItem(&e, kFrom, nullptr, x, 2);
     }},
    {"FROM: remove the last source", true, "J2(J2(a,b),c)", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         l.removeItems(&e, kFrom, nullptr, {rows[4]});
     }},
    {"FROM: remove the only source", true, "J2(a,[b])", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         l.removeItems(&e, kFrom, nullptr, {rows[3]});
     }},
    {"FROM: group a run", true, "J2(J2(a,b),c)", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         // No subtree of J2(J2(a,b),c) holds just b and c, so the joins have to be nested anew to
         // give J2(a,[J2(b,c)]). The next scenario groups a and b, which already form a subtree.
         l.groupItemsByBracket(&e, kFrom, nullptr, {rows[2], rows[3], rows[4]}, -1);
     }},
    {"FROM: group from the first source", true, "J2(J2(a,b),c)", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         l.groupItemsByBracket(&e, kFrom, nullptr, {rows[0], rows[1], rows[2]}, -1);
     }},
    {"FROM: ungroup", true, "J2(a,[J2(b,c)])", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         l.ungroupItemsByBracket(&e, kFrom, nullptr, {rows[2]});
     }},
    {"WHERE: insert", false, "&c1 &c2", "&x",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector&, Component::AbstractQueryComponent* x) {
         l.insertItem(&e, kWhere, nullptr, x, 1);
     }},
    {"WHERE: insert a bracket with its chain", false, "&c1", "&(&x |(&y))",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector&, Component::AbstractQueryComponent* x) {
         l.addItem(&e, kWhere, nullptr, x, -1);
     }},
    {"WHERE: remove the only condition of a bracket", false, "&c1 &(&x)", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         l.removeItems(&e, kWhere, nullptr, {rows[2]});
     }},
    {"WHERE: move out of a bracket", false, "&c1 &(&x) &c2", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         // The rows are c1, the opening row, x, the closing row and c2. Position 5 is therefore
         // one past the last row, the end of the list.
         l.moveItem(&e, kWhere, nullptr, rows[2], 5);
     }},
    {"WHERE: replace a bracket", false, "&c1 &(&x &y) &c2", "&(&p &q)",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent* x) {
         l.replaceItemComponent(&e, kWhere, nullptr, rows[1], x, true);
     }},
    {"WHERE: group from two brackets", false, "&(&x) &c1 &(&y)", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         // The rows are a bracket around x (0 to 2), c1 (3) and a bracket around y (4 to 6), so 1
         // and 5 pick x and y out of different brackets.
         l.groupItemsByBracket(&e, kWhere, nullptr, {rows[1], rows[5]}, 3);
     }},
    {"WHERE: ungroup the only condition", false, "&()", "",
     [](TestEngine& e, YXComponentsListLayout& l, const ItemVector& rows, Component::AbstractQueryComponent*) {
         l.ungroupItemsByBracket(&e, kWhere, nullptr, {rows[0]});
     }},
};

TEST(SlotListAllocationFailure, EditsLeaveClauseAndRowsAsTheyWere)
{
    // Components and tree nodes come from storage that keeps its blocks;
    // have it hold blocks of every class used here, so that the count of live
    // heap blocks below sees only what the edits themselves allocate.
    {
        TestEngine warm;
        delete yxtest::readTree("J2(J2([a],@q),%e)");
        delete yxtest::readConditions("&c1 &(&=v)");
    }
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        int failures = 0;
        // An edit with three allocations fails at 1, 2 and 3 and runs through at 4, which ends the
        // loop with three failures counted.
        for (long failAt = 1;; ++failAt) {
            // Counted outside the inner block and compared after it, when the engine, the layout
            // and the texts of this run have been destroyed.
            const long blocks = liveBlocks;
            bool failed = false;
            {
                TestEngine engine;
                // References to the statement's own pointers, because the layout is given their
                // addresses and an edit may put another node or condition there.
                YXSourceTreeNode*& root = engine.statement->sourceExpr->root;
                SQLAbstractConditionComponent*& head = engine.statement->whereExpr->first;
                if (s.from)
                    root = yxtest::readTree(s.clause);
                else
                    head = yxtest::readConditions(s.clause);
                Component::AbstractQueryComponent* given = makeGiven(s.from, s.given);
                YXComponentsListLayout layout;
                if (s.from)
                    layout.setupWithSourceTree(&root);
                else
                    layout.setupWithConditions(&head);
                // A copy of the row pointers. The comparison after a failure thus asks for the
                // very same row objects in the same order, not just rows that read alike.
                const ItemVector rowsBefore = layout.implementation()->items();
                auto clauseText = [&] { return s.from ? yxtest::treeText(root) : yxtest::chainText(head); };
                const std::string clauseBefore = clauseText();

                // Armed only now, after the clause, the layout and the texts for comparison have
                // been made.
                failCountdown = failAt;
                try {
                    s.edit(engine, layout, rowsBefore, given);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
                // Needed after a run that succeeded too: its countdown was not used up and would
                // otherwise fail an allocation in the checks that follow.
                failCountdown = 0;

                if (s.from)
                    yxtest::expectRowsMatchClause<YXSourceTreeListLayoutImpl>(layout, &root);
                else
                    yxtest::expectRowsMatchClause<YXConditionListLayoutImpl>(layout, &head);
                if (failed) {
                    ++failures;
                    EXPECT_EQ(clauseText(), clauseBefore);
                    EXPECT_EQ(layout.implementation()->items(), rowsBefore);
                    EXPECT_TRUE(engine.notifications.empty());
                    // A failed edit has not taken the component, so it is still the test's to
                    // free. For scenarios without one this deletes null, which does nothing.
                    delete given;
                } else {
                    EXPECT_EQ(engine.notifications.size(), 1u);
                }
            }
            EXPECT_EQ(liveBlocks, blocks) << "failing at allocation " << failAt;
            // Leaves only after the block count was compared, so the run that succeeds is checked
            // for leaks as well.
            if (!failed)
                break;
            // Stops the test if an edit keeps failing, where the loop would otherwise have no end.
            ASSERT_LT(failAt, 1000);
        }
        // With no failure at all the scenario would have passed without testing anything.
        EXPECT_GT(failures, 0);
    }
}

} // namespace
