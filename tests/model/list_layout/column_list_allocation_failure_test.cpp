// A column-list edit whose allocation fails part-way leaves the columns and
// the rows as they were, posts no notification, and leaks nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/test_engine.h"
#include "host/failing_allocator.h"

using yxtest::failCountdown;
using yxtest::liveBlocks;

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using yxtest::TestEngine;
using Item = YXComponentsListLayoutItem;
using Columns = std::vector<SQLAbstractColumnComponent*>;

// One edit to be tried with failing allocations, and the number of columns the list holds before
// it.
struct Scenario {
    const char* name;
    size_t initialColumns;
    // Runs the edit with the column `x` handed to it.
    std::function<void(TestEngine&, YXComponentsListLayout&, Columns&, SQLAbstractColumnComponent* x)> edit;
};

// The rule that holds before and after an edit: one row per column in the same order, or, for an
// empty list, a single placeholder row without a component.
void expectRowsMatchColumns(const YXComponentsListLayout& layout, const Columns& columns)
{
    const auto& rows = layout.implementation()->items();
    if (columns.empty()) {
        // Stops here on a wrong count, before the row is indexed.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0]->placeholder);
        EXPECT_EQ(rows[0]->component, nullptr);
        return;
    }
    ASSERT_EQ(rows.size(), columns.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->component, columns[i]);
        EXPECT_FALSE(rows[i]->placeholder);
    }
}

constexpr auto kKind = TopLevelQueryComponentElementSelectColumns;

// The edits cover both ways across the empty state, where the placeholder row goes or comes back,
// and changes at the front, in the middle and by replacement. Some ignore `x`, which then stays
// with the test.
const Scenario kScenarios[] = {
    {"insert into an empty list", 0,
     [](TestEngine& e, YXComponentsListLayout& l, Columns&, SQLAbstractColumnComponent* x) {
         l.insertItem(&e, kKind, nullptr, x, 0);
     }},
    {"insert at an index", 2,
     [](TestEngine& e, YXComponentsListLayout& l, Columns&, SQLAbstractColumnComponent* x) {
         l.insertItem(&e, kKind, nullptr, x, 1);
     }},
    {"add", 2,
     [](TestEngine& e, YXComponentsListLayout& l, Columns&, SQLAbstractColumnComponent* x) {
         l.addItem(&e, kKind, nullptr, x, 0);
     }},
    {"remove the only column", 1,
     [](TestEngine& e, YXComponentsListLayout& l, Columns&, SQLAbstractColumnComponent*) {
         l.removeItems(&e, kKind, nullptr, l.implementation()->items());
     }},
    {"replace", 2,
     [](TestEngine& e, YXComponentsListLayout& l, Columns&, SQLAbstractColumnComponent* x) {
         l.replaceItemComponent(&e, kKind, nullptr, l.implementation()->items()[1], x, true);
     }},
    {"move", 3,
     [](TestEngine& e, YXComponentsListLayout& l, Columns&, SQLAbstractColumnComponent*) {
         l.moveItem(&e, kKind, nullptr, l.implementation()->items()[2], 0);
     }},
    {"setup again", 3,
     [](TestEngine&, YXComponentsListLayout& l, Columns& columns, SQLAbstractColumnComponent*) {
         l.setupWithColumns(columns);
     }},
};

// Each edit is repeated on fresh objects with its first allocation failing, then its second, and
// so on until it runs through. An edit that allocates three times fails for `failAt` 1 to 3 and
// ends the loop at 4, so each point of failure is visited.
TEST(ColumnListAllocationFailure, EditsLeaveColumnsAndRowsConsistent)
{
    // Components come from storage that keeps its blocks; have it hold blocks
    // of every class used here, so that the count of live heap blocks below
    // sees only what the edits themselves allocate.
    {
        TestEngine warm;
        delete new SQLAnyExpressionColumnComponent;
    }
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        int failures = 0;
        for (long failAt = 1;; ++failAt) {
            // Taken before the inner scope and compared after it, when the engine, the layout and
            // the columns have been destroyed, so that what remains is a leak.
            const long blocks = liveBlocks;
            bool failed = false;
            {
                TestEngine engine;
                // A reference to the statement's own vector, so edits made through the engine show
                // up here.
                Columns& columns = engine.statement->selectColumnExpr->columns;
                for (size_t i = 0; i < s.initialColumns; ++i)
                    columns.push_back(new SQLAnyExpressionColumnComponent);
                auto* x = new SQLAnyExpressionColumnComponent;
                YXComponentsListLayout layout;
                layout.setupWithColumns(columns);
                // The copies are made before the countdown is armed, so that only the edit's own
                // allocations can fail.
                const Columns before = columns;
                const auto rowsBefore = layout.implementation()->items();

                failCountdown = failAt;
                try {
                    s.edit(engine, layout, columns, x);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
                // Disarmed before the checks, which may allocate themselves.
                failCountdown = 0;

                // Checked after success and failure alike; the comparison with the state before
                // applies only to failure.
                expectRowsMatchColumns(layout, columns);
                if (failed) {
                    ++failures;
                    EXPECT_EQ(columns, before);
                    EXPECT_EQ(layout.implementation()->items(), rowsBefore);
                    EXPECT_TRUE(engine.notifications.empty());
                }
                // A column that made it into the list belongs to the statement. Otherwise, after a
                // failed edit or one that doesn't use `x`, the test still owns it and has to free
                // it, or it would count as a leak.
                if (std::find(columns.begin(), columns.end(), x) == columns.end())
                    delete x;
            }
            EXPECT_EQ(liveBlocks, blocks) << "failing at allocation " << failAt;
            if (!failed)
                break;
            // Ends the loop for an edit that goes on failing however late the failure is set.
            ASSERT_LT(failAt, 1000);
        }
        // Shows that the injected failure reached the edit at least once; without it a scenario
        // that never allocates would pass untested.
        EXPECT_GT(failures, 0);
    }
}

} // namespace
