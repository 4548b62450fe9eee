// The layout of a whole statement and the range map it leaves.

#include <gtest/gtest.h>

#include <stdexcept>

#include "sql/stringifier_dialects.h"
#include "statement_builder.h"

using namespace writer_test;

namespace {

// SELECT a, b FROM t WHERE x = 1, built without qualifiers.
struct SmallStatement {
    SQLSelectStmtComponent statement;
    SQLFieldColumnComponent* a = field("a");
    SQLFieldColumnComponent* b = field("b");
    SQLIdentifierSourceComponent* t = table("t");
    SQLFieldColumnComponent* x = field("x");
    SQLAnyExpressionColumnComponent* one = expr("1");
    // Members are initialised in declaration order, so x and one must stay above this line, which
    // uses both.
    SQLCompareConditionComponent* where = compare(x, CompareOpEqual, one);

    SmallStatement()
    {
        statement.selectColumnExpr->columns = {a, b};
        statement.sourceExpr->root = leaf(t);
        statement.whereExpr->first = where;
    }
};

} // namespace

// Offsets count bytes from the start of the text, with line breaks and tabs included. The column a
// sits at 8, after the six letters of SELECT, a line break and a tab.
TEST(WriterLayout, SevenLinesWithTheRangeOfEveryComponent)
{
    SmallStatement s;
    auto w = writer(DatabaseTypeMySQL);
    const std::string text = w->stringify(&s.statement);
    EXPECT_EQ(text, "SELECT\n\ta, \n\tb\nFROM\n\tt\nWHERE\n\tx = 1");

    // Keys pair a component with a part, where 0 stands for the component as a whole. The single
    // condition has nothing after it, so its two entries are equal.
    ComponentRangeMap expected{
        {{&s.statement, 0}, {0, 35}},
        {{s.a, 0}, {8, 1}},
        {{s.b, 0}, {13, 1}},
        {{s.t, 0}, {21, 1}},
        {{s.where, 0}, {30, 5}},
        {{s.where, ComponentRangePartComparison}, {30, 5}},
        {{s.x, 0}, {30, 1}},
        {{s.one, 0}, {34, 1}},
    };
    // Compares the whole map, so an additional entry fails the test just as a missing one does.
    EXPECT_EQ(w->componentRanges(), expected);
}

TEST(WriterLayout, ClauseKeywordsAndItemsAtTheirIndentation)
{
    struct Case {
        const char* name;
        std::function<void(SQLSelectStmtComponent&)> build;
        std::string expected;
    };
    // Hangs a sort direction on a column and returns it for use inside a list. By the expected
    // texts, 1 writes ASC, 2 writes DESC and 0 writes nothing.
    auto ordered = [](SQLAbstractColumnComponent* c, int32_t direction) {
        auto* d = new SQLAbstractColumnComponent::ExtraDataOrderDirection;
        d->direction = direction;
        c->extraData = d;
        return c;
    };
    const std::vector<Case> cases = {
        {"empty list keeps its modifier",
         [](SQLSelectStmtComponent& s) { s.selectColumnExpr->modifier = "DISTINCT"; },
         "SELECT DISTINCT\n\t*"},
        {"empty statement", [](SQLSelectStmtComponent&) {}, "SELECT\n\t*"},
        {"modifier with columns",
         [](SQLSelectStmtComponent& s) {
             s.selectColumnExpr->modifier = "DISTINCT";
             s.selectColumnExpr->columns = {field("a")};
         },
         "SELECT DISTINCT\n\ta"},
        {"group by, having, order by with directions",
         [&](SQLSelectStmtComponent& s) {
             s.selectColumnExpr->columns = {field("a"), expr("COUNT(*)", "n")};
             s.sourceExpr->root = leaf(table("t"));
             // GROUP BY writes directions as ORDER BY does: the 2 on a gives "a DESC", and the 0
             // on b leaves the bare name.
             s.groupByExpr->columns = {ordered(field("a"), 2), ordered(field("b"), 0)};
             s.havingExpr->first = compare(expr("COUNT(*)"), CompareOpGreater, expr("1"));
             // The field d has no extra data at all, which must read the same as having no
             // direction.
             s.orderByExpr->columns = {ordered(field("a"), 1), ordered(field("c"), 2), field("d")};
         },
         "SELECT\n\ta, \n\tCOUNT(*) AS n\nFROM\n\tt\nGROUP BY\n\ta DESC, \n\tb\nHAVING\n\tCOUNT(*) > 1\n"
         "ORDER BY\n\ta ASC, \n\tc DESC, \n\td"},
        {"subquery one tab deeper, its clauses deeper again",
         [](SQLSelectStmtComponent& s) {
             auto* sub = new SQLSubquerySourceComponent;
             sub->alias = "q";
             sub->statement = new SQLSelectStmtComponent;
             sub->statement->selectColumnExpr->columns = {field("a")};
             sub->statement->sourceExpr->root = leaf(table("t"));
             sub->statement->whereExpr->first = compare(field("a"), CompareOpIsNotNull);
             s.sourceExpr->root = leaf(sub);
         },
         "SELECT\n\t*\nFROM\n\t(\n\t\tSELECT\n\t\t\ta\n\t\tFROM\n\t\t\tt\n\t\tWHERE\n\t\t\ta IS NOT NULL\n\t) AS q"},
        {"a FROM root without value writes no FROM",
         [](SQLSelectStmtComponent& s) { s.sourceExpr->root = new YXSourceTreeNode; },
         "SELECT\n\t*"},
        {"a WHERE whose head writes nothing keeps only its keyword",
         [](SQLSelectStmtComponent& s) { s.whereExpr->first = new SQLAbstractConditionComponent; },
         "SELECT\n\t*\nWHERE"},
    };
    for (const Case& c : cases) {
        // A new statement for each case, so that what one build function sets cannot reach the
        // next.
        SQLSelectStmtComponent statement;
        c.build(statement);
        EXPECT_EQ(writer(DatabaseTypeMySQL)->stringify(&statement), c.expected) << c.name;
    }
}

TEST(WriterLayout, DispatchGivesEveryComponentItsRangeAndNothingForBareOnes)
{
    auto w = writer(DatabaseTypePostgreSQL);
    SQLAbstractColumnComponent bareColumn;
    SQLAbstractSourceComponent bareSource;
    SQLAbstractConditionComponent bareCondition;
    for (AbstractQueryComponent* c : std::vector<AbstractQueryComponent*>{&bareColumn, &bareSource, &bareCondition}) {
        EXPECT_EQ(w->stringify(c), "");
        // A component that writes nothing still gets an entry, of length 0 at offset 0. The map
        // holds that entry alone, so each call replaces the ranges of the call before.
        ComponentRangeMap expected{{{c, 0}, {0, 0}}};
        EXPECT_EQ(w->componentRanges(), expected);
    }
    EXPECT_EQ(w->stringify(nullptr), "");
    // Null leaves an empty map, which also shows that the entry of the last bare component is
    // gone.
    EXPECT_TRUE(w->componentRanges().empty());
}

namespace {

// Counts calls across the whole program run, so a test must set it to 0 before it installs the
// hook below.
int quoteCalls = 0;
// Returns names unchanged except on the third call, which throws from the middle of the writing.
std::string throwOnThirdName(const std::string& name, int32_t, int32_t)
{
    if (++quoteCalls == 3)
        throw std::runtime_error("quote failed");
    return name;
}

// A MySQL writer that exposes the depth of the scope stack it inherits and records the greatest
// depth seen while select columns are written.
class ScopeProbe : public YXQueryComponentStringifier_MYSQL {
public:
    using YXQueryComponentStringifier_MYSQL::YXQueryComponentStringifier_MYSQL;
    size_t depth() const { return scopeStack_.size(); }
    size_t deepest = 0;
    StringifyResult stringifyExpr_ELEMSQLSelectColumnExpr(ELEMSQLSelectColumnExpr* e, int32_t indent,
                                                          TopLevelQueryComponentElementEnum kind) override
    {
        // Measured before the base class is called, while the scopes of the enclosing statements
        // are on the stack. Delegating afterwards keeps the text the same as that of a plain MySQL
        // writer.
        deepest = std::max(deepest, depth());
        return YXQueryComponentStringifier_MYSQL::stringifyExpr_ELEMSQLSelectColumnExpr(e, indent, kind);
    }
};

} // namespace

TEST(WriterLayout, AnExceptionLeavesTheScopeStackAndChainsAsItFoundThem)
{
    // Outer statement with a subquery whose WHERE chain quotes the third name.
    SQLSelectStmtComponent statement;
    auto* sub = new SQLSubquerySourceComponent;
    sub->statement = new SQLSelectStmtComponent;
    sub->statement->sourceExpr->root = leaf(table("t"));
    // The failure falls inside this chain, so the exception has to pass through a half-written
    // chain, the subquery and the outer statement.
    sub->statement->whereExpr->first =
        chain({compare(field("a"), CompareOpIsNull), compare(field("b"), CompareOpIsNull),
               compare(field("c"), CompareOpIsNull), compare(field("d"), CompareOpIsNull)});
    statement.sourceExpr->root = leaf(sub);

    ScopeProbe probe({DatabaseTypeMySQL, 0});
    // The reference text comes from a separate writer without the hook, to be compared with what
    // the probe writes after its failure.
    std::string clean = writer(DatabaseTypeMySQL)->stringify(&statement);
    {
        // The inner block ends the hook's lifetime before the probe is used again.
        QuoteHook hook(&throwOnThirdName);
        quoteCalls = 0;
        EXPECT_THROW(probe.stringify(&statement), std::runtime_error);
    }
    EXPECT_EQ(probe.depth(), 0u);
    // Two levels, the outer statement and the subquery, prove that the exception struck after the
    // stack had grown. Without this the depth of 0 above could mean that nothing was ever pushed.
    EXPECT_EQ(probe.deepest, 2u);
    // Nothing of the broken call is left over to leak into the next one.
    EXPECT_EQ(probe.stringify(&statement), clean);
    EXPECT_EQ(probe.depth(), 0u);
    // currentScope can be called while the stack is empty, and the scope it gives then holds no
    // sources.
    EXPECT_EQ(probe.currentScope().sources.size(), 0u);
}
