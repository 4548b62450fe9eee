// Edit sequences on a FROM-tree list through the facade: the rows and the
// tree after each edit, what was deleted, the refusals, and the
// notifications. After every step the rows must agree with a list made
// afresh over the same tree, each row mapping to the slot of its node.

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

// The FROM tree of a statement. A component given: a table of that name;
// "%e" an expression, "@q" a subquery, "[" a bracket, "J5" a join of that
// type, "#" a column, "*" a bare source. Deleted names are tables.
struct FromClause {
    using Impl = YX::YXComponentsListLayout_Private::YXSourceTreeListLayoutImpl;
    // The kind the runner passes with every facade call of a step.
    static constexpr auto kKind = TopLevelQueryComponentElementSource;
    // The clause behind the second layout of the runner. Its first row stands for `kForeign` in a
    // step, and its rows must still read as `kOtherRows` when the case ends.
    static constexpr const char* kOther = "other";
    static constexpr const char* kOtherRows = "other";

    // The address of the root pointer rather than the root itself: inserting at the end or
    // removing the last source can make another node the root, and the slot stays valid through
    // that.
    static YXSourceTreeNode** slot(SQLSelectStmtComponent& s) { return &s.sourceExpr->root; }
    // Overwrites the slot without freeing what it held, so it is meant for a statement whose FROM
    // is still empty, as the runner uses it.
    static void read(YXSourceTreeNode** slot, const std::string& text) { *slot = yxtest::readTree(text); }
    static std::string text(YXSourceTreeNode** slot) { return yxtest::treeText(*slot); }
    static std::string rows(const YXComponentsListLayout& layout) { return yxtest::sourceRowsText(layout); }
    static void setup(YXComponentsListLayout& layout, YXSourceTreeNode** slot) { layout.setupWithSourceTree(slot); }

    // Makes the component for a step from its notation. The caller owns the result until an edit
    // takes it; the runner frees those that were refused or not used. The first character decides
    // the kind, so a table name in a step must not begin with J, % or @.
    static Component::AbstractQueryComponent* make(const std::string& given)
    {
        // Null is a case of its own: insert, add and replace steps hand it on and expect a
        // refusal.
        if (given.empty())
            return nullptr;
        if (given == "[")
            return new SQLBracketedSourceNodeComponent;
        // This and the bare source below exist for the refusals: neither a column nor a source of
        // no particular kind may be inserted, or replace a table.
        if (given == "#")
            return new SQLAnyExpressionColumnComponent;
        if (given == "*")
            return new SQLAbstractSourceComponent;
        if (given[0] == 'J') {
            auto* j = new SQLJoinSourceNodeComponent;
            // The digits after the J become the type, so J5 gives joinType 5 and shows up again as
            // J5 in the rows and the clause. Anything but a number there makes std::stoi throw.
            j->joinType = std::stoi(given.substr(1));
            return j;
        }
        if (given[0] == '%') {
            auto* e = new SQLAnyExpressionSourceComponent;
            // The text after the sign is the whole expression, so "%e" has the expression "e" and
            // reads back as %e.
            e->expression = given.substr(1);
            return e;
        }
        if (given[0] == '@') {
            auto* s = new SQLSubquerySourceComponent;
            s->alias = given.substr(1);
            return s;
        }
        auto* t = new SQLIdentifierSourceComponent;
        t->objectName = given;
        return t;
    }
    // Notes the instance id of a table handed to a step, because the id can still be looked up
    // once the component is gone. Null and components of other kinds fail the cast and add
    // nothing, so a step can list only tables as deleted.
    static void collectIds(Component::AbstractQueryComponent* c, std::map<std::string, int32_t>& ids)
    {
        if (auto* t = dynamic_cast<SQLIdentifierSourceComponent*>(c))
            ids[t->objectName] = t->instanceId;
    }
    // Does the same for the tables in the clause a case starts from, those inside brackets
    // included. Names are the keys, so a table name used twice in a case would keep only the id
    // noted last.
    static void collectIds(YXSourceTreeNode** slot, std::map<std::string, int32_t>& ids)
    {
        for (auto* t : collectSourceTreeComponents<SQLIdentifierSourceComponent>(*slot))
            ids[t->objectName] = t->instanceId;
    }
};

// Joins nested in first children, the shape that a list of plain sources is built into. Its rows
// are a (0), J2 (1), b (2), J2 (3) and c (4), which the positions in many cases below refer to.
const char* const kABC = "J2(J2(a,b),c)";

// In the rows "/1" is the level inside a bracket and "_" a placeholder; in the clause "-" is an
// empty place. Positions count in the list as the step before left it. Inserting x at 4 into a J2
// b J2 c puts it in front of c with a new J0, and the tree becomes J2(J0(J2(a,b),x),c). Steps that
// are refused or only ask are compared with the state before them, so their `after` and `clause`
// are not read. A step that changes nothing without being refused still expects one notification.
const EditCase kCases[] = {
    {"an empty FROM takes its first source at the root, without a join",
     "-",
     {{.op = Op::Insert, .component = "a", .index = 0, .after = "a", .clause = "a", .made = 1}}},
    {"three sources inserted at the end",
     "-",
     {{.op = Op::Insert, .component = "a", .index = -1, .after = "a", .clause = "a", .made = 1},
      {.op = Op::Insert, .component = "b", .index = -1, .after = "a J0 b", .clause = "J0(a,b)", .made = 2},
      {.op = Op::Insert, .component = "c", .index = 9, .after = "a J0 b J0 c", .clause = "J0(J0(a,b),c)",
       .made = 2}}},
    {"inserted in the middle: in front of the row at index, with a join of type 0",
     kABC,
     {{.op = Op::Insert, .component = "x", .index = 4, .after = "a J2 b J0 x J2 c", .clause = "J2(J0(J2(a,b),x),c)",
       .made = 2},
      {.op = Op::Insert, .component = "y", .index = 2, .after = "a J0 y J2 b J0 x J2 c",
       .clause = "J2(J0(J2(J0(a,y),b),x),c)", .made = 2},
      {.op = Op::Insert, .component = "z", .index = 1, .after = "a J0 z J0 y J2 b J0 x J2 c",
       .clause = "J2(J0(J2(J0(J0(a,z),y),b),x),c)", .made = 2}}},
    {"inserted at the front: a comma join, the new source first",
     kABC,
     {{.op = Op::Insert, .component = "x", .index = 0, .after = "x J1 a J2 b J2 c", .clause = "J2(J2(J1(x,a),b),c)",
       .made = 2}}},
    {"inserted at the front of a bracket",
     "J2(a,[J2(b,c)])",
     {{.op = Op::Insert, .component = "%e", .index = 3, .after = "a J2 ( %e/1 J1/1 b/1 J2/1 c/1 )",
       .clause = "J2(a,[J2(J1(%e,b),c)])", .made = 2}}},
    {"add appends at the end of the level of the row at index",
     "J2(a,[J2(b,c)])",
     {{.op = Op::Add, .component = "x", .index = 0, .after = "a J2 ( b/1 J2/1 c/1 ) J0 x",
       .clause = "J0(J2(a,[J2(b,c)]),x)", .made = 2},
      {.op = Op::Add, .component = "y", .index = 3, .after = "a J2 ( b/1 J2/1 c/1 J0/1 y/1 ) J0 x",
       .clause = "J0(J2(a,[J0(J2(b,c),y)]),x)", .made = 2},
      {.op = Op::Add, .component = "@q", .index = -1, .after = "a J2 ( b/1 J2/1 c/1 J0/1 y/1 ) J0 x J0 @q",
       .clause = "J0(J0(J2(a,[J0(J2(b,c),y)]),x),@q)", .made = 2}}},
    {"removals at each end and in the middle",
     kABC,
     {{.op = Op::Remove, .rows = {2}, .after = "a J2 c", .clause = "J2(a,c)", .deleted = "b"},
      {.op = Op::Remove, .rows = {0}, .after = "c", .clause = "c", .deleted = "a"},
      {.op = Op::Remove, .rows = {0}, .after = "_", .clause = "-", .deleted = "c"},
      {.op = Op::Insert, .component = "d", .index = -1, .after = "d", .clause = "d", .made = 1}}},
    {"removing the last source takes the join before it",
     kABC,
     {{.op = Op::Remove, .rows = {4}, .after = "a J2 b", .clause = "J2(a,b)", .deleted = "c"}}},
    {"removing a join row removes the source after it",
     kABC,
     {{.op = Op::Remove, .rows = {1}, .after = "a J2 c", .clause = "J2(a,c)", .deleted = "b"}}},
    {"removing the only source inside a bracket leaves an empty bracket",
     "J2(a,[b])",
     {{.op = Op::Remove, .rows = {3}, .after = "a J2 ( _/1 )", .clause = "J2(a,[-])", .deleted = "b"},
      {.op = Op::CanUngroup, .rows = {2}, .after = "a J2 ( _/1 )", .clause = "J2(a,[-])", .answer = false},
      {.op = Op::Insert, .component = "x", .index = 3, .after = "a J2 ( x/1 )", .clause = "J2(a,[x])", .made = 1}}},
    {"removing a bracket, by its opening or its closing row",
     "J2(J2(a,[J2(b,c)]),[d])",
     {{.op = Op::Remove, .rows = {8}, .after = "a J2 ( b/1 J2/1 c/1 )", .clause = "J2(a,[J2(b,c)])",
       .deleted = "d"},
      {.op = Op::Remove, .rows = {2}, .after = "a", .clause = "a", .deleted = "b c"}}},
    {"removing several rows, one of which went with an earlier one",
     kABC,
     {{.op = Op::Remove, .rows = {3, 4, 0}, .after = "b", .clause = "b", .deleted = "a c"}}},
    {"grouping a run into a bracket and ungrouping it back",
     kABC,
     {{.op = Op::CanGroup, .rows = {2, 3, 4}, .after = "a J2 b J2 c", .clause = kABC, .answer = true},
      {.op = Op::Group, .rows = {4, 2, 3}, .after = "a J2 ( b/1 J2/1 c/1 )", .clause = "J2(a,[J2(b,c)])"},
      {.op = Op::CanUngroup, .rows = {6}, .after = "a J2 ( b/1 J2/1 c/1 )", .clause = "J2(a,[J2(b,c)])",
       .answer = true},
      {.op = Op::Ungroup, .rows = {6}, .after = "a J2 b J2 c", .clause = kABC}}},
    {"grouping the middle of a longer chain keeps the joins nested in first children",
     "J2(J2(J2(a,b),c),d)",
     {{.op = Op::Group, .rows = {2, 3, 4}, .after = "a J2 ( b/1 J2/1 c/1 ) J2 d", .clause = "J2(J2(a,[J2(b,c)]),d)"},
      {.op = Op::Ungroup, .rows = {2, 3, 4, 5, 6}, .after = "a J2 b J2 c J2 d", .clause = "J2(J2(J2(a,b),c),d)"}}},
    {"grouping from the first source, and the whole list",
     kABC,
     {{.op = Op::Group, .rows = {0, 1, 2}, .after = "( a/1 J2/1 b/1 ) J2 c", .clause = "J2([J2(a,b)],c)"},
      {.op = Op::Group, .rows = {0, 1, 2, 3, 4, 5, 6}, .after = "( (/1 a/2 J2/2 b/2 )/1 J2/1 c/1 )",
       .clause = "[J2([J2(a,b)],c)]"},
      {.op = Op::Ungroup, .rows = {0}, .after = "( a/1 J2/1 b/1 ) J2 c", .clause = "J2([J2(a,b)],c)"},
      {.op = Op::Ungroup, .rows = {4}, .after = "a J2 b J2 c", .clause = kABC}}},
    {"grouping one source row, then that bracket's row again",
     kABC,
     {{.op = Op::Group, .rows = {2}, .after = "a J2 ( b/1 ) J2 c", .clause = "J2(J2(a,[b]),c)"},
      {.op = Op::Group, .rows = {4}, .after = "a J2 ( (/1 b/2 )/1 ) J2 c", .clause = "J2(J2(a,[[b]]),c)"},
      {.op = Op::Ungroup, .rows = {3}, .after = "a J2 ( b/1 ) J2 c", .clause = "J2(J2(a,[b]),c)"},
      {.op = Op::Ungroup, .rows = {2}, .after = "a J2 b J2 c", .clause = kABC}}},
    {"selections that cannot be grouped: nothing changes, the block still ran",
     "J2(J2(a,[J2(b,c)]),d)",
     {{.op = Op::CanGroup, .rows = {1, 2}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {0, 1}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {0, 1, 2, 3}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {0, 1, 2}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {0, 2}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {0, 0}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {kForeign}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanGroup, .rows = {0, kForeign}, .after = "", .clause = "", .answer = false},
      {.op = Op::Group, .rows = {1, 2}, .after = "a J2 ( b/1 J2/1 c/1 ) J2 d", .clause = "J2(J2(a,[J2(b,c)]),d)"},
      {.op = Op::CanUngroup, .rows = {0}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanUngroup, .rows = {1}, .after = "", .clause = "", .answer = false},
      {.op = Op::CanUngroup, .rows = {2, 3}, .after = "", .clause = "", .answer = false},
      {.op = Op::Ungroup, .rows = {0}, .after = "a J2 ( b/1 J2/1 c/1 ) J2 d", .clause = "J2(J2(a,[J2(b,c)]),d)"}}},
    {"a run that ends with a placeholder cannot be grouped",
     "J2(a,-)",
     {{.op = Op::CanGroup, .rows = {0, 1, 2}, .after = "", .clause = "", .answer = false},
      {.op = Op::Group, .rows = {0, 1, 2}, .after = "a J2 _", .clause = "J2(a,-)"}}},
    {"a run that leaves one bracket and enters another cannot be grouped",
     "J2([a],[b])",
     {{.op = Op::CanGroup, .rows = {1, 2, 3, 4, 5}, .after = "", .clause = "", .answer = false},
      {.op = Op::Group, .rows = {1, 2, 3, 4, 5}, .after = "( a/1 ) J2 ( b/1 )", .clause = "J2([a],[b])"}}},
    {"a bracket source inserted and then filled",
     "J2(a,b)",
     {{.op = Op::Insert, .component = "[", .index = -1, .after = "a J2 b J0 ( _/1 )", .clause = "J0(J2(a,b),[-])",
       .made = 4},
      {.op = Op::CanUngroup, .rows = {4}, .after = "", .clause = "", .answer = false},
      {.op = Op::Insert, .component = "x", .index = 5, .after = "a J2 b J0 ( x/1 )", .clause = "J0(J2(a,b),[x])",
       .made = 1},
      {.op = Op::Add, .component = "y", .index = 5, .after = "a J2 b J0 ( x/1 J0/1 y/1 )",
       .clause = "J0(J2(a,b),[J0(x,y)])", .made = 2},
      {.op = Op::Ungroup, .rows = {4}, .after = "a J2 b J0 x J0 y", .clause = "J0(J0(J2(a,b),x),y)"}}},
    {"replacing within a row's kind",
     kABC,
     {{.op = Op::Replace, .component = "x", .rows = {2}, .deleteOld = true, .after = "a J2 x J2 c",
       .clause = "J2(J2(a,x),c)", .deleted = "b"},
      {.op = Op::Replace, .component = "%e", .rows = {0}, .deleteOld = false, .after = "%e J2 x J2 c",
       .clause = "J2(J2(%e,x),c)"},
      {.op = Op::Replace, .component = "J5", .rows = {3}, .deleteOld = true, .after = "%e J2 x J5 c",
       .clause = "J5(J2(%e,x),c)"},
      {.op = Op::Replace, .component = "=", .rows = {4}, .deleteOld = true, .after = "%e J2 x J5 c",
       .clause = "J5(J2(%e,x),c)"}}},
    {"replacing a bracket with a bracket keeps its inside; a closing row or a placeholder changes nothing",
     "J2([a],-)",
     {{.op = Op::Replace, .component = "[", .rows = {0}, .deleteOld = true, .after = "( a/1 ) J2 _",
       .clause = "J2([a],-)"},
      {.op = Op::Replace, .component = "x", .rows = {2}, .deleteOld = true, .after = "( a/1 ) J2 _",
       .clause = "J2([a],-)"},
      {.op = Op::Replace, .component = "y", .rows = {4}, .deleteOld = true, .after = "( a/1 ) J2 _",
       .clause = "J2([a],-)"}}},
    {"replacing across kinds is refused",
     "J2([a],b)",
     {{.op = Op::Replace, .component = "[", .rows = {4}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "x", .rows = {3}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "J2", .rows = {0}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "x", .rows = {0}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "J2", .rows = {4}, .deleteOld = false, .refused = true},
      {.op = Op::Replace, .component = "", .rows = {4}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "#", .rows = {4}, .deleteOld = true, .refused = true},
      {.op = Op::Replace, .component = "*", .rows = {4}, .deleteOld = true, .refused = true}}},
    {"inserting a component that is no table, subquery, expression or bracket is refused",
     kABC,
     {{.op = Op::Insert, .component = "", .index = 0, .refused = true},
      {.op = Op::Insert, .component = "#", .index = 2, .refused = true},
      {.op = Op::Insert, .component = "J2", .index = -1, .refused = true},
      {.op = Op::Insert, .component = "*", .index = -1, .refused = true},
      {.op = Op::Add, .component = "", .index = 0, .refused = true}}},
    {"moving a FROM row changes nothing",
     kABC,
     {{.op = Op::Move, .index = 0, .rows = {4}, .after = "a J2 b J2 c", .clause = kABC}}},
    {"an empty place taken by an insert: a missing side, a node without value",
     "J2(J2(a,-),?)",
     {{.op = Op::Insert, .component = "x", .index = -1, .after = "a J2 _ J2 x", .clause = "J2(J2(a,-),x)", .made = 1},
      {.op = Op::Insert, .component = "y", .index = 2, .after = "a J2 y J2 x", .clause = "J2(J2(a,y),x)", .made = 1}}},
    {"removing the source beside a missing side leaves one placeholder",
     "J2(a,-)",
     {{.op = Op::Remove, .rows = {0}, .after = "_", .clause = "-", .deleted = "a"}}},
    // A join whose second side is a join, as "a, b JOIN c ON ..." reads:
    // each edit follows the tree, not the rows' neighbours.
    {"second side a join: removing the last source",
     "J1(a,J2(b,c))",
     {{.op = Op::Remove, .rows = {4}, .after = "a J1 b", .clause = "J1(a,b)", .deleted = "c"}}},
    {"second side a join: removing the middle source",
     "J1(a,J2(b,c))",
     {{.op = Op::Remove, .rows = {2}, .after = "a J1 c", .clause = "J1(a,c)", .deleted = "b"}}},
    {"second side a join: removing the first source",
     "J1(a,J2(b,c))",
     {{.op = Op::Remove, .rows = {0}, .after = "b J2 c", .clause = "J2(b,c)", .deleted = "a"}}},
    {"second side a join: removing the first join row",
     "J1(a,J2(b,c))",
     {{.op = Op::Remove, .rows = {1}, .after = "a J1 c", .clause = "J1(a,c)", .deleted = "b"}}},
    {"second side a join: inserting in the middle and at the end",
     "J1(a,J2(b,c))",
     {{.op = Op::Insert, .component = "x", .index = 4, .after = "a J1 b J0 x J2 c", .clause = "J1(a,J2(J0(b,x),c))",
       .made = 2},
      {.op = Op::Insert, .component = "y", .index = 2, .after = "a J0 y J1 b J0 x J2 c",
       .clause = "J1(J0(a,y),J2(J0(b,x),c))", .made = 2},
      {.op = Op::Insert, .component = "z", .index = -1, .after = "a J0 y J1 b J0 x J2 c J0 z",
       .clause = "J0(J1(J0(a,y),J2(J0(b,x),c)),z)", .made = 2}}},
    {"second side a join: grouping it, ungrouping nests the joins in first children",
     "J1(a,J2(b,c))",
     {{.op = Op::Group, .rows = {2, 3, 4}, .after = "a J1 ( b/1 J2/1 c/1 )", .clause = "J1(a,[J2(b,c)])"},
      {.op = Op::Ungroup, .rows = {2}, .after = "a J1 b J2 c", .clause = "J2(J1(a,b),c)"}}},
    {"second side a join: a run that no subtree holds cannot be grouped",
     "J1(a,J2(b,c))",
     {{.op = Op::CanGroup, .rows = {0, 1, 2}, .answer = false},
      {.op = Op::Group, .rows = {0, 1, 2}, .after = "a J1 b J2 c", .clause = "J1(a,J2(b,c))"}}},
};

TEST(SourceTreeListEdits, Sequences)
{
    // Every case gets an engine and a statement of its own. An ASSERT that fails inside the runner
    // returns from that case only, and the remaining cases still run.
    for (const EditCase& c : kCases)
        yxtest::runEditCase<FromClause>(c);
}

// A removal whose join the rows no longer show next to the block (the tree
// was edited through another layout) prints the line and changes nothing.
TEST(SourceTreeListEdits, RowsThatNoLongerFollowTheTreeAreLeftAlone)
{
    TestEngine engine;
    YXSourceTreeNode*& root = engine.statement->sourceExpr->root;
    root = yxtest::readTree("J2(a,b)");
    // Two lists over the same slot. An edit through `editor` changes the tree but not the rows
    // that `stale` has already made.
    YXComponentsListLayout stale, editor;
    stale.setupWithSourceTree(&root);
    editor.setupWithSourceTree(&root);
    // Kept because the replacement below leaves the old join alive, and the row in `stale` goes on
    // pointing to it.
    auto* oldJoin = editor.implementation()->items()[1]->component;
    auto* newJoin = new SQLJoinSourceNodeComponent;
    newJoin->joinType = JoinTypeCross;
    // The last argument keeps the old join from being deleted. From here on the tree holds the new
    // join, while row 1 of `stale` still names the old one.
    editor.replaceItemComponent(&engine, TopLevelQueryComponentElementSource, nullptr,
                                editor.implementation()->items()[1], newJoin, false);
    // The line is written to standard output, so the capture has to start before the removal.
    testing::internal::CaptureStdout();
    // Row 2 is b. Removing it also means removing its join, but the join in the row before it is
    // no longer the one in the tree, so the edit gives up.
    stale.removeItems(&engine, TopLevelQueryComponentElementSource, nullptr, {stale.implementation()->items()[2]});
    const std::string out = testing::internal::GetCapturedStdout();
    // Finding the text at position 0 means that the output begins with it. The runner is less
    // strict and accepts the line anywhere in the output.
    EXPECT_EQ(out.rfind("Unexpected - LNode: ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    // Both sources are still there and the join reads J5, the number of `JoinTypeCross`: the
    // editor's change stands and the removal did nothing.
    EXPECT_EQ(yxtest::treeText(root), "J5(a,b)");
    // The old join is read through its row here, which is why it must not be deleted before this
    // check.
    EXPECT_EQ(yxtest::sourceRowsText(stale), "a J2 b");
    // Neither the tree nor an edit will free it: the replacement took it out of the tree and left
    // it to the caller.
    delete oldJoin;
}

// Checks the row fields and the tree nodes one by one, where the sequences above compare only
// texts.
TEST(SourceTreeListEdits, RowsOfThreeSourcesAddedAtTheEnd)
{
    TestEngine engine;
    YXSourceTreeNode*& root = engine.statement->sourceExpr->root;
    YXComponentsListLayout layout;
    layout.setupWithSourceTree(&root);
    // The first source goes to the root alone and each later one brings a join, which makes 1 + 2
    // + 2 = 5 rows. The index -1 means the end of the list.
    for (const char* name : {"a", "b", "c"}) {
        auto* t = new SQLIdentifierSourceComponent;
        t->objectName = name;
        // The tree takes the component over, so the test does not delete it.
        layout.addItem(&engine, TopLevelQueryComponentElementSource, nullptr, t, -1);
    }
    struct Row {
        std::string token;
        int32_t level;
        bool lastOfLevel;
    };
    // Joins made by an add have type 0. With no brackets all rows are on level 0, and only the
    // very last one ends it.
    const std::vector<Row> expected = {{"a", 0, false}, {"J0", 0, false}, {"b", 0, false}, {"J0", 0, false},
                                       {"c", 0, true}};
    const ItemVector& rows = layout.implementation()->items();
    // Must stop the test when it fails, because the loop indexes `expected` by the number of rows.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(yxtest::sourceToken(rows[i]->component), expected[i].token);
        EXPECT_EQ(rows[i]->level, expected[i].level);
        EXPECT_EQ(rows[i]->lastOfLevel, expected[i].lastOfLevel);
        EXPECT_FALSE(rows[i]->placeholder);
        // Only the closing row of a bracket refers to an opening row, and there are no brackets
        // here.
        EXPECT_EQ(rows[i]->openingItem, nullptr);
    }
    // The root is the join of (the join of a and b) and c.
    ASSERT_NE(root, nullptr);
    // Components are compared by address, since both joins would read J0 and a text could not tell
    // them apart. The rows follow the tree from left to right: the first side, the join, then the
    // second side. The root join is therefore row 3, with a, J0 and b before it and c after it.
    EXPECT_EQ(root->value, rows[3]->component);
    EXPECT_EQ(root->second->value, rows[4]->component);
    EXPECT_EQ(root->first->value, rows[1]->component);
    EXPECT_EQ(root->first->first->value, rows[0]->component);
    EXPECT_EQ(root->first->second->value, rows[2]->component);
    // One for each add; setting up the layout posts none.
    EXPECT_EQ(engine.notifications.size(), 3u);
}

// A bracket that ends the list, with an empty bracket ending its inside, so that three closing
// positions follow one another.
TEST(SourceTreeListEdits, BracketRowsAndTheirFlags)
{
    TestEngine engine;
    YXSourceTreeNode*& root = engine.statement->sourceExpr->root;
    root = yxtest::readTree("J2(a,[J2(b,[-])])");
    YXComponentsListLayout layout;
    layout.setupWithSourceTree(&root);
    const ItemVector& rows = layout.implementation()->items();
    // A bracket's own rows have the level the bracket stands on and its inside is one deeper. The
    // inner bracket is thus at 1 and its placeholder at 2, while the outer bracket's rows are at 0
    // and show no number.
    EXPECT_EQ(yxtest::sourceRowsText(layout), "a J2 ( b/1 J2/1 (/1 _/2 )/1 )");
    // Row 6 ends level 2, row 7 level 1 and row 8 level 0. Where a bracket comes last it is the
    // closing row that carries the flag, so the opening rows 2 and 5 are false.
    const std::vector<bool> last = {false, false, false, false, false, false, true, true, true};
    ASSERT_EQ(rows.size(), last.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->lastOfLevel, last[i]) << i;
    // Each closing row leads back to its own opening row: 8 to 2 for the outer bracket and 7 to 5
    // for the inner one.
    EXPECT_EQ(rows[8]->openingItem, rows[2]);
    EXPECT_EQ(rows[7]->openingItem, rows[5]);
    // A closing row has no component, so code that goes through the rows must allow for null here.
    EXPECT_EQ(rows[8]->component, nullptr);
    // The empty bracket still has a row inside, which gives a later insert a position to aim at.
    EXPECT_TRUE(rows[6]->placeholder);
}

// Listing, inserting and removing on a tree 10000 joins deep. Code that called itself once per
// level could run out of stack here.
TEST(SourceTreeListEdits, ADeepTreeIsListedAndEditedWithoutDeepRecursion)
{
    TestEngine engine;
    YXSourceTreeNode*& root = engine.statement->sourceExpr->root;
    constexpr int kJoins = 10000;
    // The first table ends up at the very bottom of the tree, as the first child of the innermost
    // join.
    root = yxtest::readTree("t0");
    // Each round puts the tree made so far under a new join as its first child: after two rounds
    // it is (t0 join t1) join t2. The depth grows by one per round, and only single names are read
    // from text.
    for (int i = 1; i <= kJoins; ++i) {
        auto* join = new YXSourceTreeNode;
        join->value = new SQLJoinSourceNodeComponent;
        join->first = root;
        join->second = yxtest::readTree("t" + std::to_string(i));
        // The new join becomes the root, and everything below it hangs from the statement again.
        root = join;
    }
    YXComponentsListLayout layout;
    layout.setupWithSourceTree(&root);
    // 10000 joins and the 10001 tables t0 to t10000 make 20001 rows.
    ASSERT_EQ(layout.implementation()->items().size(), size_t(2 * kJoins + 1));
    auto* x = new SQLIdentifierSourceComponent;
    x->objectName = "x";
    // Position 0 is t0, so this insert works at the deepest node. It adds two rows, x and its
    // join.
    layout.insertItem(&engine, TopLevelQueryComponentElementSource, nullptr, x, 0);
    // The last row is t10000, whose join is the root. Removing it takes that join as well, and the
    // root's first child moves up into the slot.
    layout.removeItems(&engine, TopLevelQueryComponentElementSource, nullptr,
                       {layout.implementation()->items().back()});
    // Two rows came and two went, so the count is 20001 again.
    EXPECT_EQ(layout.implementation()->items().size(), size_t(2 * kJoins + 1));
    EXPECT_EQ(yxtest::sourceToken(layout.implementation()->items()[0]->component), "x");
}

} // namespace
