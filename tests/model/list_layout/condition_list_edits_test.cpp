// Edit sequences on a condition list through the facade: the rows and the
// chain after each edit, what was deleted, the refusals, and the
// notifications. After every step the rows must agree with a list made
// afresh over the same chain, each row mapping to the slot of its condition.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/list_layout/clause_text.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/edit_case_runner.h"
#include "model/list_layout/test_engine.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using yxtest::EditCase;
using yxtest::kForeign;
using yxtest::Op;
using yxtest::TestEngine;
using Item = YXComponentsListLayoutItem;
using ItemVector = YXComponentsListLayoutItemVector;

// The WHERE chain of a statement. A component given: one condition in the
// chain notation ("&x", "|(&y &z)", "~"), or "#" a column. Deleted names are
// comparisons and value conditions.
struct WhereClause {
    using Impl = YX::YXComponentsListLayout_Private::YXConditionListLayoutImpl;
    // Belongs with slot(), which hands out the chain of the WHERE expression; the two have to name
    // the same clause.
    static constexpr auto kKind = TopLevelQueryComponentElementWhere;
    // The chain notation carries the connective, the row text does not, so the same condition
    // reads "&other" here and "other" below.
    static constexpr const char* kOther = "&other";
    static constexpr const char* kOtherRows = "other";

    // Gives the address of the head pointer, not the head, because an edit may replace the first
    // condition: removing c1 from "&c1 &c3" makes c3 the head, and an empty chain gets its head
    // from the first insert.
    static SQLAbstractConditionComponent** slot(SQLSelectStmtComponent& s) { return &s.whereExpr->first; }
    // Overwrites the head without deleting what it pointed to, so the slot should hold no chain
    // that still needs freeing.
    static void read(SQLAbstractConditionComponent** slot, const std::string& text)
    {
        *slot = yxtest::readConditions(text);
    }
    // Shows the chain with connectives and brackets, including conditions such as "~" that get no
    // row, which the row text cannot show.
    static std::string text(SQLAbstractConditionComponent** slot) { return yxtest::chainText(*slot); }
    static std::string rows(const YXComponentsListLayout& layout) { return yxtest::conditionRowsText(layout); }
    static void setup(YXComponentsListLayout& layout, SQLAbstractConditionComponent** slot)
    {
        // Passes the slot on, so that the layout can write a new head into the statement.
        layout.setupWithConditions(slot);
    }

    // The caller gets a new component, or null; whether the chain takes it over depends on the
    // edit.
    static Component::AbstractQueryComponent* make(const std::string& given)
    {
        // Tested before any parsing, so that "" means a null component and not an empty chain.
        if (given.empty())
            return nullptr;
        // A column is a valid component but no condition, which makes it the probe for refusals by
        // type.
        if (given == "#")
            return new SQLAnyExpressionColumnComponent;
        SQLAbstractConditionComponent* c = yxtest::readConditions(given);
        // A given component is a single condition; anything linked behind it would enter the chain
        // unnoticed. EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_EQ(c->next, nullptr) << given;
        return c;
    }
    // Maps the text of each comparison and value condition to its instance id. Equal texts share
    // one entry and the later one wins, so the names in a case should differ.
    static void collectIds(const SQLAbstractConditionComponent* c, std::map<std::string, int32_t>& ids)
    {
        // Follows the chain in a loop and recurses only into brackets, so the depth depends on
        // nesting and not on length. A null chain adds nothing.
        for (; c; c = c->next) {
            if (dynamic_cast<const SQLCompareConditionComponent*>(c) ||
                dynamic_cast<const SQLConditionValueComponent*>(c))
                ids[yxtest::conditionToken(c)] = c->instanceId;
            // The bracket gets no entry of its own, only its contents do; this is why removing
            // "&(&x &y)" is expected to list "x y" as deleted.
            if (auto* b = dynamic_cast<const SQLBracketedConditionComponent*>(c))
                collectIds(b->inner, ids);
        }
    }
    static void collectIds(Component::AbstractQueryComponent* c, std::map<std::string, int32_t>& ids)
    {
        // The dynamic_cast turns both a null component and a column into a null chain, for which
        // the loop above does nothing.
        collectIds(dynamic_cast<const SQLAbstractConditionComponent*>(c), ids);
    }
    static void collectIds(SQLAbstractConditionComponent** slot, std::map<std::string, int32_t>& ids)
    {
        // The cast selects the overload that walks a chain, starting at the current head.
        collectIds(static_cast<const SQLAbstractConditionComponent*>(*slot), ids);
    }
};

// Three conditions on the top level, so row positions 0 to 2 and places in the chain agree until a
// bracket comes in.
const char* const kC123 = "&c1 &c2 &c3";

// Rows read as name/level, with level 0 left out, and brackets take an opening and a closing row
// that count as positions. After "&(&x |y)" is inserted behind c1 c2 c3, the rows are "c1 c2 c3 (
// x/1 y/1 )", four of them new; index 6 is the closing row, so inserting &z there puts it last
// inside the bracket. Add only takes the level from its index and appends there. Ungrouping hands
// the bracket's connective to its first condition: "&c1 &(|c2 |c3)" becomes "&c1 &c2 |c3".
const EditCase kCases[] = {
    {"an empty chain takes its first condition as the head",
     "",
     {{.op = Op::Insert, .component = "c", .index = 0, .after = "c", .clause = "c", .made = 1},
      {.op = Op::Insert, .component = "&d", .index = -1, .after = "c d", .clause = "c &d", .made = 1}}},
    {"inserting before a row, at the front and past the end",
     kC123,
     {{.op = Op::Insert, .component = "|x", .index = 1, .after = "c1 x c2 c3", .clause = "&c1 |x &c2 &c3", .made = 1},
      {.op = Op::Insert, .component = "&y", .index = 0, .after = "y c1 x c2 c3", .clause = "&y &c1 |x &c2 &c3",
       .made = 1},
      {.op = Op::Insert, .component = "&z", .index = 99, .after = "y c1 x c2 c3 z",
       .clause = "&y &c1 |x &c2 &c3 &z", .made = 1}}},
    {"a bracket with an inner chain inserted at the end brings all its rows",
     kC123,
     {{.op = Op::Insert, .component = "&(&x |y)", .index = -1, .after = "c1 c2 c3 ( x/1 y/1 )",
       .clause = "&c1 &c2 &c3 &(&x |y)", .made = 4},
      {.op = Op::Insert, .component = "&z", .index = 6, .after = "c1 c2 c3 ( x/1 y/1 z/1 )",
       .clause = "&c1 &c2 &c3 &(&x |y &z)", .made = 1}}},
    {"an empty bracket inserted, then filled",
     kC123,
     {{.op = Op::Insert, .component = "&()", .index = 1, .after = "c1 ( _/1 ) c2 c3", .clause = "&c1 &() &c2 &c3",
       .made = 3},
      {.op = Op::Add, .component = "&x", .index = 2, .after = "c1 ( x/1 ) c2 c3", .clause = "&c1 &(&x) &c2 &c3",
       .made = 1},
      {.op = Op::Add, .component = "|y", .index = 2, .after = "c1 ( x/1 y/1 ) c2 c3",
       .clause = "&c1 &(&x |y) &c2 &c3", .made = 1},
      {.op = Op::Add, .component = "&z", .index = 0, .after = "c1 ( x/1 y/1 ) c2 c3 z",
       .clause = "&c1 &(&x |y) &c2 &c3 &z", .made = 1}}},
    {"removal relinks the next condition",
     kC123,
     {{.op = Op::Remove, .rows = {1}, .after = "c1 c3", .clause = "&c1 &c3", .deleted = "c2"},
      {.op = Op::Remove, .rows = {0}, .after = "c3", .clause = "&c3", .deleted = "c1"},
      {.op = Op::Remove, .rows = {0}, .after = "_", .clause = "", .deleted = "c3"},
      {.op = Op::Insert, .component = "&d", .index = 0, .after = "d", .clause = "&d", .made = 1}}},
    {"removing a bracket by its closing row, and the last condition of a bracket",
     "&c1 &(&x &y) &c2 &(&z)",
     {{.op = Op::Remove, .rows = {4}, .after = "c1 c2 ( z/1 )", .clause = "&c1 &c2 &(&z)", .deleted = "x y"},
      {.op = Op::Remove, .rows = {3}, .after = "c1 c2 ( _/1 )", .clause = "&c1 &c2 &()", .deleted = "z"},
      {.op = Op::Remove, .rows = {3}, .after = "c1 c2 ( _/1 )", .clause = "&c1 &c2 &()"}}},
    {"a condition of no row kind stays in the chain, the rows around it in step",
     "&c1 ~ &c2",
     {{.op = Op::Remove, .rows = {0}, .after = "c2", .clause = "~ &c2", .deleted = "c1"},
      {.op = Op::Insert, .component = "&x", .index = 0, .after = "x c2", .clause = "~ &x &c2", .made = 1},
      {.op = Op::Remove, .rows = {1}, .after = "x", .clause = "~ &x", .deleted = "c2"}}},
    {"grouping two rows that are not next to each other",
     kC123,
     {{.op = Op::CanGroup, .rows = {2, 0}, .answer = true},
      {.op = Op::Group, .index = -1, .rows = {0, 2}, .after = "( c1/1 c3/1 ) c2", .clause = "&(&c1 &c3) &c2"},
      {.op = Op::Ungroup, .rows = {3}, .after = "c1 c3 c2", .clause = "&c1 &c3 &c2"}}},
    {"grouping with a connective: the bracket joins with AND, the conditions keep theirs",
     "&c1 |c2 |c3",
     {{.op = Op::Group, .index = -1, .rows = {1, 2}, .after = "c1 ( c2/1 c3/1 )", .clause = "&c1 &(|c2 |c3)"},
      {.op = Op::Ungroup, .rows = {1, 2, 3, 4}, .after = "c1 c2 c3", .clause = "&c1 &c2 |c3"}}},
    {"grouping the only condition of a bracket nests the new bracket inside",
     "&c0 &(&c1)",
     {{.op = Op::Group, .index = -1, .rows = {2}, .after = "c0 ( (/1 c1/2 )/1 )", .clause = "&c0 &(&(&c1))"}}},
    {"grouping from inside a bracket and from outside it, at an index behind a closing row",
     "&c1 &(&x &y) &c2",
     {{.op = Op::Group, .index = 4, .rows = {3, 5}, .after = "c1 ( x/1 ) ( y/1 c2/1 )", .clause = "&c1 &(&x) &(&y &c2)"}}},
    {"grouping a selected bracket with all its rows",
     "&c1 &(&x &y) &c2",
     {{.op = Op::CanGroup, .rows = {1, 2}, .answer = false},
      {.op = Op::Group, .index = -1, .rows = {1}, .after = "c1 ( (/1 x/2 y/2 )/1 ) c2", .clause = "&c1 &(&(&x &y)) &c2"},
      {.op = Op::Group, .index = 0, .rows = {0, 7}, .after = "( c1/1 c2/1 ) ( (/1 x/2 y/2 )/1 )",
       .clause = "&(&c1 &c2) &(&(&x &y))"}}},
    {"selections that cannot be grouped",
     "&c1 &() &c2",
     {{.op = Op::CanGroup, .rows = {}, .answer = false},
      {.op = Op::CanGroup, .rows = {2}, .answer = false},
      {.op = Op::CanGroup, .rows = {0, 3}, .answer = false},
      {.op = Op::CanGroup, .rows = {kForeign}, .answer = false},
      {.op = Op::CanGroup, .rows = {0, kForeign}, .answer = false},
      {.op = Op::Group, .index = -1, .rows = {0, kForeign}, .after = "c1 ( _/1 ) c2", .clause = "&c1 &() &c2"},
      {.op = Op::CanUngroup, .rows = {1}, .answer = false},
      {.op = Op::CanUngroup, .rows = {0}, .answer = false},
      {.op = Op::CanUngroup, .rows = {kForeign}, .answer = false}}},
    {"moving down and up by the offsets",
     kC123,
     {{.op = Op::MoveDown, .rows = {0}, .after = "c2 c1 c3", .clause = "&c2 &c1 &c3"},
      {.op = Op::MoveUp, .rows = {2}, .after = "c2 c3 c1", .clause = "&c2 &c3 &c1"},
      {.op = Op::MoveUp, .rows = {0}, .after = "c2 c3 c1", .clause = "&c2 &c3 &c1"},
      {.op = Op::MoveDown, .rows = {2}, .after = "c2 c3 c1", .clause = "&c2 &c3 &c1"},
      {.op = Op::Move, .index = 0, .rows = {2}, .after = "c1 c2 c3", .clause = "&c1 &c2 &c3"}}},
    {"moving over a bracket: a row goes in, a whole block goes past",
     "&c1 &(&x) &c2 &c3",
     {{.op = Op::MoveDown, .rows = {0}, .after = "( c1/1 x/1 ) c2 c3", .clause = "&(&c1 &x) &c2 &c3"},
      {.op = Op::MoveUp, .rows = {1}, .after = "c1 ( x/1 ) c2 c3", .clause = "&c1 &(&x) &c2 &c3"},
      {.op = Op::MoveDown, .rows = {1}, .after = "c1 c2 ( x/1 ) c3", .clause = "&c1 &c2 &(&x) &c3"},
      {.op = Op::MoveUp, .rows = {4}, .after = "c1 ( x/1 ) c2 c3", .clause = "&c1 &(&x) &c2 &c3"},
      {.op = Op::MoveUp, .rows = {3}, .after = "( x/1 ) c1 c2 c3", .clause = "&(&x) &c1 &c2 &c3"},
      {.op = Op::Move, .index = 1, .rows = {0}, .after = "( x/1 ) c1 c2 c3", .clause = "&(&x) &c1 &c2 &c3"},
      {.op = Op::Move, .index = 2, .rows = {2}, .after = "( x/1 ) c1 c2 c3", .clause = "&(&x) &c1 &c2 &c3"},
      {.op = Op::MoveUp, .rows = {3}, .after = "( x/1 c1/1 ) c2 c3", .clause = "&(&x &c1) &c2 &c3"}}},
    {"moving the only condition out of a bracket leaves a placeholder, moving one in takes it",
     "&c1 &(&x) &c2",
     {{.op = Op::Move, .index = 99, .rows = {2}, .after = "c1 ( _/1 ) c2 x", .clause = "&c1 &() &c2 &x"},
      {.op = Op::Move, .index = 2, .rows = {0}, .after = "( c1/1 ) c2 x", .clause = "&(&c1) &c2 &x"}}},
    {"ungrouping a bracket after a condition gives its connector to its first condition",
     "&c1 |(&c2 &c3)",
     {{.op = Op::CanUngroup, .rows = {1}, .answer = true},
      {.op = Op::Ungroup, .rows = {1}, .after = "c1 c2 c3", .clause = "&c1 |c2 &c3"}}},
    {"ungrouping an empty bracket that is the only condition",
     "&()",
     {{.op = Op::CanUngroup, .rows = {0}, .answer = false},
      {.op = Op::Ungroup, .rows = {2}, .after = "_", .clause = ""}}},
    {"ungrouping a selection that designates no bracket is rejected",
     "&c1 &(&x) &c2",
     {{.op = Op::Ungroup, .rows = {0}, .rejected = true},
      {.op = Op::Ungroup, .rows = {}, .rejected = true},
      {.op = Op::Ungroup, .rows = {1, 2}, .rejected = true},
      {.op = Op::Ungroup, .rows = {kForeign}, .rejected = true},
      {.op = Op::CanUngroup, .rows = {0, kForeign}, .rejected = true},
      {.op = Op::Ungroup, .rows = {1, 2, 3}, .after = "c1 x c2", .clause = "&c1 &x &c2"}}},
    {"replacing a condition, with and without deleting the old one",
     kC123,
     {{.op = Op::Replace, .component = "|x", .rows = {1}, .deleteOld = true, .after = "c1 x c3",
       .clause = "&c1 |x &c3", .deleted = "c2"},
      {.op = Op::Replace, .component = "=v", .rows = {2}, .deleteOld = false, .after = "c1 x =v",
       .clause = "&c1 |x =v"},
      {.op = Op::Replace, .component = "=", .rows = {0}, .deleteOld = true, .after = "c1 x =v", .clause = "&c1 |x =v"},
      {.op = Op::Remove, .rows = {1}, .after = "c1 =v", .clause = "&c1 =v", .deleted = "x"}}},
    {"replacing in a placeholder or a closing row changes nothing",
     "&(&x) &()",
     {{.op = Op::Replace, .component = "y", .rows = {2}, .deleteOld = true, .after = "( x/1 ) ( _/1 )",
       .clause = "&(&x) &()"},
      {.op = Op::Replace, .component = "z", .rows = {4}, .deleteOld = true, .after = "( x/1 ) ( _/1 )",
       .clause = "&(&x) &()"}}},
    {"replacing an opening row with deletion makes the block's rows again",
     "&c1 &(&x &y) &c2",
     {{.op = Op::Replace, .component = "|(&p)", .rows = {1}, .deleteOld = true, .after = "c1 ( p/1 ) c2",
       .clause = "&c1 |(&p) &c2", .deleted = "x y"},
      {.op = Op::Replace, .component = "&q", .rows = {1}, .deleteOld = true, .after = "c1 q c2",
       .clause = "&c1 &q &c2", .deleted = "p"},
      {.op = Op::Replace, .component = "&(&r &s)", .rows = {1}, .deleteOld = true, .after = "c1 ( r/1 s/1 ) c2",
       .clause = "&c1 &(&r &s) &c2", .deleted = "q"},
      {.op = Op::Remove, .rows = {2}, .after = "c1 ( s/1 ) c2", .clause = "&c1 &(&s) &c2", .deleted = "r"}}},
    {"inserting or replacing with a component that is no condition is refused",
     "&c1 &(&x)",
     {{.op = Op::Insert, .component = "", .index = 0, .refused = true},
      {.op = Op::Insert, .component = "#", .index = -1, .refused = true},
      {.op = Op::Insert, .component = "~", .index = 1, .refused = true},
      {.op = Op::Add, .component = "", .index = 2, .refused = true},
      {.op = Op::Replace, .component = "", .rows = {0}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "#", .rows = {1}, .deleteOld = true, .refused = true}}},
};

TEST(ConditionListEdits, Sequences)
{
    // WhereClause tells the shared runner how to read, print and bind the chain, so the table
    // holds nothing but steps and expected texts.
    for (const EditCase& c : kCases)
        yxtest::runEditCase<WhereClause>(c);
}

// An offset is added to the row's own position and gives the index to move to, counted before the
// row is taken out. The nested bracket covers moves into, out of and past a block.
TEST(ConditionListEdits, OffsetsOfBracketRows)
{
    // The chain hangs on a local pointer and no engine is needed, since the offsets only read the
    // rows.
    SQLAbstractConditionComponent* head = yxtest::readConditions("&c1 &(&x &(&y)) &c2");
    YXComponentsListLayout layout;
    layout.setupWithConditions(&head);
    auto* impl = layout.implementation();
    const ItemVector& rows = impl->items();
    // Fixes the positions used below: c1 is 0, the outer bracket runs from 1 to 6, the inner one
    // from 3 to 5, and c2 is 7. With other rows the indexes would mean nothing, hence ASSERT.
    ASSERT_EQ(yxtest::conditionRowsText(layout), "c1 ( x/1 (/1 y/2 )/1 ) c2");
    EXPECT_EQ(impl->moveUpOffset(rows[6]), -6);  // the closing row: the whole block moves up
    EXPECT_EQ(impl->moveDownOffset(rows[1]), 7); // the opening row: past the row after the block
    // The closing row of the inner bracket stands for rows 3 to 5: 5 - 3 = 2, the place in front
    // of x.
    EXPECT_EQ(impl->moveUpOffset(rows[5]), -3);
    // Behind the inner block comes the closing row 6, so the block leaves the outer bracket: 3 + 4
    // = 7, in front of c2.
    EXPECT_EQ(impl->moveDownOffset(rows[3]), 4);
    // The row above x is the opening row, so 2 - 1 = 1 takes x out, in front of the bracket.
    EXPECT_EQ(impl->moveUpOffset(rows[2]), -1);
    // The row below x opens a bracket, so 2 + 2 = 4 takes x into it, in front of y.
    EXPECT_EQ(impl->moveDownOffset(rows[2]), 2);
    // Without a row the offsets are those of a plain row between plain rows: one up, or past the
    // next one down.
    EXPECT_EQ(impl->moveUpOffset(nullptr), -1);
    EXPECT_EQ(impl->moveDownOffset(nullptr), 2);
    // No statement holds this chain, so the test has to free it itself.
    delete head;
}

// The same layout class serves any condition slot: here it edits the chain of a join, and the
// notification kind is the one the caller passes, not WHERE.
TEST(ConditionListEdits, AJoinsOnChainIsEditedUnderTheFromElement)
{
    TestEngine engine;
    // A reference to the pointer, so that the assignment below puts the tree into the statement
    // itself.
    YXSourceTreeNode*& root = engine.statement->sourceExpr->root;
    root = yxtest::readTree("J2(a,b)");
    // Unchecked cast: it relies on the tree text having a join at its root.
    auto* join = static_cast<SQLJoinSourceNodeComponent*>(root->value);
    YXComponentsListLayout layout;
    layout.setupWithConditions(&join->condition);
    // A join without conditions shows a lone placeholder, just as an empty WHERE chain does.
    EXPECT_EQ(yxtest::conditionRowsText(layout), "_");
    // The first condition becomes the head and is written without a connective, hence "k" and not
    // "&k" in the text below.
    layout.insertItem(&engine, TopLevelQueryComponentElementSource, nullptr, yxtest::comparison("k"), -1);
    // Index 0 does not mean the front here: add takes only the level of that row and appends, so m
    // follows k.
    layout.addItem(&engine, TopLevelQueryComponentElementSource, nullptr, yxtest::readConditions("&m"), 0);
    EXPECT_EQ(yxtest::chainText(join->condition), "k &m");
    // One notification for each of the two edits; binding the layout and reading its rows send
    // none.
    EXPECT_EQ(engine.notifications.size(), 2u);
    EXPECT_EQ(engine.notifications[0].kind, TopLevelQueryComponentElementSource);
    // Bound again to another chain, it shows only that chain's rows.
    SQLAbstractConditionComponent*& where = engine.statement->whereExpr->first;
    where = yxtest::readConditions("&w1 &w2");
    // Setting up again must drop the rows of the join; if k and m stayed, they would show in front
    // of w1.
    layout.setupWithConditions(&where);
    EXPECT_EQ(yxtest::conditionRowsText(layout), "w1 w2");
}

// Guards against code that recurses once per condition, which would use a stack frame for each
// link of the chain.
TEST(ConditionListEdits, ALongChainIsListedAndEditedWithoutDeepRecursion)
{
    TestEngine engine;
    // A reference to the statement's head pointer, so the chain built below belongs to the
    // statement and removing its first condition updates it there.
    SQLAbstractConditionComponent*& head = engine.statement->whereExpr->first;
    constexpr int kConditions = 100000;
    // Points to the link to be filled next, so each condition is appended in constant time and the
    // first one needs no special case.
    SQLAbstractConditionComponent** slot = &head;
    for (int i = 0; i < kConditions; ++i) {
        *slot = yxtest::comparison("c" + std::to_string(i));
        (*slot)->connector = LogicalOpAnd;
        slot = &(*slot)->next;
    }
    YXComponentsListLayout layout;
    layout.setupWithConditions(&head);
    // One row for each condition and no placeholder. ASSERT, because the next step takes the first
    // of these rows.
    ASSERT_EQ(layout.implementation()->items().size(), size_t(kConditions));
    // Removing the head is the case in which the slot itself, and not the link of a preceding
    // condition, has to be rewritten.
    layout.removeItems(&engine, TopLevelQueryComponentElementWhere, nullptr, {layout.implementation()->items()[0]});
    layout.addItem(&engine, TopLevelQueryComponentElementWhere, nullptr, yxtest::readConditions("&x"), 0);
    // One removed and one added, so the count is back where it started.
    EXPECT_EQ(layout.implementation()->items().size(), size_t(kConditions));
    // The equal count alone would not show where x went; as with any add on the top level, it must
    // be the last row.
    EXPECT_EQ(yxtest::conditionToken(layout.implementation()->items().back()->component), "x");
}

} // namespace
