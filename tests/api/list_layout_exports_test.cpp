// List layouts as a host drives them through the exports: clauses of an
// engine's statement bound as rows and edited row by row, each edit followed
// by the rows it leaves, its element-modified notification and the coded
// message of a refusal; the row record; the rows read past their end; and
// what the exports do with a null engine or a layout bound to nothing.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/engine_host.h"
#include "support/list_layout_host.h"

using YXTest::HostLayout;
using YXTest::newBracketedCondition;
using YXTest::newBracketSource;
using YXTest::newColumn;
using YXTest::newComparison;
using YXTest::newJoin;
using YXTest::newTable;
using YXTest::rowData;
using YXTest::Selection;
using YXTest::takeRows;
using YXTest::as;
using YXTest::TestHost;

namespace {

std::vector<std::string> messages() { return TestHost::instance().messages(); }

// The clauses a layout is bound to, with the element kind their edits name.
enum class Clause { Select, GroupBy, OrderBy, From, Where, Having, On };

// Gives the number that the edit exports take as element kind and that comes back between the
// braces of the notification: an edit of WHERE posts "modified host {2} 0". ON shares 1 with FROM,
// since a join's conditions belong to the FROM clause. The switch has no default; a value outside
// the enum falls through to -1.
int32_t kindOf(Clause clause)
{
    switch (clause) {
    case Clause::Select: return 0;
    case Clause::From:
    case Clause::On: return 1;
    case Clause::Where: return 2;
    case Clause::GroupBy: return 3;
    case Clause::Having: return 4;
    case Clause::OrderBy: return 5;
    }
    return -1;
}

// An engine with one statement and a layout over one of its clauses; each
// method is one export call on that layout with the clause's element kind.
class Edit {
public:
    // The engine is given the log's address, so the log must be declared before the Edit and
    // outlive it. Naming the sender is what makes the log write "host" in its lines.
    explicit Edit(YXTest::EngineLog& log) : engine(yx_createEngine(&log))
    {
        yx_setDatabaseServer(engine, 4, 0); // SQLite
        yx_registerIdentifierCandidateChildrenUpdater(engine, nullptr, false, nullptr);
        YXTest::setLoggingHandlers(engine);
        YXTest::nameObject(&sender, "host");
    }
    // The body runs before the members are destroyed, so the engine goes first and the layout
    // after it.
    ~Edit() { YXTest::destroyEngine(engine); }
    // The engine is a raw pointer that the destructor destroys; a copy would destroy it a second
    // time.
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    void parse(const char* sql) { yx_parseQuery(engine, nullptr, sql, nullptr); }

    // Sets the kind together with the layout, so that later edits name the clause they change. A
    // step may call it again on the same layout: the rows of the former clause are then replaced,
    // and nothing is posted. The statement must have been parsed before, as the elements are read
    // from the engine's top-level query.
    void bind(Clause clause)
    {
        kind = kindOf(clause);
        YXComponentsListLayout* l = layout.get();
        switch (clause) {
        case Clause::Select: yx_setListLayoutSelectColumns(l, yx_selectColumnExprOfTopLevelQueryComponent(engine)); break;
        case Clause::GroupBy: yx_setListLayoutColumns(l, yx_groupByExprOfTopLevelQueryComponent(engine)); break;
        case Clause::OrderBy: yx_setListLayoutColumns(l, yx_orderByExprOfTopLevelQueryComponent(engine)); break;
        case Clause::From: yx_setListLayoutSources(l, yx_sourceExprOfTopLevelQueryComponent(engine)); break;
        case Clause::Where: yx_setListLayoutConditions(l, yx_whereExprOfTopLevelQueryComponent(engine)); break;
        case Clause::Having: yx_setListLayoutConditions(l, yx_havingExprOfTopLevelQueryComponent(engine)); break;
        // The ON chain hangs on a join and not on a clause element of its own, so this setup takes
        // the join itself. The statement needs a join at the root of its FROM tree.
        case Clause::On: yx_setListLayoutJoinConditions(l, firstJoin()); break;
        }
    }

    // The join at the root of the FROM tree.
    SQLJoinSourceNodeComponent* firstJoin()
    {
        // Two records lead to the join: the FROM element gives the tree's root node, and that
        // node's value is the component. The cast takes for granted that it is a join; with a
        // single table in FROM the root would hold the table.
        YXELEMSQLSourceExprData from{};
        yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(engine), &from);
        YXBinaryTreeNodeData root{};
        yx_getBinaryTreeNodeData(from.root, &root);
        return as<SQLJoinSourceNodeComponent>(root.value);
    }

    YXComponentsListLayoutItem* row(size_t i) const { return layout.row(i); }

    // The two queries take neither engine, kind nor sender, and steps that call them expect no
    // notification. In FROM a run has to start and end with a source: in "a J5 b J5 c" rows 2, 3,
    // 4 can be grouped, rows 2, 3 cannot.
    bool canGroup(std::initializer_list<size_t> rows)
    {
        // The Selection is a temporary that lives to the end of the whole expression, so its list
        // is there for as long as the export runs.
        return yx_canGroupItemsByBracket(layout.get(), Selection(layout, rows).get());
    }
    // A bracket can be named by its opening or its closing row; a row that is neither gives false.
    bool canUngroup(std::initializer_list<size_t> rows)
    {
        return yx_canUngroupItemsByBracket(layout.get(), Selection(layout, rows).get());
    }
    // The steps leave the index at its default of -1. The chosen rows need not be neighbours in a
    // condition list: rows 0 and 2 of "x y z" become "( x/1 z/1 ) y".
    void group(std::initializer_list<size_t> rows, int32_t index = -1)
    {
        yx_groupItemsByBracket(layout.get(), engine, kind, &sender, index, Selection(layout, rows).get());
    }
    void ungroup(std::initializer_list<size_t> rows)
    {
        yx_ungroupItemsByBracket(layout.get(), engine, kind, &sender, Selection(layout, rows).get());
    }
    // The component goes to the end of the list that the row at the index belongs to, not to the
    // index. With "a J0 ( x/1 )", index 3 is x, so y lands behind x inside the bracket; index 0
    // would put it behind the bracket. A column list has one level, so there the index makes no
    // difference. The new rows come back in a list for the caller to take, or null on a refusal.
    YXPointerList* add(AbstractQueryComponent* component, int32_t index)
    {
        return yx_addItem(layout.get(), engine, kind, &sender, component, index);
    }
    // Places the component before the row at the index, or at the end for -1; on a placeholder it
    // takes the placeholder's place. As with add, a refusal returns null and leaves the component
    // with the caller.
    YXPointerList* insert(AbstractQueryComponent* component, int32_t index)
    {
        return yx_insertItem(layout.get(), engine, kind, &sender, component, index);
    }
    // Takes the row itself and not an index, so that a step can also hand over null or a row of
    // another layout.
    void remove(YXComponentsListLayoutItem* item) { yx_removeItem(layout.get(), engine, kind, &sender, item); }
    // The indexes are turned into rows before the export starts, so they all count in the list as
    // it was: rows 0 and 1 of "a c" empty it, with no shift after the first removal.
    void removeAll(std::initializer_list<size_t> rows)
    {
        yx_removeItems(layout.get(), engine, kind, &sender, Selection(layout, rows).get());
    }
    // With deleteOld the replaced component is deleted by the library; without it the component
    // passes to the caller, who has to delete it. After a refusal the new component is still the
    // caller's.
    void replace(size_t i, AbstractQueryComponent* component, bool deleteOld)
    {
        yx_replaceItemComponent(layout.get(), engine, kind, &sender, row(i), component, deleteOld);
    }
    // The index is the place in the list where the row ends up: row 2 of "b c a" moved to 0 gives
    // "a b c". A bracket moves as a whole, and a target between its own two rows changes nothing.
    void move(size_t i, size_t index) { yx_moveItem(layout.get(), engine, kind, &sender, row(i), index); }
    // One step passes a whole neighbour, not a single row. In "x ( y/1 z/1 ) w" moving row 4, the
    // closing row, up carries the four bracket rows above x. At either end of the list the rows
    // stay, yet the notification is posted.
    void up(size_t i) { yx_moveItemUp(layout.get(), engine, kind, &sender, row(i)); }
    void down(size_t i) { yx_moveItemDown(layout.get(), engine, kind, &sender, row(i)); }

    YXEngine_WIN* engine;
    HostLayout layout;
    // Stays -1 until bind sets it; the runner reads it after each step to build the expected
    // notification.
    int32_t kind = -1;
    // Its value is not used: the address identifies the sender, and the name registered for it
    // appears in the log.
    int sender = 0;
};

// The record of a row's component through the component exports.
int32_t connectorOf(AbstractQueryComponent* condition)
{
    // The cast does no conversion, so the component has to be a condition. For a bracket, pass the
    // component of its opening row; the closing row has none.
    YXSQLAbstractConditionComponentData record{};
    yx_getSQLAbstractConditionComponentData(as<SQLAbstractConditionComponent>(condition), &record);
    return record.connector;
}

// A single action on the Edit with everything that is to be seen afterwards. The defaults describe
// a plain edit: one notification and no message.
struct Step {
    const char* what;
    std::function<void(Edit&)> call;
    // One word for each row, in order: a name for a column, source or condition, J and the join's
    // type number for a join, "(" and ")" for a bracket's two rows, "_" for a placeholder. "/1"
    // marks a row one level down; level 0 has no mark. "a J5 ( b/1 J5/1 c/1 )" is therefore seven
    // rows, the brackets themselves at level 0.
    std::string after;        // the rows afterwards
    // True for several steps that leave the rows as they were, since an edit can post without a
    // change. False for the queries, a null or foreign row, a new binding and the refusals that
    // give a message.
    bool posted = true;       // one element-modified notification, from the host's sender, naming the clause
    // Empty stands for no message at all, not for a message without text.
    std::string message = ""; // the one message expected
};

// The steps share one engine and one layout, and each starts from the rows the step before it
// left. Adding, dropping or reordering a step shifts the row indexes of those after it.
struct ExportCase {
    const char* name;
    const char* sql;
    Clause clause;
    std::string rows; // the rows once bound
    std::vector<Step> steps;
};

// Builds the full text the host is shown. The code belongs to the export that was called and the
// text to the failure inside it, so one text can come with different codes: kNoSource is expected
// with one code from insert and another from add.
std::string coded(const char* code, const std::string& text)
{
    return std::string("Unknown Internal Error (") + code + ").\n\n" + text + "\n";
}

// Both texts start with insertItem even when add was called; the code in front tells the two
// exports apart. Which of them is given depends on the bound list, sources here and conditions
// below.
const char* const kNoSource = "insertItem: The component is no table, subquery, expression or bracket source";
const char* const kNoCondition = "insertItem: The component is no comparison, value or bracketed condition";

// Each entry is a script run by the first test. Row indexes count every row of the text, joins,
// brackets and placeholders included: in "y J1 a J0 x" the source x is row 4.
const ExportCase kCases[] = {
    {"select list: a column added at any index is the last row, handed over in a new list",
     "SELECT a, b FROM t", Clause::Select, "a b",
     {{"add at 0",
       [](Edit& e) {
           // The ASSERT leaves just this lambda when it fails; the runner still compares the rows,
           // the log and the messages of the step.
           auto made = takeRows(e.add(newColumn("c"), 0));
           ASSERT_EQ(made.size(), 1u);
           EXPECT_EQ(made[0], e.row(2));
       },
       "a b c"},
      {"insert at 1",
       [](Edit& e) {
           // Index 1 was b, so x goes in front of it and b moves to row 2.
           auto made = takeRows(e.insert(newColumn("x"), 1));
           ASSERT_EQ(made.size(), 1u);
           EXPECT_EQ(made[0], e.row(1));
       },
       "a x b c"}}},
    {"select list: one step down and up, and at either end", "SELECT a, b, c FROM t", Clause::Select, "a b c",
     {{"row 0 down", [](Edit& e) { e.down(0); }, "b a c"},
      {"row 2 up", [](Edit& e) { e.up(2); }, "b c a"},
      {"row 0 up stays, yet posts", [](Edit& e) { e.up(0); }, "b c a"},
      {"the last row down stays last", [](Edit& e) { e.down(2); }, "b c a"},
      {"row 2 to index 0", [](Edit& e) { e.move(2, 0); }, "a b c"}}},
    {"select list: removal, and what is no row of the layout", "SELECT a, b, c FROM t", Clause::Select, "a b c",
     {{"a null item", [](Edit& e) { e.remove(nullptr); }, "a b c", false},
      {"a row of another layout",
       [](Edit& e) {
           // A second layout over the same select list: its row 0 shows the same column a, but it
           // is another row object. Removal goes by the row and not by its component, so this
           // changes and posts nothing.
           HostLayout other;
           yx_setListLayoutSelectColumns(other.get(), yx_selectColumnExprOfTopLevelQueryComponent(e.engine));
           e.remove(other.row(0));
       },
       "a b c", false},
      {"a null item moves nowhere",
       [](Edit& e) { yx_moveItemDown(e.layout.get(), e.engine, e.kind, &e.sender, nullptr); }, "a b c", false},
      {"row 1", [](Edit& e) { e.remove(e.row(1)); }, "a c"},
      {"rows 0 and 1", [](Edit& e) { e.removeAll({0, 1}); }, "_"}}},
    {"select list: replace, and brackets that a column list does not have", "SELECT a, b FROM t", Clause::Select,
     "a b",
     {{"row 0 replaced", [](Edit& e) { e.replace(0, newColumn("x"), true); }, "x b"},
      {"no grouping", [](Edit& e) { EXPECT_FALSE(e.canGroup({0, 1})); }, "x b", false},
      {"grouping changes nothing, yet posts", [](Edit& e) { e.group({0, 1}); }, "x b"},
      {"so does ungrouping", [](Edit& e) { e.ungroup({0}); }, "x b"}}},
    {"GROUP BY and ORDER BY", "SELECT a, b FROM t GROUP BY a, b ORDER BY b", Clause::GroupBy, "a b",
     {{"inserted at the front", [](Edit& e) { takeRows(e.insert(newColumn("c"), 0)); }, "c a b"},
      {"ORDER BY bound", [](Edit& e) { e.bind(Clause::OrderBy); }, "b", false},
      {"added", [](Edit& e) { takeRows(e.add(newColumn("a"), 0)); }, "b a"}}},

    {"FROM: sources inserted at the end, the front and the middle", "SELECT * FROM a", Clause::From, "a",
     {{"x at the end",
       [](Edit& e) {
           // A source behind another needs a join between them, so two rows are made, in list
           // order: the join at row 1, then x at row 2.
           auto made = takeRows(e.insert(newTable("x"), -1));
           ASSERT_EQ(made.size(), 2u);
           EXPECT_EQ(made[0], e.row(1));
       },
       "a J0 x"},
      {"y at the front: a comma join", [](Edit& e) { EXPECT_EQ(takeRows(e.insert(newTable("y"), 0)).size(), 2u); },
       "y J1 a J0 x"},
      {"z before x, with a new join in front of it",
       [](Edit& e) {
           // Index 4 is x. The new join takes row 3 and z row 4, while the join that stood before
           // x is pushed to row 5 and now links z with x.
           auto made = takeRows(e.insert(newTable("z"), 4));
           ASSERT_EQ(made.size(), 2u);
           EXPECT_EQ(made[0], e.row(3));
           EXPECT_EQ(made[1], e.row(4));
       },
       "y J1 a J0 z J0 x"},
      {"w added at the end of the list", [](Edit& e) { takeRows(e.add(newTable("w"), 0)); },
       "y J1 a J0 z J0 x J0 w"}}},
    {"FROM: removals in the middle and at either end", "SELECT * FROM a CROSS JOIN b CROSS JOIN c CROSS JOIN d",
     Clause::From, "a J5 b J5 c J5 d",
     {{"b, with the join before it", [](Edit& e) { e.remove(e.row(2)); }, "a J5 c J5 d"},
      {"a, with the join after it", [](Edit& e) { e.remove(e.row(0)); }, "c J5 d"},
      {"a join row: the source after it", [](Edit& e) { e.remove(e.row(1)); }, "c"},
      {"the only source", [](Edit& e) { e.remove(e.row(0)); }, "_"}}},
    {"FROM: a run put into brackets and taken out again", "SELECT * FROM a CROSS JOIN b CROSS JOIN c", Clause::From,
     "a J5 b J5 c",
     {{"can group b to c", [](Edit& e) { EXPECT_TRUE(e.canGroup({2, 3, 4})); }, "a J5 b J5 c", false},
      {"not a join row", [](Edit& e) { EXPECT_FALSE(e.canGroup({1})); }, "a J5 b J5 c", false},
      {"not ending with a join", [](Edit& e) { EXPECT_FALSE(e.canGroup({2, 3})); }, "a J5 b J5 c", false},
      {"not a plain row", [](Edit& e) { EXPECT_FALSE(e.canUngroup({0})); }, "a J5 b J5 c", false},
      {"grouped", [](Edit& e) { e.group({2, 3, 4}); }, "a J5 ( b/1 J5/1 c/1 )"},
      {"can ungroup by the closing row", [](Edit& e) { EXPECT_TRUE(e.canUngroup({6})); }, "a J5 ( b/1 J5/1 c/1 )",
       false},
      {"ungrouped", [](Edit& e) { e.ungroup({2}); }, "a J5 b J5 c"},
      {"an invalid grouping changes nothing, yet posts", [](Edit& e) { e.group({1}); }, "a J5 b J5 c"}}},
    {"FROM: a bracket source inserted and then filled; rows that do not move", "SELECT * FROM a", Clause::From, "a",
     {{"the bracket",
       [](Edit& e) {
           // Four rows for one component: the join, the opening row, a placeholder for the empty
           // inside and the closing row. The closing row's opening field points back to the second
           // of them.
           auto made = takeRows(e.insert(newBracketSource(), -1));
           ASSERT_EQ(made.size(), 4u);
           EXPECT_TRUE(rowData(made[2]).placeholder);
           EXPECT_EQ(rowData(made[3]).opening, made[1]);
       },
       "a J0 ( _/1 )"},
      {"x on its placeholder", [](Edit& e) { takeRows(e.insert(newTable("x"), 3)); }, "a J0 ( x/1 )"},
      {"y added inside it", [](Edit& e) { takeRows(e.add(newTable("y"), 3)); }, "a J0 ( x/1 J0/1 y/1 )"},
      {"a FROM row moved: nothing, yet posts", [](Edit& e) { e.down(0); }, "a J0 ( x/1 J0/1 y/1 )"}}},
    {"FROM: replaced, and refused with the export's code", "SELECT * FROM a CROSS JOIN b", Clause::From, "a J5 b",
     {{"a source", [](Edit& e) { e.replace(2, newTable("x"), true); }, "a J5 x"},
      {"a join", [](Edit& e) { e.replace(1, newJoin(2), true); }, "a J2 x"},
      {"a join for a source",
       [](Edit& e) {
           // Kept in a variable because the replacement is refused: a join cannot stand where a
           // source is. The layout has not taken it, so it has to be deleted here.
           AbstractQueryComponent* join = newJoin(2);
           e.replace(0, join, true);
           yx_deleteSQLJoinSourceNodeComponent(as<SQLJoinSourceNodeComponent>(join)); // still the host's
       },
       "a J2 x", false,
       coded("YX66516543", "replaceItemComponent: A source, a join and a bracket cannot take each other's place")},
      {"a condition inserted",
       [](Edit& e) {
           // The null result shows that the condition was not taken, so deleting it here is the
           // test's task.
           AbstractQueryComponent* condition = newComparison("k");
           EXPECT_EQ(e.insert(condition, -1), nullptr);
           yx_deleteSQLCompareConditionComponent(as<SQLCompareConditionComponent>(condition));
       },
       "a J2 x", false, coded("YX85251836", kNoSource)},
      {"nothing added", [](Edit& e) { EXPECT_EQ(e.add(nullptr, 0), nullptr); }, "a J2 x", false,
       coded("YX82679189", kNoSource)}}},

    {"WHERE: removal, insertion and addition", "SELECT * FROM t WHERE x = 1 AND y = 2 AND z = 3", Clause::Where,
     "x y z",
     {{"y", [](Edit& e) { e.remove(e.row(1)); }, "x z"},
      {"w at the front", [](Edit& e) { EXPECT_EQ(takeRows(e.insert(newComparison("w"), 0)).size(), 1u); }, "w x z"},
      {"v at the end", [](Edit& e) { takeRows(e.add(newComparison("v"), 0)); }, "w x z v"},
      {"row 0 one step down", [](Edit& e) { e.down(0); }, "x w z v"},
      {"row 3 one step up", [](Edit& e) { e.up(3); }, "x w v z"}}},
    {"WHERE: a bracket moved up and down by one step", "SELECT * FROM t WHERE x = 1 AND (y = 2 OR z = 3) AND w = 4",
     Clause::Where, "x ( y/1 z/1 ) w",
     {{"by its closing row, above x", [](Edit& e) { e.up(4); }, "( y/1 z/1 ) x w"},
      {"by its opening row, below x", [](Edit& e) { e.down(0); }, "x ( y/1 z/1 ) w"},
      {"to a place inside itself: nothing, yet posts", [](Edit& e) { e.move(1, 3); }, "x ( y/1 z/1 ) w"}}},
    {"WHERE: two rows grouped with a connective, and ungrouped", "SELECT * FROM t WHERE x = 1 AND y = 2 OR z = 3",
     Clause::Where, "x y z",
     {{"can group x and z", [](Edit& e) { EXPECT_TRUE(e.canGroup({0, 2})); }, "x y z", false},
      {"grouped",
       [](Edit& e) {
           // z is pulled up to x and the bracket stands where x was. Row 0 is its opening row,
           // which carries the bracket component and so the connective that joins it to the list.
           e.group({0, 2});
           EXPECT_EQ(connectorOf(rowData(e.row(0)).component), 1); // AND
       },
       "( x/1 z/1 ) y"},
      {"a plain row cannot be ungrouped", [](Edit& e) { EXPECT_FALSE(e.canUngroup({1})); }, "( x/1 z/1 ) y", false},
      {"ungrouping it is refused", [](Edit& e) { e.ungroup({4}); }, "( x/1 z/1 ) y", false,
       coded("YX45324084", "invalid vector subscript")},
      {"ungrouped", [](Edit& e) { e.ungroup({0}); }, "x z y"}}},
    {"WHERE: replaced with and without deleting, and refused", "SELECT * FROM t WHERE x = 1 AND y = 2 AND z = 3",
     Clause::Where, "x y z",
     {{"y deleted",
       [](Edit& e) {
           // The id is read before the replacement, because afterwards the component is gone and
           // its pointer can no longer be used; isLive asks by id.
           const int32_t id = yx_getComponentId(rowData(e.row(1)).component);
           e.replace(1, newComparison("v"), true);
           EXPECT_FALSE(YXTest::isLive(id));
       },
       "x v z"},
      {"x kept, the host's",
       [](Edit& e) {
           // The pointer is saved while x still has a row, since the replacement takes it out of
           // the layout. With deleteOld false x survives and is deleted below. The new bracket is
           // empty, hence the placeholder between its two rows.
           AbstractQueryComponent* x = rowData(e.row(0)).component;
           e.replace(0, newBracketedCondition(), false);
           EXPECT_TRUE(YXTest::isLive(yx_getComponentId(x)));
           yx_deleteSQLCompareConditionComponent(as<SQLCompareConditionComponent>(x));
       },
       "( _/1 ) v z"},
      {"a table inserted",
       [](Edit& e) {
           // A table has no place among conditions: null comes back, the message names the
           // accepted kinds, and the table is deleted by the test.
           AbstractQueryComponent* table = newTable("t");
           EXPECT_EQ(e.insert(table, 0), nullptr);
           yx_deleteSQLIdentifierSourceComponent(as<SQLIdentifierSourceComponent>(table));
       },
       "( _/1 ) v z", false, coded("YX85251836", kNoCondition)}}},
    {"HAVING", "SELECT a FROM t GROUP BY a HAVING a > 0 AND b < 9", Clause::Having, "a b",
     {{"a removed", [](Edit& e) { e.removeAll({0}); }, "b"},
      {"c added", [](Edit& e) { takeRows(e.add(newComparison("c"), 0)); }, "b c"}}},
    {"ON, and a layout bound again", "SELECT * FROM t JOIN u ON t.x = u.x AND t.y = u.y WHERE t.z = 1", Clause::Where,
     "z",
     {{"bound to the ON chain: only its rows", [](Edit& e) { e.bind(Clause::On); }, "x y", false},
      {"z added", [](Edit& e) { takeRows(e.add(newComparison("z"), 0)); }, "x y z"},
      {"x and y grouped", [](Edit& e) { e.group({0, 1}); }, "( x/1 y/1 ) z"}}},
};

class ListLayoutExports : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
    // The Edit constructor registers a name for its sender on every run; the names are dropped
    // here so that they do not carry over into the next test.
    void TearDown() override { YXTest::forgetNames(); }
};

// Runs every script on an engine of its own and compares four things after each step: the rows,
// the notifications, the messages and, through the step's own checks, the results of the call.
TEST_F(ListLayoutExports, EditsLeaveTheirRowsPostTheirNotificationAndReportRefusals)
{
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Declared before the Edit, so that it is destroyed after the engine that writes to it.
        YXTest::EngineLog log;
        Edit edit(log);
        edit.parse(c.sql);
        edit.bind(c.clause);
        EXPECT_EQ(edit.layout.text(), c.rows);
        // Throws away what parsing and binding logged, so that the first step sees its own
        // notifications alone.
        log.take();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.what);
            TestHost::instance().clearRecords();
            step.call(edit);
            EXPECT_EQ(edit.layout.text(), step.after);
            // Built after the call, because a step may bind another clause and change the kind.
            // Whole lists are compared below, so a second notification fails the step just as a
            // missing one does.
            const std::string modified = "modified host {" + std::to_string(edit.kind) + "} 0";
            EXPECT_EQ(log.take(), step.posted ? std::vector<std::string>{modified} : std::vector<std::string>{});
            EXPECT_EQ(messages(), step.message.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{step.message});
        }
        // The edited statement must still be one that can be written as SQL, even with an emptied
        // list or a placeholder left in it.
        EXPECT_NE(YXTest::take(yx_stringifyRootTopLevelQueryComponent(edit.engine)), "");
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ListLayoutExports, TheRowRecordCarriesEveryFieldOfTheRow)
{
    YXTest::EngineLog log;
    Edit edit(log);
    edit.parse("SELECT * FROM a CROSS JOIN (b CROSS JOIN c)");
    edit.bind(Clause::From);
    ASSERT_EQ(edit.layout.text(), "a J5 ( b/1 J5/1 c/1 )");
    struct Expected {
        // The rows below hold 3 for a table, 4 for a join and 6 for a bracket. The closing row has
        // no component, so the test puts -2 in the place of a kind.
        int32_t kind; // of the component, -2 for none
        int32_t level;
        int opening; // the row closed, -1 none
        bool placeholder;
        bool lastAtLevel;
    };
    // Rows 2 and 6 are the bracket's two ends. Nothing follows the bracket, yet its opening row is
    // not the last at level 0; the closing row is. Within the bracket that is c, row 5.
    const Expected expected[] = {{3, 0, -1, false, false}, {4, 0, -1, false, false}, {6, 0, -1, false, false},
                                 {3, 1, -1, false, false}, {4, 1, -1, false, false}, {3, 1, -1, false, true},
                                 {-2, 0, 2, false, true}};
    ASSERT_EQ(edit.layout.count(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        YXComponentsListLayoutItemData data{};
        // Zero is a right answer for five of the seven rows, so a level that the export failed to
        // write would go unnoticed; -7 matches none of them.
        data.level = -7;
        yx_getListLayoutItemData(edit.row(i), &data);
        EXPECT_EQ(data.component ? yx_getComponentKind(data.component) : -2, expected[i].kind);
        EXPECT_EQ(data.level, expected[i].level);
        // Compares pointers: the record has to give the very row that the layout hands out for
        // that index.
        EXPECT_EQ(data.opening, expected[i].opening < 0 ? nullptr : edit.row(size_t(expected[i].opening)));
        EXPECT_EQ(data.placeholder, expected[i].placeholder);
        EXPECT_EQ(data.lastAtLevel, expected[i].lastAtLevel);
    }
    EXPECT_TRUE(messages().empty());
}

// Binding and reading take no engine: a new select-list element is enough.
TEST_F(ListLayoutExports, AnEmptySelectListIsOnePlaceholderRowAndReadingPastItIsRefused)
{
    ELEMSQLSelectColumnExpr* element = yx_createELEMSQLSelectColumnExpr();
    HostLayout layout;
    yx_setListLayoutSelectColumns(layout.get(), element);
    ASSERT_EQ(layout.count(), 1u);
    const YXComponentsListLayoutItemData data = rowData(layout.row(0));
    EXPECT_EQ(data.component, nullptr);
    EXPECT_EQ(data.level, 0);
    EXPECT_EQ(data.opening, nullptr);
    EXPECT_TRUE(data.placeholder);
    EXPECT_TRUE(data.lastAtLevel);
    EXPECT_TRUE(messages().empty());

    // The count is 1, so index 1 is the first one past the end. On a bound layout this gives null
    // and a message.
    EXPECT_EQ(layout.row(1), nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{coded("YX88856508", "invalid vector subscript")});
    yx_deleteELEMSQLSelectColumnExpr(element);
}

// Each setup is handed an element of a class it does not take. The cast changes just the pointer's
// type, so it is the library that has to notice. The messages are compared in the order of the
// calls, one code for each setup.
TEST_F(ListLayoutExports, ASetupRefusesAnElementOfAnotherClassAndKeepsItsBinding)
{
    YXTest::EngineLog log;
    Edit edit(log);
    edit.parse("SELECT a FROM t JOIN u ON t.x = u.x WHERE t.y = 1");
    edit.bind(Clause::Where);
    auto* where = yx_whereExprOfTopLevelQueryComponent(edit.engine);
    yx_setListLayoutSources(edit.layout.get(), as<ELEMSQLSourceExpr>(where));
    yx_setListLayoutSelectColumns(edit.layout.get(), as<ELEMSQLSelectColumnExpr>(where));
    yx_setListLayoutColumns(edit.layout.get(), as<ELEMSQLColumnExpr>(where));
    // The WHERE element would be accepted here, so the FROM element is passed instead.
    yx_setListLayoutConditions(edit.layout.get(), as<ELEMSQLConditionExpr>(yx_sourceExprOfTopLevelQueryComponent(edit.engine)));
    YXSQLJoinSourceNodeComponentData join{};
    yx_getSQLJoinSourceNodeComponentData(edit.firstJoin(), &join);
    // A join's first condition in place of the join.
    yx_setListLayoutJoinConditions(edit.layout.get(), as<SQLJoinSourceNodeComponent>(join.condition));
    EXPECT_EQ(messages(), (std::vector<std::string>{coded("YX49834572", "ELEMSQLSourceExpr expected"),
                                                    coded("YX62502745", "ELEMSQLSelectColumnExpr expected"),
                                                    coded("YX41471716", "ELEMSQLColumnExpr expected"),
                                                    coded("YX75624105", "ELEMSQLConditionExpr expected"),
                                                    coded("YX99637820", "SQLJoinSourceNodeComponent expected")}));
    // The row of the WHERE clause bound at the start is still there after five refusals.
    EXPECT_EQ(edit.layout.text(), "y");
}

// Deleting a layout frees its rows and no component: the clause is written
// as it was.
TEST_F(ListLayoutExports, DeletingALayoutLeavesItsClause)
{
    YXTest::EngineLog log;
    Edit edit(log);
    edit.parse("SELECT a FROM t WHERE x = 1 AND y = 2");
    const std::string before = YXTest::take(yx_stringifyRootTopLevelQueryComponent(edit.engine));
    {
        // The block ends the layout's life before the statement is written again.
        HostLayout layout;
        yx_setListLayoutConditions(layout.get(), yx_whereExprOfTopLevelQueryComponent(edit.engine));
        EXPECT_EQ(layout.text(), "x y");
    }
    EXPECT_EQ(YXTest::take(yx_stringifyRootTopLevelQueryComponent(edit.engine)), before);
    EXPECT_TRUE(messages().empty());
}

// Every edit export, given a null engine on a bound layout or an engine on a
// layout bound to nothing: its empty result, nothing changed, nothing posted,
// no message, and the component given stays the host's.
TEST_F(ListLayoutExports, ANullEngineOrAnUnboundLayoutTouchesNothing)
{
    using Call = std::function<bool(YXComponentsListLayout*, YXEngine_WIN*, YXComponentsListLayoutItem*,
                                    const YXPointerList*, AbstractQueryComponent*)>;
    // Each answers whether it gave the empty result.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"group", [](auto l, auto e, auto, auto s, auto) { return yx_groupItemsByBracket(l, e, 2, nullptr, -1, s), true; }},
        {"ungroup", [](auto l, auto e, auto, auto s, auto) { return yx_ungroupItemsByBracket(l, e, 2, nullptr, s), true; }},
        {"add", [](auto l, auto e, auto, auto, auto c) { return yx_addItem(l, e, 2, nullptr, c, 0) == nullptr; }},
        {"insert", [](auto l, auto e, auto, auto, auto c) { return yx_insertItem(l, e, 2, nullptr, c, 0) == nullptr; }},
        {"remove", [](auto l, auto e, auto r, auto, auto) { return yx_removeItem(l, e, 2, nullptr, r), true; }},
        {"remove several", [](auto l, auto e, auto, auto s, auto) { return yx_removeItems(l, e, 2, nullptr, s), true; }},
        {"replace", [](auto l, auto e, auto r, auto, auto c) {
             // The export returns nothing, so the comma operator supplies the true; that nothing
             // was replaced is checked in the loop. Deletion is asked for here, so a call that
             // went through would also destroy the component of row 1.
             return yx_replaceItemComponent(l, e, 2, nullptr, r, c, true), true;
         }},
        {"move", [](auto l, auto e, auto r, auto, auto) { return yx_moveItem(l, e, 2, nullptr, r, 0), true; }},
        {"move up", [](auto l, auto e, auto r, auto, auto) { return yx_moveItemUp(l, e, 2, nullptr, r), true; }},
        {"move down", [](auto l, auto e, auto r, auto, auto) { return yx_moveItemDown(l, e, 2, nullptr, r), true; }},
    };
    YXTest::EngineLog log;
    Edit edit(log);
    edit.parse("SELECT a FROM t WHERE x = 1 AND y = 2");
    edit.bind(Clause::Where);
    HostLayout unbound;
    // One component serves all the calls, which works because none of them takes it; it is deleted
    // at the end.
    AbstractQueryComponent* condition = newComparison("z");
    const std::string sql = YXTest::take(yx_stringifyRootTopLevelQueryComponent(edit.engine));
    log.take();
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // The rows come from the bound layout and are valid there, so in the first call the null
        // engine is the one thing wrong. The second call gives the same rows to the layout that
        // has no binding.
        Selection rows(edit.layout, {1});
        EXPECT_TRUE(call(edit.layout.get(), nullptr, edit.row(1), rows.get(), condition)) << "null engine";
        EXPECT_TRUE(call(unbound.get(), edit.engine, edit.row(1), rows.get(), condition)) << "unbound layout";
        EXPECT_EQ(edit.layout.text(), "x y");
        EXPECT_EQ(YXTest::take(yx_stringifyRootTopLevelQueryComponent(edit.engine)), sql);
        EXPECT_TRUE(log.take().empty());
        EXPECT_TRUE(messages().empty());
    }
    Selection rows(edit.layout, {0});
    EXPECT_FALSE(yx_canGroupItemsByBracket(unbound.get(), rows.get()));
    EXPECT_FALSE(yx_canUngroupItemsByBracket(unbound.get(), rows.get()));
    EXPECT_EQ(yx_getListLayoutItemCount(unbound.get()), 0u);
    // Unlike reading past the end of a bound layout, this gives null without a message.
    EXPECT_EQ(yx_getListLayoutItem(unbound.get(), 0), nullptr);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(YXTest::isLive(yx_getComponentId(condition)));
    yx_deleteSQLCompareConditionComponent(as<SQLCompareConditionComponent>(condition));
}

} // namespace
