// The facade: setups, blocks on the engine, notifications, and the edits
// that must not run.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/list_layout/test_engine.h"
#include "model/components.h"
#include "model/instance_registry.h"
#include "model/list_layout/components_list_layout.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using yxtest::ElementModified;
using yxtest::LoggedColumn;
using yxtest::TestEngine;
using Item = YXComponentsListLayoutItem;
using ItemVector = YXComponentsListLayoutItemVector;

// Checks the layout facade against a test engine: what a setup builds, which edits reach the
// engine, and what the engine reports afterwards. Most tests bind a layout to a column vector of
// the engine's statement, edit through the facade, then compare rows, columns, block count and
// notifications. Column lifetime is followed in two ways, through the deletion log of LoggedColumn
// and through the instance registry. The log is shared between tests, so those that read it clear
// it first. The helper here relies on the registry calling back before it returns, with false as
// the answer if it does not call.
bool isLive(int32_t id)
{
    bool live = false;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
    return live;
}

// Also fixes the state before setup: implementation() is null until the first setupWithColumns, so
// callers must bind the layout before they ask for rows.
TEST(ListLayoutFacade, EmptyColumnListShowsOnePlaceholder)
{
    TestEngine engine;
    YXComponentsListLayout layout;
    EXPECT_EQ(layout.implementation(), nullptr);
    layout.setupWithColumns(engine.statement->selectColumnExpr->columns);
    ASSERT_NE(layout.implementation(), nullptr);
    const ItemVector& rows = layout.implementation()->items();
    // The placeholder is a row without a component, yet it is still the last of its level, like
    // any final row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->component, nullptr);
    EXPECT_EQ(rows[0]->level, 0);
    EXPECT_EQ(rows[0]->openingItem, nullptr);
    EXPECT_TRUE(rows[0]->placeholder);
    EXPECT_TRUE(rows[0]->lastOfLevel);
    EXPECT_EQ(engine.blocksRun, 0); // setups take no block
}

// The columns are pushed before the setup because the rows are built from what the vector holds at
// that moment.
TEST(ListLayoutFacade, RowsStandForTheColumnsInOrder)
{
    TestEngine engine;
    auto& columns = engine.statement->selectColumnExpr->columns;
    for (const char* name : {"a", "b", "c"})
        columns.push_back(new LoggedColumn(name));
    YXComponentsListLayout layout;
    layout.setupWithColumns(columns);
    const ItemVector& rows = layout.implementation()->items();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->component, columns[i]);
        EXPECT_FALSE(rows[i]->placeholder);
        EXPECT_EQ(rows[i]->lastOfLevel, i == 2);
    }
    auto* impl = layout.implementation();
    // A flat column list offers no bracket grouping, neither for the full selection nor for one
    // row.
    EXPECT_FALSE(impl->canGroupItemsByBracket(rows));
    EXPECT_FALSE(impl->canUngroupItemsByBracket({rows[0]}));
    // From row 1 the offsets give target 0, before a, and target 3, the gap after c. The down
    // offset is 2 because targets are counted with the row still in place.
    EXPECT_EQ(impl->moveUpOffset(rows[1]), -1);
    EXPECT_EQ(impl->moveDownOffset(rows[1]), 2);
}

TEST(ListLayoutFacade, NotificationCarriesTheGivenKindLayerAndSender)
{
    TestEngine engine;
    // With three layers the notification must name layer 2, the topmost one counted from zero.
    engine.layerCount = 3;
    auto& groupBy = engine.statement->groupByExpr->columns;
    YXComponentsListLayout layout;
    layout.setupWithColumns(groupBy);
    int senderMark = 0;
    auto* column = new LoggedColumn("g");
    // The element kind picks the block's element and the notification; the
    // layout edits its own clause in any case.
    const ItemVector made =
        layout.insertItem(&engine, TopLevelQueryComponentElementSelectColumns, &senderMark, column, 0);
    ASSERT_EQ(made.size(), 1u);
    // The returned pointer is the row in the list itself, and it now stands first where the
    // placeholder was.
    EXPECT_EQ(made[0], layout.implementation()->items()[0]);
    EXPECT_EQ(groupBy, std::vector<SQLAbstractColumnComponent*>{column});
    // The select list named by the kind stays empty; the column went to the group-by vector the
    // layout was bound to.
    EXPECT_TRUE(engine.statement->selectColumnExpr->columns.empty());
    EXPECT_EQ(engine.notifications,
              (std::vector<ElementModified>{{TopLevelQueryComponentElementSelectColumns, 2, &senderMark}}));
}

TEST(ListLayoutFacade, RemovedColumnIsDeletedUnderTheLockAndItsIdDies)
{
    TestEngine engine;
    auto& columns = engine.statement->orderByExpr->columns;
    auto* column = new LoggedColumn("gone");
    columns.push_back(column);
    // Read before the removal, since the column is gone afterwards and only its id can still be
    // looked up.
    const int32_t id = column->instanceId;
    YXComponentsListLayout layout;
    layout.setupWithColumns(columns);
    LoggedColumn::deletions().clear();
    // Passes the whole row list as the selection. The null sender is accepted and does not
    // suppress the notification.
    layout.removeItems(&engine, TopLevelQueryComponentElementOrderBy, nullptr, layout.implementation()->items());
    EXPECT_FALSE(isLive(id));
    ASSERT_EQ(LoggedColumn::deletions().size(), 1u);
    EXPECT_TRUE(LoggedColumn::deletions()[0].underLock);
    EXPECT_TRUE(columns.empty());
    EXPECT_TRUE(layout.implementation()->items()[0]->placeholder);
    EXPECT_EQ(engine.notifications.size(), 1u);
}

// Both guards are tried with every edit: first a layout that was never set up, then a bound layout
// with a null engine.
TEST(ListLayoutFacade, UnboundLayoutAndNullEngineDoNothing)
{
    TestEngine engine;
    auto& columns = engine.statement->selectColumnExpr->columns;
    columns.push_back(new LoggedColumn("a"));
    // The test keeps ownership, because none of these calls may take the column. If one did, the
    // column would have two owners.
    auto column = std::make_unique<LoggedColumn>("x");
    const auto kind = TopLevelQueryComponentElementSelectColumns;

    YXComponentsListLayout unbound;
    EXPECT_TRUE(unbound.addItem(&engine, kind, nullptr, column.get(), 0).empty());
    EXPECT_TRUE(unbound.insertItem(&engine, kind, nullptr, column.get(), 0).empty());
    unbound.groupItemsByBracket(&engine, kind, nullptr, {}, 0);
    unbound.ungroupItemsByBracket(&engine, kind, nullptr, {});
    // The selections hold nothing useful, as a layout without a setup has no rows to offer.
    unbound.removeItems(&engine, kind, nullptr, {nullptr});
    unbound.replaceItemComponent(&engine, kind, nullptr, nullptr, column.get(), true);
    unbound.moveItem(&engine, kind, nullptr, nullptr, 0);

    YXComponentsListLayout layout;
    layout.setupWithColumns(columns);
    // Kept to compare afterwards: the same row object must still be in the list, not just an equal
    // one.
    Item* row = layout.implementation()->items()[0];
    EXPECT_TRUE(layout.addItem(nullptr, kind, nullptr, column.get(), 0).empty());
    EXPECT_TRUE(layout.insertItem(nullptr, kind, nullptr, column.get(), 0).empty());
    layout.groupItemsByBracket(nullptr, kind, nullptr, {row}, 0);
    layout.ungroupItemsByBracket(nullptr, kind, nullptr, {row});
    layout.removeItems(nullptr, kind, nullptr, {row});
    layout.replaceItemComponent(nullptr, kind, nullptr, row, column.get(), true);
    layout.moveItem(nullptr, kind, nullptr, row, 1);

    // Covers both halves of the test: neither a missing setup nor a missing engine may open a
    // block.
    EXPECT_EQ(engine.blocksRun, 0);
    EXPECT_TRUE(engine.notifications.empty());
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(layout.implementation()->items(), ItemVector{row});
    EXPECT_EQ(row->component, columns[0]);
}

TEST(ListLayoutFacade, MissingElementRunsNoBlockAndMakesNoRow)
{
    TestEngine engine;
    engine.statement.reset(); // the top layer holds no statement
    // A vector outside the engine, because with the statement gone there is no clause left to bind
    // the layout to.
    ELEMSQLSelectColumnExpr storage;
    YXComponentsListLayout layout;
    layout.setupWithColumns(storage.columns);
    auto column = std::make_unique<LoggedColumn>("x");
    // Keeps anything written to stderr during the call out of the test output. The text is
    // dropped, not checked.
    testing::internal::CaptureStderr();
    const ItemVector made =
        layout.insertItem(&engine, TopLevelQueryComponentElementSelectColumns, nullptr, column.get(), 0);
    testing::internal::GetCapturedStderr();
    // The edit happens inside the block, so without an element there is no row, no column and no
    // notification, and the test still owns the column.
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(storage.columns.empty());
    EXPECT_TRUE(layout.implementation()->items()[0]->placeholder);
    EXPECT_TRUE(engine.notifications.empty());
}

// The inner edits take the model lock again on a thread that already holds it, so this would hang
// if the lock were not recursive.
TEST(ListLayoutFacade, EditsNestInsideABlockOfTheSameThread)
{
    TestEngine engine;
    auto& selectList = engine.statement->selectColumnExpr->columns;
    auto& orderBy = engine.statement->orderByExpr->columns;
    YXComponentsListLayout selectLayout, orderLayout;
    selectLayout.setupWithColumns(selectList);
    orderLayout.setupWithColumns(orderBy);
    int outer = 0, inner = 0;
    auto* a = new LoggedColumn("a");
    auto* b = new LoggedColumn("b");
    engine.modifyElementInTopLayer(
        TopLevelQueryComponentElementSelectColumns,
        [&](ELEMAbstractTopLevelQueryExpr*) {
            selectLayout.addItem(&engine, TopLevelQueryComponentElementSelectColumns, &inner, a, -1);
            orderLayout.addItem(&engine, TopLevelQueryComponentElementOrderBy, &inner, b, -1);
            // Both inner blocks have closed again, so only the outer one is still open.
            EXPECT_EQ(TestEngine::blockDepth(), 1);
            return true;
        },
        &outer);
    EXPECT_EQ(selectList, std::vector<SQLAbstractColumnComponent*>{a});
    EXPECT_EQ(orderBy, std::vector<SQLAbstractColumnComponent*>{b});
    // Inner notifications come first, in the order of the edits, and the outer one last, after its
    // block has returned. The different senders tell the two select-column entries apart.
    EXPECT_EQ(engine.notifications,
              (std::vector<ElementModified>{{TopLevelQueryComponentElementSelectColumns, 0, &inner},
                                            {TopLevelQueryComponentElementOrderBy, 0, &inner},
                                            {TopLevelQueryComponentElementSelectColumns, 0, &outer}}));
}

// The second setup binds the layout to another vector and drops the rows of the first, so one row
// becomes two.
TEST(ListLayoutFacade, SetupAgainReplacesTheRows)
{
    TestEngine engine;
    auto& selectList = engine.statement->selectColumnExpr->columns;
    auto& groupBy = engine.statement->groupByExpr->columns;
    selectList.push_back(new LoggedColumn("a"));
    groupBy.push_back(new LoggedColumn("g1"));
    groupBy.push_back(new LoggedColumn("g2"));
    YXComponentsListLayout layout;
    layout.setupWithColumns(selectList);
    EXPECT_EQ(layout.implementation()->items().size(), 1u);
    layout.setupWithColumns(groupBy);
    ASSERT_EQ(layout.implementation()->items().size(), 2u);
    EXPECT_EQ(layout.implementation()->items()[1]->component, groupBy[1]);

    // An edit behind the layout's back shows after the next setup only.
    groupBy.push_back(new LoggedColumn("g3"));
    // The rows are the layout's own list, not a live view, so code that changes the vector
    // directly must run the setup again.
    EXPECT_EQ(layout.implementation()->items().size(), 2u);
    layout.setupWithColumns(groupBy);
    EXPECT_EQ(layout.implementation()->items().size(), 3u);
    EXPECT_EQ(engine.blocksRun, 0);
}

// Rows only point to components. Both ways an implementation can go, by a second setup and with
// the facade, must leave the column alone.
TEST(ListLayoutFacade, DeletingTheFacadeDeletesNoComponent)
{
    TestEngine engine;
    auto& columns = engine.statement->selectColumnExpr->columns;
    columns.push_back(new LoggedColumn("a"));
    const int32_t id = columns[0]->instanceId;
    LoggedColumn::deletions().clear();
    {
        auto layout = std::make_unique<YXComponentsListLayout>();
        layout->setupWithColumns(columns);
        layout->setupWithColumns(columns); // the first implementation goes too
    }
    EXPECT_TRUE(LoggedColumn::deletions().empty());
    // The registry confirms what the log says: the column's id is still registered after the
    // layout is gone.
    EXPECT_TRUE(isLive(id));
    EXPECT_EQ(columns.size(), 1u);
}

} // namespace
