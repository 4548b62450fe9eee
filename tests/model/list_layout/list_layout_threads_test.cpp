// A reader that holds the model lock sees whole edits only, while another
// thread edits through the facade.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "model/components.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/test_engine.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using yxtest::TestEngine;

// Runs a writer thread that edits through the facade while the main thread repeatedly compares
// rows and columns under the model lock. Each writer round adds two columns and removes the first,
// a net gain of one, so 200 rounds end with 200 columns and 600 notifications.
TEST(ListLayoutThreads, ReaderUnderTheModelLockSeesConsistentRows)
{
    TestEngine engine;
    auto& columns = engine.statement->selectColumnExpr->columns;
    YXComponentsListLayout layout;
    layout.setupWithColumns(columns);
    constexpr auto kind = TopLevelQueryComponentElementSelectColumns;
    constexpr int rounds = 200;

    std::thread writer([&] {
        for (int i = 0; i < rounds; ++i) {
            layout.addItem(&engine, kind, nullptr, new SQLAnyExpressionColumnComponent, -1);
            layout.insertItem(&engine, kind, nullptr, new SQLAnyExpressionColumnComponent, 0);
            YXComponentsListLayoutItem* first;
            {
                // The lock is needed only to read the list. The row cannot vanish before
                // removeItems, as no other thread edits.
                std::lock_guard<std::recursive_mutex> hold(engine.modelLock());
                first = layout.implementation()->items()[0];
            }
            layout.removeItems(&engine, kind, nullptr, {first});
        }
    });
    int mismatches = 0;
    for (int i = 0; i < rounds; ++i) {
        std::lock_guard<std::recursive_mutex> hold(engine.modelLock());
        const auto& rows = layout.implementation()->items();
        // Possible only before the writer's first add, since later rounds leave at least one
        // column.
        if (columns.empty()) {
            mismatches += rows.size() != 1 || !rows[0]->placeholder;
            continue;
        }
        mismatches += rows.size() != columns.size();
        // Bounded by both sizes, so a mismatch is counted rather than read past the end.
        for (size_t r = 0; r < rows.size() && r < columns.size(); ++r)
            mismatches += rows[r]->component != columns[r] || !rows[r]->lastOfLevel != (r + 1 < rows.size());
    }
    // Must come before the final checks, which read without the lock.
    writer.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(columns.size(), static_cast<size_t>(rounds));
    EXPECT_EQ(engine.notifications.size(), static_cast<size_t>(3 * rounds));
}

} // namespace
