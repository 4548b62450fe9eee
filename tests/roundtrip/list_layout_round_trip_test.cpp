// Every kind of row edit of the FROM, WHERE, HAVING and ON lists, followed
// by a round trip: the statement written for SQLite and for PostgreSQL is
// accepted by that engine and reads back to the edited statement.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/test_engine.h"
#include "model/source_tree_search.h"
#include "roundtrip/edit_round_trip.h"
#include "roundtrip/model_compare.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"

using namespace YX;
using namespace YX::Component::SQL;

namespace {

using Item = YXComponentsListLayoutItem;
using ItemVector = YXComponentsListLayoutItemVector;

// The statement being edited, with a layout for each list and the
// components a host would make for its edits.
class Edits {
public:
    // Parses straight into the statement that the test engine holds. A parse error is recorded as
    // a failure with the SQL text but does not stop the constructor.
    explicit Edits(const std::string& sql)
    {
        std::string error;
        YXQueryParser::parse(engine.statement.get(), sql, DatabaseTypePostgreSQL, "public", nullptr, &error, nullptr);
        EXPECT_EQ(error, "") << sql;
    }

    yxtest::TestEngine engine;

    SQLSelectStmtComponent& statement() { return *engine.statement; }

    // Each list, bound afresh.
    YXComponentsListLayout& from()
    {
        // The layout gets the address of the root pointer and not the root itself, so an edit that
        // puts another node at the top, such as a new first source, shows in the statement.
        layout_.setupWithSourceTree(&statement().sourceExpr->root);
        return layout_;
    }
    YXComponentsListLayout& where()
    {
        // The address of `first` is passed for a similar reason: inserting at the front or
        // removing row 0 has to change where the chain begins.
        layout_.setupWithConditions(&statement().whereExpr->first);
        return layout_;
    }
    YXComponentsListLayout& having()
    {
        layout_.setupWithConditions(&statement().havingExpr->first);
        return layout_;
    }
    YXComponentsListLayout& on(SQLJoinSourceNodeComponent* join)
    {
        // `condition` may still be null, as for a join made by an insert; through its address the
        // layout can store the first condition.
        layout_.setupWithConditions(&join->condition);
        return layout_;
    }
    // Rows belong to the list bound last. at() throws for an index past the end, so a wrong row
    // number in a case fails the test instead of reading beyond the vector.
    Item* row(size_t i) { return layout_.implementation()->items().at(i); }

    // A table of the current schema, as the reader makes one.
    static SQLIdentifierSourceComponent* table(const std::string& name)
    {
        auto* t = new SQLIdentifierSourceComponent;
        // The schema is the one given to the parser in the constructor, so a table made here
        // carries the same path as one that was read from "a".
        t->qualifierPath = {"public"};
        t->objectName = name;
        return t;
    }
    // A join a host would make: its type with the text the reader keeps.
    static SQLJoinSourceNodeComponent* join(int32_t type, SQLAbstractConditionComponent* on = nullptr)
    {
        auto* j = new SQLJoinSourceNodeComponent;
        j->joinType = type;
        j->customJoinText = joinText(type);
        j->condition = on;
        return j;
    }
    // Sets the type of a join that a FROM insert made, as a host does.
    static void setJoinType(Item* joinRow, int32_t type)
    {
        // A source row makes the cast null, and the ASSERT then returns before the pointer is
        // used. This catches a case that picks the wrong one of the two rows an insert made.
        auto* j = dynamic_cast<SQLJoinSourceNodeComponent*>(joinRow->component);
        ASSERT_NE(j, nullptr);
        j->joinType = type;
        // Type and text are set together; a join read back from the written statement has both,
        // and the edited one is compared with it.
        j->customJoinText = joinText(type);
    }
    // A condition read from `text` whose fields name this statement's tables.
    SQLAbstractConditionComponent* condition(const std::string& text)
    {
        // Collected on each call, so the names a condition may use follow the edits made so far.
        // In the case that replaces b by x, the source is replaced before "a.k = x.k" is read.
        const auto tables = collectSourceTreeComponents<SQLIdentifierSourceComponent>(statement().sourceExpr->root);
        std::string list;
        for (auto* t : tables)
            list += (list.empty() ? "" : ", ") + t->objectName;
        SQLSelectStmtComponent helper;
        std::string error;
        // The helper lists the same tables in the same order, for example "SELECT * FROM a, b
        // WHERE a.n = 3", so that the vectors collected from both statements match index by index.
        YXQueryParser::parse(&helper, "SELECT * FROM " + list + " WHERE " + text, DatabaseTypePostgreSQL, "public",
                             nullptr, &error, nullptr);
        EXPECT_EQ(error, "") << text;
        const auto helperTables = collectSourceTreeComponents<SQLIdentifierSourceComponent>(helper.sourceExpr->root);
        SQLAbstractConditionComponent* c = helper.whereExpr->first;
        // The chain is taken from the helper before the helper goes out of scope, so its
        // destructor no longer reaches the conditions; the caller gets them.
        helper.whereExpr->first = nullptr;
        // Must run while the helper is alive: until then the fields point to the helper's tables,
        // which end with this function.
        rebind(c, helperTables, tables);
        return c;
    }

    // A condition that follows another with `connector` ("AND" or "OR").
    SQLAbstractConditionComponent* following(const std::string& connector, const std::string& text)
    {
        // "1 = 1" is only there to be followed. From "1 = 1 AND a.n = 3" the second condition is
        // kept, made by the parser as one that follows AND, and the first is deleted.
        SQLAbstractConditionComponent* pair = condition("1 = 1 " + connector + " " + text);
        SQLAbstractConditionComponent* second = pair->next;
        // Unlinked before the delete, so that deleting `pair` cannot take the returned condition
        // with it.
        pair->next = nullptr;
        delete pair;
        return second;
    }

private:
    static std::string joinText(int32_t type)
    {
        // Covers the three types used by the cases. Another type gets an empty text, so a case
        // with a new join type needs its line here.
        switch (type) {
        case JoinTypeComma: return ",";
        case JoinTypeInner: return "INNER JOIN";
        case JoinTypeCross: return "CROSS JOIN";
        default: return "";
        }
    }
    // Fields of `c` that name a table of `from` name the table at the same
    // place in `to`.
    static void rebind(SQLAbstractConditionComponent* c, const std::vector<SQLIdentifierSourceComponent*>& from,
                       const std::vector<SQLIdentifierSourceComponent*>& to)
    {
        // An operand is a single column or a condition value with a list of them. The casts do the
        // sorting: what is neither a value list nor a field, such as a literal, is passed over,
        // and so is null.
        auto field = [&](Component::AbstractQueryComponent* operand) {
            std::vector<Component::AbstractQueryComponent*> columns{operand};
            if (auto* values = dynamic_cast<SQLConditionValueComponent*>(operand))
                columns = values->values;
            for (auto* column : columns)
                if (auto* f = dynamic_cast<SQLFieldColumnComponent*>(column))
                    for (size_t i = 0; i < from.size(); ++i)
                        if (f->source == from[i])
                            f->source = to[i];
        };
        // Follows the chain to its end, and a null chain does nothing. In "a.k = 1 AND (a.m = 2 OR
        // a.n = 3)" the comparison is handled directly and the bracket's inner chain by a
        // recursive call.
        for (; c; c = c->next) {
            if (auto* k = dynamic_cast<SQLCompareConditionComponent*>(c)) {
                field(k->left);
                field(k->right);
            } else if (auto* b = dynamic_cast<SQLBracketedConditionComponent*>(c)) {
                rebind(b->inner, from, to);
            } else {
                // Any other condition is offered as an operand itself, which has an effect when it
                // is a value list or a field.
                field(c);
            }
        }
    }

    // Declared after `engine`, so it is destroyed first, while the statement whose pointers it was
    // bound to still exists.
    YXComponentsListLayout layout_;
};

// The element tells an edit which clause it changes. Edits of a join's ON list use kFrom too.
constexpr auto kFrom = TopLevelQueryComponentElementSource;
constexpr auto kWhere = TopLevelQueryComponentElementWhere;
constexpr auto kHaving = TopLevelQueryComponentElementHaving;

struct RoundTripCase {
    const char* name;
    std::string sql;
    std::function<void(Edits&)> edit;
    std::string from; // the FROM text written for PostgreSQL afterwards, when given
};

// Indices are rows of the layout. For FROM, sources have the even rows and joins the odd ones as
// long as there is no bracket; a bracket adds an opening and a closing row.
const RoundTripCase kCases[] = {
    {"FROM: a source inserted at the end", "SELECT * FROM a CROSS JOIN b",
     [](Edits& e) {
         // The result holds the new rows in list order: here the join that ties x to b, then x.
         ItemVector made = e.from().insertItem(&e.engine, kFrom, nullptr, Edits::table("x"), -1);
         ASSERT_EQ(made.size(), 2u);
         Edits::setJoinType(made[0], JoinTypeCross);
     },
     "a\n\tCROSS JOIN\n\tb\n\tCROSS JOIN\n\tx"},
    {"FROM: a source inserted at the front", "SELECT * FROM a, b",
     [](Edits& e) {
         ItemVector made = e.from().insertItem(&e.engine, kFrom, nullptr, Edits::table("x"), 0);
         ASSERT_EQ(made.size(), 2u);
         // The join follows the new first source, so it is the second of the two rows.
         Edits::setJoinType(made[1], JoinTypeComma); // made a comma join; the text as the reader keeps it
     },
     "x,\n\ta,\n\tb"},
    {"FROM: a source inserted in the middle, joined with an ON condition",
     "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
     [](Edits& e) {
         // Position 4 is that of c, so x goes between b and c and made[0] joins it to b. That
         // makes "x.k = b.k" a fitting ON condition, as both tables stand on that join's sides.
         ItemVector made = e.from().insertItem(&e.engine, kFrom, nullptr, Edits::table("x"), 4);
         ASSERT_EQ(made.size(), 2u);
         Edits::setJoinType(made[0], JoinTypeInner);
         auto* join = static_cast<SQLJoinSourceNodeComponent*>(made[0]->component);
         e.on(join).insertItem(&e.engine, kFrom, nullptr, e.condition("x.k = b.k"), -1);
     },
     ""},
    {"FROM: the middle source removed", "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
     [](Edits& e) {
         YXComponentsListLayout& from = e.from();
         from.removeItems(&e.engine, kFrom, nullptr, {e.row(2)});
     },
     "a\n\tCROSS JOIN\n\tc"},
    {"FROM: the first and the last source removed", "SELECT * FROM a CROSS JOIN b CROSS JOIN c CROSS JOIN d",
     [](Edits& e) {
         YXComponentsListLayout& from = e.from();
         from.removeItems(&e.engine, kFrom, nullptr, {e.row(0), e.row(6)});
     },
     "b\n\tCROSS JOIN\n\tc"},
    {"FROM: a run put into brackets", "SELECT * FROM a CROSS JOIN b CROSS JOIN c",
     [](Edits& e) {
         YXComponentsListLayout& from = e.from();
         // Rows 2 to 4 are b, its join with c, and c. A run in FROM is given with the join between
         // its sources.
         from.groupItemsByBracket(&e.engine, kFrom, nullptr, {e.row(2), e.row(3), e.row(4)}, -1);
     },
     ""},
    {"FROM: a bracket taken away", "SELECT * FROM a CROSS JOIN (b CROSS JOIN c)",
     [](Edits& e) {
         YXComponentsListLayout& from = e.from();
         from.ungroupItemsByBracket(&e.engine, kFrom, nullptr, {e.row(2)});
     },
     "a\n\tCROSS JOIN\n\tb\n\tCROSS JOIN\n\tc"},
    {"FROM: a source and a join replaced", "SELECT * FROM a CROSS JOIN b",
     [](Edits& e) {
         YXComponentsListLayout& from = e.from();
         // Row 2 keeps its number, since one source takes the place of another; row 1 is still the
         // join when it is replaced next.
         from.replaceItemComponent(&e.engine, kFrom, nullptr, e.row(2), Edits::table("x"), true);
         from.replaceItemComponent(&e.engine, kFrom, nullptr, e.row(1),
                                   Edits::join(JoinTypeInner, e.condition("a.k = x.k")), true);
     },
     ""},
    {"FROM: a bracket inserted and then filled", "SELECT * FROM a CROSS JOIN b",
     [](Edits& e) {
         YXComponentsListLayout& from = e.from();
         ItemVector made = from.insertItem(&e.engine, kFrom, nullptr, new SQLBracketedSourceNodeComponent, -1);
         // The join and the bracket's opening row come first, at 3 and 4 after a, the join and b.
         // Index 5 therefore lies inside the bracket for both calls that follow.
         ASSERT_EQ(made.size(), 4u);
         Edits::setJoinType(made[0], JoinTypeCross);
         from.insertItem(&e.engine, kFrom, nullptr, Edits::table("x"), 5);
         made = from.addItem(&e.engine, kFrom, nullptr, Edits::table("y"), 5);
         ASSERT_EQ(made.size(), 2u);
         Edits::setJoinType(made[0], JoinTypeCross);
     },
     "a\n\tCROSS JOIN\n\tb\n\tCROSS JOIN\n\t(\n\t\tx\n\t\tCROSS JOIN\n\t\ty\n\t)"},
    {"FROM: a comma join whose second side is a join", "SELECT * FROM a, b CROSS JOIN c",
     [](Edits& e) {
         ItemVector made = e.from().insertItem(&e.engine, kFrom, nullptr, Edits::table("x"), 4);
         ASSERT_EQ(made.size(), 2u);
         Edits::setJoinType(made[0], JoinTypeCross);
         // Inserting x before c moved c from row 4 to row 6. Removing it also takes away one join,
         // so a, b and x remain with two joins.
         YXComponentsListLayout& from = e.from();
         from.removeItems(&e.engine, kFrom, nullptr, {e.row(6)});
     },
     "a,\n\tb\n\tCROSS JOIN\n\tx"},
    {"WHERE: a condition added and one inserted at the front", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2",
     [](Edits& e) {
         e.where().addItem(&e.engine, kWhere, nullptr, e.following("AND", "a.n = 3"), 0);
         // Built before the list is bound again; reading a condition uses only the statement's
         // FROM tree and leaves the layout alone.
         SQLAbstractConditionComponent* second = e.following("AND", "a.z = 0");
         e.where().insertItem(&e.engine, kWhere, nullptr, second, 0);
     },
     ""},
    {"WHERE: the middle condition removed", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2 AND a.n = 3",
     [](Edits& e) {
         YXComponentsListLayout& where = e.where();
         where.removeItems(&e.engine, kWhere, nullptr, {e.row(1)});
     },
     ""},
    {"WHERE: conditions moved down and up", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2 AND (a.n = 3 OR a.p = 4)",
     [](Edits& e) {
         // The rows are k, m, (, n, p, ), numbered 0 to 5. The first move concerns only k and m,
         // so row 5 is still the closing row when the second move names the bracket by it.
         YXComponentsListLayout& where = e.where();
         where.moveItem(&e.engine, kWhere, nullptr, e.row(0), 2);
         where.moveItem(&e.engine, kWhere, nullptr, e.row(5), 0); // the bracket, by its closing row
     },
     ""},
    {"WHERE: two conditions put into brackets", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND a.m = 2 AND a.n = 3",
     [](Edits& e) {
         // Rows 0 and 2 are not neighbours; m, between them, is not selected and stays outside the
         // bracket.
         YXComponentsListLayout& where = e.where();
         where.groupItemsByBracket(&e.engine, kWhere, nullptr, {e.row(0), e.row(2)}, -1);
     },
     ""},
    {"WHERE: a bracket taken away", "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND (a.m = 2 AND a.n = 3)",
     [](Edits& e) {
         YXComponentsListLayout& where = e.where();
         where.ungroupItemsByBracket(&e.engine, kWhere, nullptr, {e.row(1)});
     },
     ""},
    {"WHERE: a condition and a bracket replaced, the old ones deleted",
     "SELECT * FROM a CROSS JOIN b WHERE a.k = 1 AND (a.m = 2 OR a.n = 3) AND a.p = 4",
     [](Edits& e) {
         YXComponentsListLayout& where = e.where();
         // The bracket fills rows 1 to 4 and is named by its opening row. Replacing it first
         // leaves the number of the row before it unchanged, so row 0 is still a.k = 1.
         SQLAbstractConditionComponent* second = e.following("AND", "a.z = 9");
         where.replaceItemComponent(&e.engine, kWhere, nullptr, e.row(1), second, true);
         where.replaceItemComponent(&e.engine, kWhere, nullptr, e.row(0), e.following("AND", "a.q = 5"), true);
     },
     ""},
    {"HAVING: a condition removed and another added",
     "SELECT COUNT(*) FROM a CROSS JOIN b GROUP BY a.k HAVING COUNT(*) > 1 AND a.k > 0 AND a.k < 9",
     [](Edits& e) {
         YXComponentsListLayout& having = e.having();
         having.removeItems(&e.engine, kHaving, nullptr, {e.row(0)});
         // This condition names a table, so it depends on FROM alone; that the HAVING list has
         // just lost its first row makes no difference to it.
         SQLAbstractConditionComponent* second = e.following("AND", "a.k <> 5");
         e.having().addItem(&e.engine, kHaving, nullptr, second, 0);
     },
     ""},
    {"ON: a condition added, then two put into brackets", "SELECT * FROM a INNER JOIN b ON a.k = b.k AND a.m = b.m",
     [](Edits& e) {
         // With a single join in the statement, the root of the FROM tree holds that join, which
         // the cast relies on.
         auto* join = static_cast<SQLJoinSourceNodeComponent*>(e.statement().sourceExpr->root->value);
         e.on(join).addItem(&e.engine, kFrom, nullptr, e.following("AND", "a.n = b.n"), 0);
         // The list is bound again after the add, so rows 1 and 2 are a.m = b.m and the new a.n =
         // b.n.
         YXComponentsListLayout& on = e.on(join);
         on.groupItemsByBracket(&e.engine, kFrom, nullptr, {e.row(1), e.row(2)}, -1);
     },
     ""},
};

// The quoting hook is shared by the whole process. The fixture swaps in the tests' quoting for
// each test and puts the earlier function back, so that tests run later find the hook as it was.
class ListLayoutRoundTrip : public testing::Test {
protected:
    void SetUp() override { saved_ = YXHostServiceHooks::quoteIdentifier.exchange(&YX::Test::quoteNameForDialect); }
    void TearDown() override { YXHostServiceHooks::quoteIdentifier.store(saved_); }

private:
    YXHostServiceHooks::QuoteFn saved_ = nullptr;
};

TEST_F(ListLayoutRoundTrip, EditedStatementsAreWrittenAcceptedAndReadBack)
{
    YX::Test::EditRoundTrip roundTrip;
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Edits edits(c.sql);
        c.edit(edits);
        // An edit has to tell the engine about itself; a case that changed the statement silently
        // would fail here even if its round trip passed.
        EXPECT_FALSE(edits.engine.notifications.empty());
        YX::Test::EditRoundTripRoad road;
        road.write = [&](DatabaseType type, const std::string& schema) {
            // create() hands over a raw pointer, which the unique_ptr deletes after the text has
            // been returned. Each call makes its own writer for the dialect asked for.
            std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({type, 0}));
            // The tables carry "public" in their path while the expected FROM texts name them
            // bare, so the writer has to know the current schema.
            writer->setCurrentSchema(schema);
            return writer->stringify(&edits.statement());
        };
        road.readBack = [&](const std::string& text, DatabaseType type, const std::string& schema) {
            SQLSelectStmtComponent back;
            std::string error;
            YXQueryParser::parse(&back, text, type, schema, nullptr, &error, nullptr);
            // A text that cannot be parsed is reported with the parser's error, and the half-read
            // statement is not compared.
            return error.empty() ? YX::Test::compareStatements(edits.statement(), back) : "not read back: " + error;
        };
        roundTrip.check(road, c.from);
    }
}

} // namespace
