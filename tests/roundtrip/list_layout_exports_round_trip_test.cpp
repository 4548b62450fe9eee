// Every kind of row edit of the FROM, WHERE, HAVING and ON lists made
// through the exported functions, as a host makes it, followed by the round
// trip of the C++ edits: the statement written with the stringifier exports
// for SQLite and for PostgreSQL is accepted by that engine and, parsed back
// with the parse export, equal to the edited statement.
//
// Equality is judged by the structural comparison of the round-trip tests,
// which reads the two statements that libyx.so made as the model's own
// classes; everything else goes through the exports.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/quoting.h"
#include "host/test_host.h"
#include "roundtrip/edit_round_trip.h"
#include "roundtrip/model_compare.h"
#include "support/component_host.h"
#include "support/engine_host.h"
#include "support/list_layout_host.h"

using YXTest::HostLayout;
using YXTest::newBracketSource;
using YXTest::newJoin;
using YXTest::rowData;
using YXTest::Selection;
using YXTest::setJoinType;
using YXTest::takeRows;
using YXTest::as;
using YXTest::TestHost;

namespace {

// These select the list to an edit export; edits of an ON list pass kFrom as well, because the
// join that holds the conditions belongs to the FROM clause.
constexpr int32_t kFrom = 1;
constexpr int32_t kWhere = 2;
constexpr int32_t kHaving = 4;
constexpr uint32_t kPostgreSQL = 2;

// Reads the FROM tree of the statement and returns its tables in tree order. The order matters:
// condition() and rebind() pair the tables of two statements by their index. The pointer list is
// only a carrier and is deleted here, while the tables stay in the statement.
std::vector<void*> tablesOf(SQLSelectStmtComponent* statement)
{
    YXSQLSelectStmtComponentData parts{};
    yx_getSQLSelectStmtComponentData(statement, &parts);
    YXELEMSQLSourceExprData from{};
    yx_getELEMSQLSourceExprData(parts.sourceExpr, &from);
    YXPointerList* list = yx_collectSourceTreeIdentifierSources(from.root);
    std::vector<void*> tables = YXTest::itemsOf(list);
    yx_deletePointerList(list);
    return tables;
}

// Fields of the chain that name a table of `from` name the table at the
// same place in `to`.
void rebind(AbstractQueryComponent* c, const std::vector<void*>& from, const std::vector<void*>& to)
{
    // Handles one side of a comparison. The operand is either a field itself or a condition value
    // that holds a list of columns, so both are first brought to one vector.
    auto field = [&](AbstractQueryComponent* operand) {
        std::vector<void*> columns{operand};
        if (yx_getComponentKind(operand) == YXComponentKindSQLConditionValueComponent) {
            YXSQLConditionValueComponentData values{};
            yx_getSQLConditionValueComponentData(as<SQLConditionValueComponent>(operand), &values);
            columns = YXTest::itemsOf(values.values);
        }
        for (void* c : columns) {
            auto* column = static_cast<SQLFieldColumnComponent*>(c);
            // Literals such as the 1 in "a.k = 1" are skipped here, as only a field has a source
            // to change.
            if (yx_getComponentKind(as<AbstractQueryComponent>(column)) != YXComponentKindSQLFieldColumnComponent)
                continue;
            YXSQLFieldColumnComponentData record{};
            yx_getSQLFieldColumnComponentData(column, &record);
            // Tables are matched by pointer, not by name. With from = {a', b'} and to = {a, b}, a
            // field whose source is b' gets b; a source outside `from` stays as it is.
            for (size_t i = 0; i < from.size(); ++i)
                if (from[i] == record.source)
                    record.source = static_cast<SQLAbstractSourceComponent*>(to[i]);
            // The record is a copy of the field's data, so the new source takes effect only once
            // it is written back.
            yx_setSQLFieldColumnComponentData(column, &record);
        }
    };
    // Walks the chain through `next` and goes down into brackets by recursion; a null chain ends
    // at once. Comparisons and brackets are the kinds handled, which covers the condition texts in
    // kCases.
    while (c) {
        if (yx_getComponentKind(c) == YXComponentKindSQLCompareConditionComponent) {
            YXSQLCompareConditionComponentData record{};
            yx_getSQLCompareConditionComponentData(as<SQLCompareConditionComponent>(c), &record);
            field(record.left);
            field(record.right);
        } else if (yx_getComponentKind(c) == YXComponentKindSQLBracketedConditionComponent) {
            YXSQLBracketedConditionComponentData record{};
            yx_getSQLBracketedConditionComponentData(as<SQLBracketedConditionComponent>(c), &record);
            rebind(as<AbstractQueryComponent>(record.inner), from, to);
        }
        // The link to the next condition is read through the record of the common base, so this
        // step works for each kind of condition in the chain.
        YXSQLAbstractConditionComponentData record{};
        yx_getSQLAbstractConditionComponentData(as<SQLAbstractConditionComponent>(c), &record);
        c = as<AbstractQueryComponent>(record.next);
    }
}

// An engine's statement, a layout that each edit binds afresh to one of its
// lists, and the components a host makes for its edits.
class Edits {
public:
    explicit Edits(const char* sql) : engine(yx_createEngine(&log))
    {
        // The parse call below is given neither dialect nor schema, so the engine has to know both
        // before it runs.
        yx_setDatabaseServer(engine, kPostgreSQL, 0);
        yx_setCurrentSchema(engine, "public");
        yx_registerIdentifierCandidateChildrenUpdater(engine, nullptr, false, nullptr);
        YXTest::setLoggingHandlers(engine);
        yx_parseQuery(engine, nullptr, sql, nullptr);
        // The engine keeps the statement; this pointer is borrowed. Edits change that statement in
        // place, so the same pointer serves for the comparison at the end of the test.
        statement = as<SQLSelectStmtComponent>(yx_getCurrentLayerComponent(engine));
    }
    ~Edits() { YXTest::destroyEngine(engine); }
    Edits(const Edits&) = delete;
    Edits& operator=(const Edits&) = delete;

    YXComponentsListLayout* from()
    {
        // There is one layout for all lists, and each binding replaces the one before. row()
        // therefore counts in the list that was bound last, and the test's final look at the rows
        // sees that list too.
        yx_setListLayoutSources(layout.get(), yx_sourceExprOfTopLevelQueryComponent(engine));
        return layout.get();
    }
    YXComponentsListLayout* where()
    {
        yx_setListLayoutConditions(layout.get(), yx_whereExprOfTopLevelQueryComponent(engine));
        return layout.get();
    }
    YXComponentsListLayout* having()
    {
        yx_setListLayoutConditions(layout.get(), yx_havingExprOfTopLevelQueryComponent(engine));
        return layout.get();
    }
    YXComponentsListLayout* on(AbstractQueryComponent* join)
    {
        // A join that has just been inserted can be bound as well: its list starts without
        // conditions, and an insert at -1 supplies the first.
        yx_setListLayoutJoinConditions(layout.get(), as<SQLJoinSourceNodeComponent>(join));
        return layout.get();
    }
    YXComponentsListLayoutItem* row(size_t i) const { return layout.row(i); }
    AbstractQueryComponent* component(size_t i) const { return rowData(row(i)).component; }

    // A table of the current schema, as the parse makes one.
    static AbstractQueryComponent* table(const char* name) { return YXTest::newTable(name, "public"); }

    // A condition read from `text` whose fields name this statement's tables.
    AbstractQueryComponent* condition(const std::string& text)
    {
        // The tables are collected at the time of the call, so a condition can name a table that
        // an earlier edit brought in, such as x, but not one that is still to be inserted.
        const std::vector<void*> tables = tablesOf(statement);
        std::string list;
        for (void* t : tables) {
            YXSQLIdentifierSourceComponentData record{};
            yx_getSQLIdentifierSourceComponentData(static_cast<SQLIdentifierSourceComponent*>(t), &record);
            list += (list.empty() ? "" : ", ") + std::string(record.objectName);
        }
        SQLSelectStmtComponent* helper = yx_createSQLSelectStmtComponent();
        // The helper's FROM repeats the statement's tables in the same order. For tables a, x and
        // b the text "x.k = b.k" is parsed as "SELECT * FROM a, x, b WHERE x.k = b.k", so index i
        // means the same table in both statements.
        const std::string sql = "SELECT * FROM " + list + " WHERE " + text;
        char* error = nullptr;
        EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(as<AbstractTopLevelQueryComponent>(helper), sql.c_str(),
                                                       kPostgreSQL, "public", nullptr, &error));
        EXPECT_EQ(YXTest::take(error), "") << sql;
        YXSQLSelectStmtComponentData parts{};
        yx_getSQLSelectStmtComponentData(helper, &parts);
        YXELEMSQLConditionExprData where{};
        yx_getELEMSQLConditionExprData(parts.whereExpr, &where);
        AbstractQueryComponent* first = as<AbstractQueryComponent>(where.first);
        // Takes the chain out of the helper, so that deleting the helper leaves the conditions to
        // the caller.
        const YXELEMSQLConditionExprData none{nullptr};
        yx_setELEMSQLConditionExprData(parts.whereExpr, &none);
        // This has to come before the helper is deleted: the fields still point to the helper's
        // tables, and tablesOf() needs its tree to find them.
        rebind(first, tablesOf(helper), tables);
        yx_deleteSQLSelectStmtComponent(helper);
        return first;
    }

    // A condition that follows another with `connector` ("AND" or "OR").
    AbstractQueryComponent* following(const std::string& connector, const std::string& text)
    {
        // The wanted condition is parsed behind a throw-away "1 = 1", so it comes out just as the
        // parser makes one that follows AND or OR. "AND" with "a.n = 3" gives the chain 1 = 1, a.n
        // = 3, and the second link is returned.
        AbstractQueryComponent* pair = condition("1 = 1 " + connector + " " + text);
        auto* first = as<SQLAbstractConditionComponent>(pair);
        YXSQLAbstractConditionComponentData record{};
        yx_getSQLAbstractConditionComponentData(first, &record);
        AbstractQueryComponent* second = as<AbstractQueryComponent>(record.next);
        // The link is cut before the first condition is deleted, so that the second one is no
        // longer reachable from it and survives.
        record.next = nullptr;
        yx_setSQLAbstractConditionComponentData(first, &record);
        yx_deleteSQLAbstractConditionComponent(first);
        return second;
    }

    // A join of the type with an ON condition.
    AbstractQueryComponent* join(int32_t type, AbstractQueryComponent* on)
    {
        AbstractQueryComponent* j = newJoin(type);
        YXSQLJoinSourceNodeComponentData record{};
        // The whole record is read first and only `condition` is changed, so writing it back keeps
        // the type that newJoin() set.
        yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(j), &record);
        record.condition = as<SQLAbstractConditionComponent>(on);
        yx_setSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(j), &record);
        return j;
    }

    // The engine is created with the address of this log, so the log must be declared before
    // `engine`, as members are initialised in order of declaration. It also outlives the engine,
    // which the destructor's body destroys before any member goes.
    YXTest::EngineLog log;
    YXEngine_WIN* engine;
    SQLSelectStmtComponent* statement = nullptr;
    HostLayout layout;
};

// One edit with what it must leave behind. In `rows`, J1, J2 and J5 stand for a join of that type
// number, parentheses for the rows of a bracket, and "/1" marks a row inside one bracket.
struct RoundTripCase {
    const char* name;
    const char* sql;
    std::function<void(Edits&)> edit;
    std::string from; // the FROM text written for PostgreSQL afterwards, when given
    std::string rows; // the rows of the list edited last, afterwards (see list_layout_host.h)
};

// Row numbers count sources and joins alike: in "a CROSS JOIN b CROSS JOIN c" a is 0, b is 2 and c
// is 4, with the joins at 1 and 3. A bracket adds an opening and a closing row. In a list of
// conditions each plain condition is one row.
const RoundTripCase kCases[] = {
    {"FROM: a source inserted at the end", "SELECT * FROM a CROSS JOIN b",
     [](Edits& e) {
         auto made = takeRows(yx_insertItem(e.from(), e.engine, kFrom, nullptr, Edits::table("x"), -1));
         // An insert into a filled list makes a join along with the source. A failed ASSERT leaves
         // only this lambda, before made[0] is read; the test body goes on with its own checks.
         ASSERT_EQ(made.size(), 2u);
         setJoinType(rowData(made[0]).component, 5);
     },
     "a\n\tCROSS JOIN\n\tb\n\tCROSS JOIN\n\tx", "a J5 b J5 x"},
    {"FROM: a source inserted at the front", "SELECT * FROM a, b",
     [](Edits& e) {
         auto made = takeRows(yx_insertItem(e.from(), e.engine, kFrom, nullptr, Edits::table("x"), 0));
         ASSERT_EQ(made.size(), 2u);
         // At the front the new source comes first and its join second, so the join is made[1]
         // here, where an insert further back has it in made[0].
         setJoinType(rowData(made[1]).component, 1); // made a comma join; the text as the parse keeps it
     },
     "x,\n\ta,\n\tb", "x J1 a J1 b"},
    {"FROM: a source inserted in the middle, joined with an ON condition", "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
     [](Edits& e) {
         // Row 4 is c, so x lands between b and c, and made[0] is the join between b and x. The ON
         // list is bound last, which is why the expected rows are just "k".
         auto made = takeRows(yx_insertItem(e.from(), e.engine, kFrom, nullptr, Edits::table("x"), 4));
         ASSERT_EQ(made.size(), 2u);
         AbstractQueryComponent* join = rowData(made[0]).component;
         setJoinType(join, 2);
         takeRows(yx_insertItem(e.on(join), e.engine, kFrom, nullptr, e.condition("x.k = b.k"), -1));
     },
     "", "k"},
    {"FROM: the middle source removed", "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
     [](Edits& e) {
         // The list is bound in a statement of its own, because row() reads the current binding
         // and the order in which a call's arguments are evaluated is unspecified.
         YXComponentsListLayout* from = e.from();
         yx_removeItem(from, e.engine, kFrom, nullptr, e.row(2));
     },
     "a\n\tCROSS JOIN\n\tc", "a J5 c"},
    {"FROM: the first and the last source removed", "SELECT * FROM a CROSS JOIN b CROSS JOIN c CROSS JOIN d",
     [](Edits& e) {
         YXComponentsListLayout* from = e.from();
         // Rows 0 and 6 are a and d. The joins at 1 and 5 go with them, which leaves b, the join
         // at 3 and c.
         yx_removeItems(from, e.engine, kFrom, nullptr, Selection(e.layout, {0, 6}).get());
     },
     "b\n\tCROSS JOIN\n\tc", "b J5 c"},
    {"FROM: a run put into brackets", "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
     [](Edits& e) {
         YXComponentsListLayout* from = e.from();
         yx_groupItemsByBracket(from, e.engine, kFrom, nullptr, -1, Selection(e.layout, {2, 3, 4}).get());
     },
     "", "a J5 ( b/1 J5/1 c/1 )"},
    {"FROM: a bracket taken away", "SELECT * FROM a CROSS JOIN (b CROSS JOIN c)",
     [](Edits& e) {
         YXComponentsListLayout* from = e.from();
         // Row 2 is the opening row of the bracket, after a at 0 and the join at 1; naming it is
         // enough to dissolve the whole bracket.
         yx_ungroupItemsByBracket(from, e.engine, kFrom, nullptr, Selection(e.layout, {2}).get());
     },
     "a\n\tCROSS JOIN\n\tb\n\tCROSS JOIN\n\tc", "a J5 b J5 c"},
    {"FROM: a source and a join replaced", "SELECT * FROM a CROSS JOIN b",
     [](Edits& e) {
         YXComponentsListLayout* from = e.from();
         // The source goes first: condition("a.k = x.k") looks up the statement's current tables,
         // so x must already have taken the place of b when the new join is built.
         yx_replaceItemComponent(from, e.engine, kFrom, nullptr, e.row(2), Edits::table("x"), true);
         yx_replaceItemComponent(from, e.engine, kFrom, nullptr, e.row(1), e.join(2, e.condition("a.k = x.k")),
                                 true);
     },
     "", "a J2 x"},
    {"FROM: a bracket inserted and then filled", "SELECT * FROM a CROSS JOIN b",
     [](Edits& e) {
         YXComponentsListLayout* from = e.from();
         // The four new rows start at 3 with the join and the opening row at 4, so index 5 is the
         // first place inside the bracket.
         auto made = takeRows(yx_insertItem(from, e.engine, kFrom, nullptr, newBracketSource(), -1));
         ASSERT_EQ(made.size(), 4u);
         setJoinType(rowData(made[0]).component, 5);
         takeRows(yx_insertItem(from, e.engine, kFrom, nullptr, Edits::table("x"), 5));
         // The index given to an add picks the list by one of its rows, and the new item goes to
         // that list's end. Row 5 lies in the bracket, so y follows x there and not the bracket
         // itself.
         made = takeRows(yx_addItem(from, e.engine, kFrom, nullptr, Edits::table("y"), 5));
         ASSERT_EQ(made.size(), 2u);
         setJoinType(rowData(made[0]).component, 5);
     },
     "a\n\tCROSS JOIN\n\tb\n\tCROSS JOIN\n\t(\n\t\tx\n\t\tCROSS JOIN\n\t\ty\n\t)", "a J5 b J5 ( x/1 J5/1 y/1 )"},
    {"FROM: a comma join whose second side is a join", "SELECT * FROM a, b CROSS JOIN c",
     [](Edits& e) {
         auto made = takeRows(yx_insertItem(e.from(), e.engine, kFrom, nullptr, Edits::table("x"), 4));
         ASSERT_EQ(made.size(), 2u);
         setJoinType(rowData(made[0]).component, 5);
         // With x inserted before c the rows are a, join, b, join, x, join, c. The list is bound
         // again and c, now row 6, is removed together with one join.
         YXComponentsListLayout* from = e.from();
         yx_removeItem(from, e.engine, kFrom, nullptr, e.row(6));
     },
     "a,\n\tb\n\tCROSS JOIN\n\tx", "a J1 b J5 x"},
    {"WHERE: a condition added and one inserted at the front",
     "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2",
     [](Edits& e) {
         // Index 0 names the outer list and not a position: n ends up last, as the expected "z k m
         // n" shows. The insert below does take 0 as a position and puts z first.
         takeRows(yx_addItem(e.where(), e.engine, kWhere, nullptr, e.following("AND", "a.n = 3"), 0));
         AbstractQueryComponent* second = e.following("AND", "a.z = 0");
         takeRows(yx_insertItem(e.where(), e.engine, kWhere, nullptr, second, 0));
     },
     "", "z k m n"},
    {"WHERE: the middle condition removed", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2 AND a.n = 3",
     [](Edits& e) {
         YXComponentsListLayout* where = e.where();
         yx_removeItems(where, e.engine, kWhere, nullptr, Selection(e.layout, {1}).get());
     },
     "", "k n"},
    {"WHERE: conditions moved down, up and to an index",
     "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2 AND (a.n = 3 OR a.p = 4)",
     [](Edits& e) {
         YXComponentsListLayout* where = e.where();
         // The rows start as k, m, (, n, p, ). Moving k down gives m, k, (, n, p, ). Moving the
         // bracket up gives m, (, n, p, ), k. Moving m to index 6, one past the last row, gives (,
         // n, p, ), k, m.
         yx_moveItemDown(where, e.engine, kWhere, nullptr, e.row(0));
         yx_moveItemUp(where, e.engine, kWhere, nullptr, e.row(5)); // the bracket, by its closing row
         yx_moveItem(where, e.engine, kWhere, nullptr, e.row(0), 6);
     },
     "", "( n/1 p/1 ) k m"},
    {"WHERE: two conditions put into brackets", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2 AND a.n = 3",
     [](Edits& e) {
         YXComponentsListLayout* where = e.where();
         // The selected rows need not be neighbours: k and n are gathered into the bracket, which
         // takes the place of k, and m follows it.
         yx_groupItemsByBracket(where, e.engine, kWhere, nullptr, -1, Selection(e.layout, {0, 2}).get());
     },
     "", "( k/1 n/1 ) m"},
    {"WHERE: a bracket taken away", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND (a.m = 2 AND a.n = 3)",
     [](Edits& e) {
         YXComponentsListLayout* where = e.where();
         yx_ungroupItemsByBracket(where, e.engine, kWhere, nullptr, Selection(e.layout, {1}).get());
     },
     "", "k m n"},
    {"WHERE: a condition and a bracket replaced, the old ones deleted",
     "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND (a.m = 2 OR a.n = 3) AND a.p = 4",
     [](Edits& e) {
         YXComponentsListLayout* where = e.where();
         AbstractQueryComponent* second = e.following("AND", "a.z = 9");
         // Row 1 is the opening row, so the whole bracket is replaced by z and its four rows
         // shrink to one. Row 0 is still k afterwards and is replaced next.
         yx_replaceItemComponent(where, e.engine, kWhere, nullptr, e.row(1), second, true);
         yx_replaceItemComponent(where, e.engine, kWhere, nullptr, e.row(0), e.following("AND", "a.q = 5"), true);
     },
     "", "q z p"},
    {"HAVING: a condition removed and another added",
     "SELECT COUNT(*) FROM a CROSS JOIN b GROUP BY a.k HAVING COUNT(*) > 1 AND a.k > 0 AND a.k < 9",
     [](Edits& e) {
         YXComponentsListLayout* having = e.having();
         yx_removeItem(having, e.engine, kHaving, nullptr, e.row(0));
         // Row 0, the COUNT(*) comparison, is gone by now. The two comparisons left and the new
         // one all have a.k on the left, hence "k k k".
         AbstractQueryComponent* second = e.following("AND", "a.k <> 5");
         takeRows(yx_addItem(e.having(), e.engine, kHaving, nullptr, second, 0));
     },
     "", "k k k"},
    {"ON: a condition added, then two put into brackets", "SELECT * FROM a INNER JOIN b ON a.k = b.k AND a.m = b.m",
     [](Edits& e) {
         YXELEMSQLSourceExprData from{};
         yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(e.engine), &from);
         // The statement has a single join, so the value of the tree's root node is that join.
         YXBinaryTreeNodeData root{};
         yx_getBinaryTreeNodeData(from.root, &root);
         AbstractQueryComponent* join = as<AbstractQueryComponent>(root.value);
         takeRows(yx_addItem(e.on(join), e.engine, kFrom, nullptr, e.following("AND", "a.n = b.n"), 0));
         // After the add the ON rows are k, m and n; rows 1 and 2, the old m and the new n, go
         // into the bracket.
         YXComponentsListLayout* on = e.on(join);
         yx_groupItemsByBracket(on, e.engine, kFrom, nullptr, -1, Selection(e.layout, {1, 2}).get());
     },
     "", "k ( m/1 n/1 )"},
};

class ListLayoutExportsRoundTrip : public testing::Test {
protected:
    void SetUp() override
    {
        TestHost::instance().install();
        // Names are quoted by the host, so the stringifier exports depend on this callback. It
        // uses the same function as the C++ test, with the dialect and version passed on.
        TestHost::instance().setQuoter([](const std::string& name, int32_t type, int32_t version) {
            return std::optional<std::string>(YX::Test::quoteNameForDialect(name, type, version));
        });
    }
    void TearDown() override { TestHost::instance().install(); }
};

TEST_F(ListLayoutExportsRoundTrip, EditedStatementsAreWrittenAcceptedAndReadBack)
{
    using YX::DatabaseType;
    YX::Test::EditRoundTrip roundTrip;
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Edits edits(c.sql);
        c.edit(edits);
        // The layout is still bound to the list edited last, so this compares the rows as the edit
        // left them, without building them anew.
        EXPECT_EQ(edits.layout.text(), c.rows);
        EXPECT_FALSE(edits.log.take().empty());
        EXPECT_TRUE(TestHost::instance().messages().empty());
        YX::Test::EditRoundTripRoad road;
        // Captures by reference are enough for both callbacks, since `edits` lives until check()
        // below has returned. A fresh stringifier is made for each text, because type and schema
        // differ from call to call.
        road.write = [&](DatabaseType type, const std::string& schema) {
            YXQueryComponentStringifier* writer = yx_createStringifier(type, 0);
            yx_setStringifierSchema(writer, schema.c_str());
            const std::string text = YXTest::take(
                yx_copyStringifiedComponent(writer, as<const AbstractQueryComponent>(edits.statement)));
            yx_deleteStringifier(writer);
            return text;
        };
        road.readBack = [&](const std::string& text, DatabaseType type, const std::string& schema) {
            SQLSelectStmtComponent* back = yx_createSQLSelectStmtComponent();
            char* error = nullptr;
            yx_parseIntoTopLevelQueryComponent(as<AbstractTopLevelQueryComponent>(back), text.c_str(), type,
                                               schema.c_str(), nullptr, &error);
            const std::string rejection = YXTest::take(error);
            // A parse error is reported as it is and no comparison is made then. The result is
            // computed before `back` is deleted, as the comparison reads both statements.
            const std::string difference =
                rejection.empty()
                    ? YX::Test::compareStatements(*as<const YX::Component::SQL::SQLSelectStmtComponent>(edits.statement),
                                                  *as<const YX::Component::SQL::SQLSelectStmtComponent>(back))
                    : "not read back: " + rejection;
            yx_deleteSQLSelectStmtComponent(back);
            return difference;
        };
        // check() gets the two directions as callbacks and the expected FROM text; an empty
        // `from`, as in the WHERE cases, means that none is given.
        roundTrip.check(road, c.from);
    }
}

} // namespace
