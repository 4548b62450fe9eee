// Columns, aliases and sources: qualifiers, schemas, quoting, joins.

#include <gtest/gtest.h>

#include <functional>

#include "sql/stringifier_dialects.h"
#include "statement_builder.h"

using namespace writer_test;

namespace {

// A statement without select columns is written with a bare star, so tests that only care about
// sources can share this prefix.
const std::string kSelectAllFrom = "SELECT\n\t*\nFROM\n\t";

// Writes a statement that has nothing but a FROM tree. The schema is set before stringify, which
// consults it when it decides whether a qualifier can be shortened.
std::string writeFrom(DatabaseType type, YXSourceTreeNode* root, const std::string& schema = "")
{
    SQLSelectStmtComponent statement;
    statement.sourceExpr->root = root;
    auto w = writer(type);
    w->setCurrentSchema(schema);
    return w->stringify(&statement);
}

} // namespace

TEST(WriterColumns, QualifiersSchemasAndAliases)
{
    // Bracketing each name shows which parts pass through quoting; stars, function names and
    // stored expressions stay bare. The hook is a local object, so it is set up anew in each test
    // that wants it.
    QuoteHook hook(&bracketAll);
    struct Case {
        const char* name;
        std::function<void(SQLSelectStmtComponent&)> build;
        std::string columnText;
    };
    const std::vector<Case> cases = {
        {"current schema left out when one schema is involved",
         [](SQLSelectStmtComponent& s) {
             // The current schema is "s" for all cases. With a single schema involved, the path
             // s.t shrinks to t.
             s.sourceExpr->root = leaf(table("t", {"s"}));
             s.selectColumnExpr->columns = {field("c", {"s", "t"})};
         },
         "[t].[c]"},
        {"kept when the FROM clause names two schemas",
         [](SQLSelectStmtComponent& s) {
             // The source u brings in schema r, so s is written even though it is the current
             // schema.
             s.sourceExpr->root = joinNode(join(JoinTypeComma), leaf(table("t", {"s"})), leaf(table("u", {"r"})));
             s.selectColumnExpr->columns = {field("c", {"s", "t"})};
         },
         "[s].[t].[c]"},
        {"a one-part qualifier is never left out",
         [](SQLSelectStmtComponent& s) { s.selectColumnExpr->columns = {field("c", {"s"})}; }, "[s].[c]"},
        {"another schema is kept",
         [](SQLSelectStmtComponent& s) { s.selectColumnExpr->columns = {field("c", {"r", "t"})}; }, "[r].[t].[c]"},
        {"the source's alias replaces the path",
         [](SQLSelectStmtComponent& s) {
             auto* t = table("t", {"s"}, "x");
             s.sourceExpr->root = leaf(t);
             // The third argument ties the column to its source object. Through that link the
             // alias x replaces the whole path, both s and t.
             s.selectColumnExpr->columns = {field("c", {"s", "t"}, t)};
         },
         "[x].[c]"},
        {"inferred qualifier of the only source is not written",
         [](SQLSelectStmtComponent& s) {
             auto* t = table("t", {}, "x");
             s.sourceExpr->root = leaf(t);
             // With the flag set and one source, even the alias x is dropped. Compare the previous
             // case, where the flag is unset and x is written.
             s.selectColumnExpr->qualifierInferred = true;
             s.selectColumnExpr->columns = {field("c", {"t"}, t)};
         },
         "[c]"},
        {"a plain star gets no alias",
         [](SQLSelectStmtComponent& s) {
             auto* c = field("");
             c->allColumns = true;
             // Set on purpose to show that it is ignored: an alias is not written behind a star
             // that stands without a function.
             c->alias = "n";
             s.selectColumnExpr->columns = {c};
         },
         "*"},
        {"COUNT(*) gets its alias",
         [](SQLSelectStmtComponent& s) {
             auto* c = field("");
             c->allColumns = true;
             c->functionName = "COUNT";
             c->alias = "n";
             s.selectColumnExpr->columns = {c};
         },
         "COUNT(*) AS [n]"},
        {"a qualified star and an aggregate of a field",
         [](SQLSelectStmtComponent& s) {
             auto* star = field("", {"t"});
             star->allColumns = true;
             auto* sum = field("a", {"t"});
             sum->functionName = "SUM";
             sum->alias = "total";
             // Select columns are separated by a comma, a space and a new line, whereas sources
             // further below have no space after the comma.
             s.selectColumnExpr->columns = {star, sum};
         },
         "[t].*, \n\tSUM([t].[a]) AS [total]"},
        {"an expression is written as stored",
         [](SQLSelectStmtComponent& s) { s.selectColumnExpr->columns = {expr("a+1", "b")}; }, "a+1 AS [b]"},
    };
    for (const Case& c : cases) {
        SQLSelectStmtComponent statement;
        c.build(statement);
        auto w = writer(DatabaseTypeMySQL);
        w->setCurrentSchema("s");
        std::string text = w->stringify(&statement);
        // Only the select list is compared. Where a case has no source there is no FROM, find
        // returns npos, and substr then keeps the whole text.
        EXPECT_EQ(text.substr(0, text.find("\nFROM")), "SELECT\n\t" + c.columnText) << c.name;
    }
}

TEST(WriterColumns, AliasReferenceGoesThroughTheQuotingHook)
{
    QuoteHook hook(&bracketAll);
    SQLSelectStmtComponent statement;
    auto* total = expr("a+b", "order");
    statement.selectColumnExpr->columns = {total};
    auto* byAlias = field("order");
    // The link to the select column makes the writer use that column's alias instead of its
    // expression: ORDER BY gets [order], not a+b. A function on the referring column is still
    // wrapped around the alias, as in MAX([order]).
    byAlias->aliasedSelectColumn = total;
    statement.orderByExpr->columns = {byAlias};
    auto* grouped = field("order");
    grouped->aliasedSelectColumn = total;
    grouped->functionName = "MAX";
    statement.groupByExpr->columns = {grouped};
    EXPECT_EQ(writer(DatabaseTypeMySQL)->stringify(&statement),
              "SELECT\n\ta+b AS [order]\nGROUP BY\n\tMAX([order])\nORDER BY\n\t[order]");
}

TEST(WriterColumns, OracleAliasHasNoAs)
{
    QuoteHook hook(&bracketAll);
    SQLSelectStmtComponent statement;
    statement.selectColumnExpr->columns = {expr("1", "n")};
    // The subquery has no statement, yet its parentheses and the indented empty line between them
    // are written. Column, table and subquery aliases all appear without AS.
    auto* sub = new SQLSubquerySourceComponent;
    sub->alias = "q";
    statement.sourceExpr->root = joinNode(join(JoinTypeComma), leaf(table("t", {}, "x")), leaf(sub));
    EXPECT_EQ(writer(DatabaseTypeOracle)->stringify(&statement),
              "SELECT\n\t1 [n]\nFROM\n\t[t] [x],\n\t(\n\t\t\n\t) [q]");
}

TEST(WriterColumns, HookSeesTheStringifiersKindAndVersion)
{
    // Statics can be used in the lambda without a capture, so it remains convertible to a plain
    // function pointer like bracketAll.
    static int32_t seenType, seenVersion;
    QuoteHook hook([](const std::string& name, int32_t type, int32_t version) {
        seenType = type;
        seenVersion = version;
        return name;
    });
    SQLSelectStmtComponent statement;
    statement.selectColumnExpr->columns = {field("a")};
    writer(DatabaseTypePostgreSQLFamily, 150004)->stringify(&statement);
    // The family kind reaches the hook under its own number, 12, although the factory serves it
    // with the same class as PostgreSQL. A hook that tests for PostgreSQL has to expect both
    // numbers.
    EXPECT_EQ(seenType, 12);
    EXPECT_EQ(seenVersion, 150004);
}

TEST(WriterSources, SchemaOfATableLeftOutExceptOnSQLServer)
{
    QuoteHook hook(&bracketAll);
    struct Case {
        DatabaseType type;
        std::vector<std::string> qualifier;
        std::string expected;
    };
    // The current schema is "s" throughout. Only a qualifier consisting of exactly that schema is
    // dropped: r stays, and db.s stays whole although it ends in s. SQL Server keeps even the
    // plain s.
    const std::vector<Case> cases = {
        {DatabaseTypeMySQL, {"s"}, "[t]"},
        {DatabaseTypePostgreSQL, {"s"}, "[t]"},
        {DatabaseTypeOracle, {"s"}, "[t]"},
        {DatabaseTypeSQLite, {"s"}, "[t]"},
        {DatabaseTypeMariaDB, {"s"}, "[t]"},
        {DatabaseTypeDameng, {"s"}, "[t]"},
        {DatabaseTypeSQLServer, {"s"}, "[s].[t]"},
        {DatabaseTypeMySQL, {"r"}, "[r].[t]"},
        {DatabaseTypeMySQL, {"db", "s"}, "[db].[s].[t]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writeFrom(c.type, leaf(table("t", c.qualifier)), "s"), kSelectAllFrom + c.expected) << c.type;

    // Two schemas involved: nothing is left out.
    EXPECT_EQ(writeFrom(DatabaseTypeMySQL,
                        joinNode(join(JoinTypeComma), leaf(table("t", {"s"})), leaf(table("u", {"r"}))), "s"),
              kSelectAllFrom + "[s].[t],\n\t[r].[u]");
}

TEST(WriterSources, JoinKindsConditionsAndUsing)
{
    // Called from within each case's make, so each join gets a condition of its own and no
    // component is shared between two statements.
    auto on = [] { return compare(field("a", {"t"}), CompareOpEqual, field("a", {"u"})); };
    auto usingList = [](std::initializer_list<AbstractQueryComponent*> list) { return values(list); };
    struct Case {
        const char* name;
        std::function<SQLJoinSourceNodeComponent*()> make;
        std::string expected;
    };
    // A missing condition matters by type: LEFT, RIGHT and FULL OUTER become NATURAL, while INNER
    // is written as it is. CROSS and comma joins drop a condition even if one is set. The ON line
    // ends in a space before its line break, which the expected texts have to keep.
    const std::vector<Case> cases = {
        {"comma", [] { return join(JoinTypeComma); }, "t,\n\tu"},
        {"inner with ON", [&] { return join(JoinTypeInner, on()); },
         "t\n\tINNER JOIN\n\tu\n\tON \n\t\tt.a = u.a"},
        {"inner without condition", [] { return join(JoinTypeInner); }, "t\n\tINNER JOIN\n\tu"},
        {"left without condition is natural", [] { return join(JoinTypeLeft); }, "t\n\tNATURAL LEFT JOIN\n\tu"},
        {"right without condition is natural", [] { return join(JoinTypeRight); }, "t\n\tNATURAL RIGHT JOIN\n\tu"},
        {"full without condition is natural", [] { return join(JoinTypeFullOuter); },
         "t\n\tNATURAL FULL OUTER JOIN\n\tu"},
        {"left with ON", [&] { return join(JoinTypeLeft, on()); }, "t\n\tLEFT JOIN\n\tu\n\tON \n\t\tt.a = u.a"},
        {"cross never gets ON", [&] { return join(JoinTypeCross, on()); }, "t\n\tCROSS JOIN\n\tu"},
        {"comma never gets ON", [&] { return join(JoinTypeComma, on()); }, "t,\n\tu"},
        {"custom text",
         [&] {
             auto* j = join(JoinTypeCustom, on());
             // The text stands in for the join keyword exactly as stored, and the ON condition
             // still follows it.
             j->customJoinText = "STRAIGHT_JOIN";
             return j;
         },
         "t\n\tSTRAIGHT_JOIN\n\tu\n\tON \n\t\tt.a = u.a"},
        {"a type outside the table is custom",
         [] {
             // A number that matches no known join type is not rejected; it falls back to
             // customJoinText like JoinTypeCustom.
             auto* j = join(42);
             j->customJoinText = "NATURAL JOIN";
             return j;
         },
         "t\n\tNATURAL JOIN\n\tu"},
        {"USING",
         [&] {
             // The list has a single entry, an expression whose stored text already contains the
             // comma, so "a, b" is copied as one piece. The usingClause flag is what selects USING
             // instead of ON for the condition.
             auto* j = join(JoinTypeInner, usingList({expr("a, b")}));
             j->usingClause = true;
             return j;
         },
         "t\n\tINNER JOIN\n\tu\n\tUSING (a, b)"},
        {"USING of a field column writes empty parentheses",
         [&] {
             auto* j = join(JoinTypeLeft, usingList({field("a")}));
             j->usingClause = true;
             return j;
         },
         "t\n\tLEFT JOIN\n\tu\n\tUSING ()"},
        {"USING on a condition that is no value list",
         [&] {
             auto* j = join(JoinTypeInner, on());
             j->usingClause = true;
             return j;
         },
         "t\n\tINNER JOIN\n\tu\n\tUSING ()"},
    };
    // No QuoteHook is active here, so names come out bare. The join is made inside the loop, and
    // each statement gets newly built nodes.
    for (const Case& c : cases)
        EXPECT_EQ(writeFrom(DatabaseTypeSQLite, joinNode(c.make(), leaf(table("t")), leaf(table("u")))),
                  kSelectAllFrom + c.expected)
            << c.name;
}

TEST(WriterSources, EmptyUsingListGetsItsNullEntryOnce)
{
    SQLSelectStmtComponent statement;
    // Kept as a raw pointer so that the list can be inspected after the statement has been
    // written.
    auto* list = values({});
    auto* j = join(JoinTypeInner, list);
    j->usingClause = true;
    statement.sourceExpr->root = joinNode(j, leaf(table("t")), leaf(table("u")));
    auto w = writer(DatabaseTypeMySQL);
    const std::string expected = kSelectAllFrom + "t\n\tINNER JOIN\n\tu\n\tUSING ()";
    EXPECT_EQ(w->stringify(&statement), expected);
    // Writing changes the statement: the empty list receives one null entry. The second stringify
    // must find that entry and add no other, and the text has to be the same both times. The size
    // is asserted first because the next line reads element 0.
    ASSERT_EQ(list->values.size(), 1u);
    EXPECT_EQ(list->values[0], nullptr);
    EXPECT_EQ(w->stringify(&statement), expected);
    EXPECT_EQ(list->values.size(), 1u);
}

TEST(WriterSources, JoinTokenRanges)
{
    // FROM t JOIN u ON t.a = u.a, then a comma join of that with v.
    SQLSelectStmtComponent statement;
    auto* cond = compare(field("a", {"t"}), CompareOpEqual, field("a", {"u"}));
    auto* inner = join(JoinTypeInner, cond);
    auto* comma = join(JoinTypeComma);
    auto* t = table("t");
    auto* u = table("u");
    auto* v = table("v");
    // The inner join is the left operand of the comma join, so the left part of the comma covers
    // the whole text of the inner join.
    statement.sourceExpr->root = joinNode(comma, joinNode(inner, leaf(t), leaf(u)), leaf(v));
    auto w = writer(DatabaseTypeMySQL);
    const std::string text = w->stringify(&statement);
    ASSERT_EQ(text, kSelectAllFrom + "t\n\tINNER JOIN\n\tu\n\tON \n\t\tt.a = u.a,\n\tv");
    // The shared prefix is 16 characters long, so t, the first source, starts at 16. Offsets below
    // are given relative to that point.
    const int32_t from = int32_t(kSelectAllFrom.size());
    ComponentRangeMap r = w->componentRanges();
    auto at = [&](AbstractQueryComponent* c, int32_t part) { return r.at({c, part}); };
    // 33 characters: 1 for t, 12 for the keyword with its line break and tab, 3 for the line
    // holding u, and 17 for the condition.
    const int32_t innerSize = int32_t(std::string("t\n\tINNER JOIN\n\tu\n\tON \n\t\tt.a = u.a").size());
    EXPECT_EQ(at(inner, 0), (YXRange{from, innerSize}));
    EXPECT_EQ(at(inner, ComponentRangePartJoinLeft), (YXRange{from, 1}));
    EXPECT_EQ(at(inner, ComponentRangePartJoinKeyword), (YXRange{from + 1, 12}));  // "\n\tINNER JOIN"
    // The keyword ends at 13 and two characters of line break and tab follow, so u is at 15. Those
    // two belong neither to the keyword part nor to the right part.
    EXPECT_EQ(at(inner, ComponentRangePartJoinRight), (YXRange{from + 15, 1}));
    EXPECT_EQ(at(inner, ComponentRangePartJoinCondition), (YXRange{from + 16, 17})); // "\n\tON \n\t\tt.a = u.a"
    // The condition component's own range is narrower than the join's condition part: it begins
    // after the 8 characters that lead up to t.a, at 16 + 8 = 24.
    EXPECT_EQ(at(cond, 0), (YXRange{from + 24, 9}));
    EXPECT_EQ(at(comma, ComponentRangePartJoinLeft), (YXRange{from, innerSize}));
    EXPECT_EQ(at(comma, ComponentRangePartJoinKeyword), (YXRange{from + innerSize, 1}));
    // The comma, line break and tab take three characters, so v starts at 33 + 3 = 36.
    EXPECT_EQ(at(comma, ComponentRangePartJoinRight), (YXRange{from + innerSize + 3, 1}));
    // Without a condition the part is absent from the map, not present with an empty range, so
    // at() would throw for it.
    EXPECT_EQ(r.count({comma, ComponentRangePartJoinCondition}), 0u);
    EXPECT_EQ(at(v, 0), (YXRange{from + innerSize + 3, 1}));
    // t's own range equals the left part of the inner join. Both are kept because their keys have
    // different components.
    EXPECT_EQ(at(t, 0), (YXRange{from, 1}));
}

TEST(WriterSources, BracketsAndSubqueries)
{
    auto* bracket = new SQLBracketedSourceNodeComponent;
    bracket->alias = "g";
    auto* inside = joinNode(join(JoinTypeInner), leaf(table("a")), leaf(table("b")));
    auto* b = leaf(bracket);
    // The bracketed content hangs below the bracket's tree node as its first child; the component
    // itself carries only the alias here.
    b->first = inside;
    auto* sub = new SQLSubquerySourceComponent;
    sub->statement = new SQLSelectStmtComponent;
    sub->statement->sourceExpr->root = leaf(table("c"));
    sub->alias = "q";
    auto* source = new SQLAnyExpressionSourceComponent;
    source->expression = "generate_series(1, 3)";
    source->alias = "n";
    // Nested comma joins come out as a flat list, each source on one tab, whereas the content of
    // brackets and subqueries moves one level deeper. The subquery's select list is therefore at
    // three tabs.
    auto* root = joinNode(join(JoinTypeComma), joinNode(join(JoinTypeComma), b, leaf(sub)), leaf(source));
    EXPECT_EQ(writeFrom(DatabaseTypePostgreSQL, root),
              kSelectAllFrom +
                  "(\n\t\ta\n\t\tINNER JOIN\n\t\tb\n\t) AS g,\n\t(\n\t\tSELECT\n\t\t\t*\n\t\tFROM\n\t\t\tc\n\t) AS q,\n\t"
                  "generate_series(1, 3) AS n");
}

TEST(WriterSources, JoinOrBracketWrittenAloneHasNoChildFunction)
{
    SQLJoinSourceNodeComponent j;
    SQLBracketedSourceNodeComponent b;
    auto w = writer(DatabaseTypeMySQL);
    // At the top level stringify passes an empty child function. Joins and brackets call it to
    // write their operands, and calling an empty std::function throws std::bad_function_call.
    // These components can be written only as part of a statement.
    EXPECT_THROW(w->stringify(&j), std::bad_function_call);
    EXPECT_THROW(w->stringify(&b), std::bad_function_call);
    SQLIdentifierSourceComponent t;
    t.objectName = "t";
    // An identifier source has no operands, so it never needs the child function and can be
    // written alone.
    EXPECT_EQ(w->stringify(&t), "t");
}

TEST(WriterColumns, NestedStatementsCarryTheOutermostInferredFlag)
{
    // Builds a statement that selects from a subquery, with the inferred flag set separately on
    // each level. Only the inner statement has a column, and that column is linked to its source
    // t.
    auto build = [](bool outerInferred, bool innerInferred) {
        auto statement = std::make_unique<SQLSelectStmtComponent>();
        auto* t = table("t");
        auto* sub = new SQLSubquerySourceComponent;
        sub->alias = "q";
        sub->statement = new SQLSelectStmtComponent;
        sub->statement->sourceExpr->root = leaf(t);
        sub->statement->selectColumnExpr->qualifierInferred = innerInferred;
        sub->statement->selectColumnExpr->columns = {field("c", {"t"}, t)};
        statement->sourceExpr->root = leaf(sub);
        statement->selectColumnExpr->qualifierInferred = outerInferred;
        return statement;
    };
    const std::string head = "SELECT\n\t*\nFROM\n\t(\n\t\tSELECT\n\t\t\t";
    // The outer flag alone decides: true outside drops the inner qualifier although the inner flag
    // is false, and the reverse pair below writes t.c. The temporary statement lives until the end
    // of the full expression, so get() stays valid during the call.
    EXPECT_EQ(writer(DatabaseTypeMySQL)->stringify(build(true, false).get()), head + "c\n\t\tFROM\n\t\t\tt\n\t) AS q");
    EXPECT_EQ(writer(DatabaseTypeMySQL)->stringify(build(false, true).get()),
              head + "t.c\n\t\tFROM\n\t\t\tt\n\t) AS q");
}
