// Edit sequences on a column list through the facade: the rows after each
// edit, the columns deleted, and the notifications.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/list_layout/test_engine.h"
#include "model/components.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/edit_case_runner.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using yxtest::ElementModified;
using yxtest::LoggedColumn;
using yxtest::TestEngine;
using Item = YXComponentsListLayoutItem;
using ItemVector = YXComponentsListLayoutItemVector;

// Runs edit sequences, written as tables of steps, against a layout bound to the ORDER BY columns
// of a statement, and checks the state after each step. runCase builds a new engine and layout for
// a case, turns each step into a component and target rows, makes the call, and compares rows,
// column vector, notifications and deletions with what the step expects. Steps build on one
// another, so positions and expected texts assume the result of the step before. The deletion log
// is static and outlives a case, so it is cleared after setup and read from an offset.
enum class Op { Insert, Add, Remove, Replace, Move, MoveUp, MoveDown, Group, Ungroup };

// Both markers are negative so that they cannot be mistaken for a position; another negative
// number would make rows.at() throw.
constexpr int kNull = -1;    // a null item
constexpr int kForeign = -2; // a row of another layout

// The tables use designated initializers, which must follow the order of the fields, so reordering
// them stops the cases from compiling.
struct Step {
    Op op;
    // The component given: a new column of that name; "" null; "@source" a
    // component that is no column; "=" the target row's own component.
    std::string column = "";
    // Narrowed to int32_t for insert, add and group, but converted to size_t for Move, where a
    // negative value would become a huge position.
    long long index = 0; // insert/add/group index, move target
    // Remove, Group and Ungroup get the whole list; Replace and the moves use the first entry
    // alone.
    std::vector<int> rows = {}; // target rows by position before the step
    bool deleteOld = false;
    // Expected afterwards: row names ("_" a placeholder), whether a
    // notification followed, the columns deleted, the rows made (-1: not asked).
    std::string after;
    bool notified = true;
    // Names in order of deletion, separated by blanks: removing rows {3, 0} of "a b c d" gives "d
    // a".
    std::string deleted = "";
    // Only insert and add return rows, so the other operations leave this at -1.
    int made = -1;
};

struct EditCase {
    const char* name;
    // An empty list starts the case with the lone placeholder row. Names must differ within a
    // case, later steps included, because the cleanup recognises deleted columns by name.
    std::vector<std::string> initial;
    std::vector<Step> steps;
};

// The cast is unchecked, so this may be called only for any-expression columns, not for the
// "@source" component.
std::string nameOf(const Component::AbstractQueryComponent* c)
{
    return static_cast<const SQLAnyExpressionColumnComponent*>(c)->expression;
}

// Joins the rows with blanks, as in "a x b". A "?" marks a row that has no component yet is no
// placeholder; no expected text contains it, so such a row fails the step.
std::string rowsText(const YXComponentsListLayout& layout)
{
    std::string text;
    for (const Item* item : layout.implementation()->items()) {
        if (!text.empty())
            text += ' ';
        text += item->placeholder ? "_" : item->component ? nameOf(item->component) : "?";
    }
    return text;
}

// An empty vector gives "_", the same text as a lone placeholder row, so one expected string
// serves both the rows and the vector.
std::string columnsText(const std::vector<SQLAbstractColumnComponent*>& columns)
{
    std::string text;
    for (const SQLAbstractColumnComponent* c : columns)
        text += (text.empty() ? "" : " ") + nameOf(c);
    return text.empty() ? "_" : text;
}

// Holds after every step, refused ones included: a column list is flat, a row lacks a component
// exactly when it is the placeholder, and only the final row is marked as last of its level.
void checkRowInvariants(const YXComponentsListLayout& layout)
{
    const ItemVector& rows = layout.implementation()->items();
    // Even a list without columns has one row. A failure here leaves only this helper; runCase
    // goes on.
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->level, 0);
        EXPECT_EQ(rows[i]->openingItem, nullptr);
        EXPECT_EQ(rows[i]->placeholder, rows[i]->component == nullptr);
        EXPECT_EQ(rows[i]->lastOfLevel, i + 1 == rows.size());
    }
    // The placeholder may stand only alone, so it has to go when the first column comes in and
    // return when the last one leaves.
    if (rows.size() > 1) {
        for (const Item* row : rows)
            EXPECT_FALSE(row->placeholder);
    }
}

void runCase(const EditCase& c)
{
    // Together with the step trace below, this names the case and step in a failure, which all
    // cases would otherwise report from the same lines.
    SCOPED_TRACE(c.name);
    // Only the address matters: it is a non-null value that the notifications must carry back
    // unchanged.
    static int senderMark;
    void* const sender = &senderMark;

    TestEngine engine;
    // A reference, not a copy: the layout edits the statement's own vector, and the checks below
    // must see those edits.
    auto& columns = engine.statement->orderByExpr->columns;
    // Every column made here, for the cleanup.
    std::vector<std::pair<LoggedColumn*, std::string>> given;
    // The name is stored beside the pointer because the cleanup must not read it from a column
    // that may already be deleted.
    for (const std::string& name : c.initial) {
        given.emplace_back(new LoggedColumn(name), name);
        columns.push_back(given.back().first);
    }
    YXComponentsListLayout layout;
    // Bound after the vector is filled, so that the first rows already show the initial columns.
    layout.setupWithColumns(columns);
    // Another layout, for rows that are not this layout's.
    auto& otherColumns = engine.statement->groupByExpr->columns;
    // Not recorded in the list of given columns, so the cleanup at the end does not touch it.
    otherColumns.push_back(new LoggedColumn("other"));
    YXComponentsListLayout other;
    other.setupWithColumns(otherColumns);

    // Drops whatever an earlier case left in the shared log, so that it starts empty for the first
    // step.
    LoggedColumn::deletions().clear();
    // Collects over all steps, unlike the text compared after each one, because the cleanup needs
    // the deletions of the whole case.
    std::set<std::string> deletedNames;
    for (size_t s = 0; s < c.steps.size(); ++s) {
        const Step& step = c.steps[s];
        SCOPED_TRACE("step " + std::to_string(s));
        // A copy, so that the positions of the step refer to the rows as they were before the
        // edit.
        const ItemVector rows = layout.implementation()->items();
        ItemVector targets;
        for (int r : step.rows)
            targets.push_back(r == kNull ? nullptr : r == kForeign ? other.implementation()->items()[0] : rows.at(r));
        // Stays null for steps without rows, and also when the first row asked for is the null
        // marker.
        Item* target = targets.empty() ? nullptr : targets[0];

        // Owned by this step and freed at its end, so the layout must refuse it; a row that kept
        // it would be left with a dangling pointer.
        std::unique_ptr<SQLAnyExpressionSourceComponent> source;
        Component::AbstractQueryComponent* component = nullptr;
        if (step.column == "@source") {
            source = std::make_unique<SQLAnyExpressionSourceComponent>();
            component = source.get();
        } else if (step.column == "=") {
            // Reads through the target, so a step with "=" needs a real row first in its list.
            component = target->component;
        } else if (!step.column.empty()) {
            // Recorded before the call, whatever its outcome: a column that the layout refuses is
            // found in neither the log nor the vector and is deleted at the end.
            given.emplace_back(new LoggedColumn(step.column), step.column);
            component = given.back().first;
        }

        // Both logs grow over the case; these sizes mark where the entries of this step begin.
        const size_t notificationsBefore = engine.notifications.size();
        const size_t deletionsBefore = LoggedColumn::deletions().size();
        ItemVector made;
        // Has to match the vector bound above, which belongs to the ORDER BY expression.
        const auto kind = TopLevelQueryComponentElementOrderBy;
        switch (step.op) {
        case Op::Insert:
            made = layout.insertItem(&engine, kind, sender, component, static_cast<int32_t>(step.index));
            break;
        case Op::Add:
            made = layout.addItem(&engine, kind, sender, component, static_cast<int32_t>(step.index));
            break;
        case Op::Remove:
            layout.removeItems(&engine, kind, sender, targets);
            break;
        case Op::Replace:
            layout.replaceItemComponent(&engine, kind, sender, target, component, step.deleteOld);
            break;
        case Op::Move:
            layout.moveItem(&engine, kind, sender, target, static_cast<size_t>(step.index));
            break;
        case Op::MoveUp:
            // The destination is worked out from the layout before the move and then passed as an
            // ordinary index.
            layout.moveItem(&engine, kind, sender, target, yxtest::moveUpTarget(layout, target));
            break;
        case Op::MoveDown:
            layout.moveItem(&engine, kind, sender, target, yxtest::moveDownTarget(layout, target));
            break;
        case Op::Group:
            layout.groupItemsByBracket(&engine, kind, sender, targets, static_cast<int32_t>(step.index));
            break;
        case Op::Ungroup:
            layout.ungroupItemsByBracket(&engine, kind, sender, targets);
            break;
        }

        EXPECT_EQ(rowsText(layout), step.after);
        // Rows and vector are compared with the same text, so an edit that changes one but not the
        // other fails.
        EXPECT_EQ(columnsText(columns), step.after);
        checkRowInvariants(layout);
        // The foreign row was at most handed in as a target; its own layout must never change.
        EXPECT_EQ(rowsText(other), "other");

        std::vector<ElementModified> expected;
        if (step.notified)
            expected.push_back({kind, 0, sender});
        // Compares everything logged since the step began, so a second notification fails as
        // surely as a missing one, and so does a wrong kind or sender.
        EXPECT_EQ(std::vector<ElementModified>(engine.notifications.begin() + static_cast<std::ptrdiff_t>(notificationsBefore),
                                               engine.notifications.end()),
                  expected);

        std::string deleted;
        for (size_t i = deletionsBefore; i < LoggedColumn::deletions().size(); ++i) {
            const auto& d = LoggedColumn::deletions()[i];
            deleted += (deleted.empty() ? "" : " ") + d.name;
            // Checked for each column by itself, since the order and names could be right although
            // a deletion came too late or too early.
            EXPECT_TRUE(d.underLock) << d.name << " deleted outside the block";
            deletedNames.insert(d.name);
        }
        EXPECT_EQ(deleted, step.deleted);

        if (step.made >= 0) {
            // A wrong count ends this case at once, while the remaining cases still run.
            ASSERT_EQ(made.size(), static_cast<size_t>(step.made));
            for (Item* m : made) {
                // A returned row must belong to the live list and hold the very component passed
                // in, not merely one of the same name.
                EXPECT_TRUE(layout.implementation()->containsItem(m));
                EXPECT_EQ(m->component, component);
            }
        }
    }

    // Columns neither deleted nor kept by the vector.
    for (const auto& [column, name] : given)
        if (!deletedNames.count(name) &&
            std::find(columns.begin(), columns.end(), column) == columns.end())
            delete column;
}

// Insert takes 0 up to the row count, or -1 for the end, and refuses the rest; add appends
// whatever the index. A move index counts positions before the row is taken out: in "c a b",
// moving row 0 to 2 puts c in front of b and gives "a c b", and then index 1 for row 0 changes
// nothing. Index 3 or 99 means the end. A refused insert or replace still notifies, whereas null
// or foreign targets alone, and moving the placeholder, do not.
const EditCase kCases[] = {
    {"insert into an empty list replaces the placeholder",
     {},
     {{.op = Op::Insert, .column = "x", .index = 0, .after = "x", .made = 1}}},
    {"insert at the end of an empty list",
     {},
     {{.op = Op::Insert, .column = "x", .index = -1, .after = "x", .made = 1},
      {.op = Op::Insert, .column = "y", .index = -1, .after = "x y", .made = 1}}},
    {"insert at an index",
     {"a", "b", "c"},
     {{.op = Op::Insert, .column = "x", .index = 1, .after = "a x b c", .made = 1},
      {.op = Op::Insert, .column = "y", .index = 0, .after = "y a x b c", .made = 1},
      {.op = Op::Insert, .column = "z", .index = 5, .after = "y a x b c z", .made = 1}}},
    {"insert refused: index out of range, null, no column (the block still ran)",
     {"a", "b"},
     {{.op = Op::Insert, .column = "x", .index = 3, .after = "a b", .made = 0},
      {.op = Op::Insert, .column = "y", .index = -2, .after = "a b", .made = 0},
      {.op = Op::Insert, .column = "", .index = 0, .after = "a b", .made = 0},
      {.op = Op::Insert, .column = "@source", .index = 0, .after = "a b", .made = 0},
      {.op = Op::Add, .column = "", .index = 0, .after = "a b", .made = 0}}},
    {"refused on an empty list keeps the placeholder",
     {},
     {{.op = Op::Insert, .column = "@source", .index = 0, .after = "_", .made = 0}}},
    {"add always appends",
     {"a", "b", "c"},
     {{.op = Op::Add, .column = "x", .index = 0, .after = "a b c x", .made = 1},
      {.op = Op::Add, .column = "y", .index = 99, .after = "a b c x y", .made = 1},
      {.op = Op::Add, .column = "z", .index = -1, .after = "a b c x y z", .made = 1}}},
    {"add into an empty list",
     {},
     {{.op = Op::Add, .column = "x", .index = 5, .after = "x", .made = 1}}},
    {"remove the only column brings the placeholder back",
     {"a"},
     {{.op = Op::Remove, .rows = {0}, .after = "_", .deleted = "a"},
      {.op = Op::Add, .column = "x", .after = "x", .made = 1}}},
    {"remove several in the given order",
     {"a", "b", "c", "d"},
     {{.op = Op::Remove, .rows = {3, 0}, .after = "b c", .deleted = "d a"},
      {.op = Op::Remove, .rows = {1}, .after = "b", .deleted = "c"}}},
    {"remove skips a row given twice",
     {"a", "b", "c"},
     {{.op = Op::Remove, .rows = {1, 1}, .after = "a c", .deleted = "b"}}},
    {"remove with one row of the layout among foreign ones",
     {"a", "b"},
     {{.op = Op::Remove, .rows = {kForeign, kNull, 0}, .after = "b", .deleted = "a"}}},
    {"remove without a row of the layout does nothing",
     {"a", "b"},
     {{.op = Op::Remove, .rows = {kForeign, kNull}, .after = "a b", .notified = false},
      {.op = Op::Remove, .rows = {}, .after = "a b", .notified = false}}},
    {"remove the placeholder row of an empty list",
     {},
     {{.op = Op::Remove, .rows = {0}, .after = "_"}}},
    {"remove every column",
     {"a", "b", "c"},
     {{.op = Op::Remove, .rows = {0, 1, 2}, .after = "_", .deleted = "a b c"}}},
    {"replace deleting the old column",
     {"a", "b", "c"},
     {{.op = Op::Replace, .column = "x", .rows = {1}, .deleteOld = true, .after = "a x c", .deleted = "b"}}},
    {"replace keeping the old column",
     {"a", "b", "c"},
     {{.op = Op::Replace, .column = "x", .rows = {2}, .deleteOld = false, .after = "a b x"}}},
    {"replace with the row's own column deletes nothing",
     {"a", "b"},
     {{.op = Op::Replace, .column = "=", .rows = {0}, .deleteOld = true, .after = "a b"}}},
    {"replace on the placeholder row changes nothing but notifies",
     {},
     {{.op = Op::Replace, .column = "x", .rows = {0}, .deleteOld = true, .after = "_"}}},
    {"replace refused: null or no column (the block still ran)",
     {"a", "b"},
     {{.op = Op::Replace, .column = "", .rows = {0}, .deleteOld = true, .after = "a b"},
      {.op = Op::Replace, .column = "@source", .rows = {1}, .deleteOld = true, .after = "a b"}}},
    {"replace with a null or foreign row does nothing",
     {"a"},
     {{.op = Op::Replace, .column = "x", .rows = {kNull}, .deleteOld = true, .after = "a", .notified = false},
      {.op = Op::Replace, .column = "y", .rows = {kForeign}, .deleteOld = true, .after = "a", .notified = false}}},
    {"move: every target case",
     {"a", "b", "c"},
     {{.op = Op::Move, .index = 0, .rows = {2}, .after = "c a b"},
      {.op = Op::Move, .index = 2, .rows = {0}, .after = "a c b"},
      {.op = Op::Move, .index = 1, .rows = {0}, .after = "a c b"},
      {.op = Op::Move, .index = 0, .rows = {0}, .after = "a c b"},
      {.op = Op::Move, .index = 3, .rows = {0}, .after = "c b a"},
      {.op = Op::Move, .index = 99, .rows = {1}, .after = "c a b"},
      {.op = Op::Move, .index = 2, .rows = {2}, .after = "c a b"},
      {.op = Op::Move, .index = 1, .rows = {2}, .after = "c b a"}}},
    {"move up and down by the offsets",
     {"a", "b", "c"},
     {{.op = Op::MoveDown, .rows = {0}, .after = "b a c"},
      {.op = Op::MoveUp, .rows = {2}, .after = "b c a"},
      {.op = Op::MoveUp, .rows = {0}, .after = "b c a"},
      {.op = Op::MoveDown, .rows = {2}, .after = "b c a"},
      {.op = Op::MoveDown, .rows = {1}, .after = "b a c"},
      {.op = Op::MoveUp, .rows = {1}, .after = "a b c"}}},
    {"move a placeholder, a null or a foreign row does nothing",
     {},
     {{.op = Op::Move, .index = 0, .rows = {0}, .after = "_", .notified = false},
      {.op = Op::Move, .index = 0, .rows = {kNull}, .after = "_", .notified = false},
      {.op = Op::Move, .index = 0, .rows = {kForeign}, .after = "_", .notified = false},
      {.op = Op::MoveUp, .rows = {kForeign}, .after = "_", .notified = false}}},
    {"grouping on a column list notifies and changes nothing",
     {"a", "b"},
     {{.op = Op::Group, .index = 0, .rows = {0, 1}, .after = "a b"},
      {.op = Op::Ungroup, .rows = {0}, .after = "a b"},
      {.op = Op::Group, .index = -1, .rows = {}, .after = "a b"}}},
    {"a longer sequence",
     {},
     {{.op = Op::Add, .column = "a", .after = "a", .made = 1},
      {.op = Op::Insert, .column = "b", .index = 0, .after = "b a", .made = 1},
      {.op = Op::Add, .column = "c", .index = 0, .after = "b a c", .made = 1},
      {.op = Op::Move, .index = 0, .rows = {2}, .after = "c b a"},
      {.op = Op::Replace, .column = "d", .rows = {1}, .deleteOld = true, .after = "c d a", .deleted = "b"},
      {.op = Op::Remove, .rows = {0, 2}, .after = "d", .deleted = "c a"},
      {.op = Op::Remove, .rows = {0}, .after = "_", .deleted = "d"},
      {.op = Op::Insert, .column = "e", .index = -1, .after = "e", .made = 1}}},
};

TEST(ColumnListEdits, Sequences)
{
    // Each case gets its own engine and layout, so a failed case does not disturb the rows of the
    // next.
    for (const EditCase& c : kCases)
        runCase(c);
}

} // namespace
