// Long chains build in constant stack: 100,000 ANDs, 10,000 joins.

#include <gtest/gtest.h>

#include <string>

#include "sql/parser/parse_helpers.h"

namespace YX::Test {
namespace {

using namespace Component::SQL;

// Generates very long or deeply nested SQL, parses it and walks the result with plain loops, so
// the checks need no recursion of their own. The tests count the nodes and check the shape: a flat
// list for conditions, a left-deep tree for joins, one statement per level for derived tables.
// longCondition makes the chains: 3 terms with " AND " give "c0 = 0 AND c1 = 1 AND c2 = 2". The
// connective goes between terms only and must bring its own blanks.
std::string longCondition(int terms, const char* connective)
{
    std::string text;
    // An estimate that saves most regrowth, not a limit: " AND c99999 = 99999" takes 19
    // characters, and the string grows when needed.
    text.reserve(static_cast<size_t>(terms) * 16);
    for (int i = 0; i < terms; ++i) {
        if (i)
            text += connective;
        text += "c" + std::to_string(i) + " = " + std::to_string(i);
    }
    return text;
}

TEST(QueryParserDeep, HundredThousandAndsMakeOneFlatChain)
{
    const int terms = 100000;
    ParseOutcome out = parseText("SELECT a FROM t WHERE " + longCondition(terms, " AND "), DatabaseTypeMySQL);
    ASSERT_EQ(out.error, "");
    int length = 0;
    bool connectorsAnd = true;
    bool comparisons = true;
    // The results are gathered in flags, so a wrong chain reports one failure instead of 100,000.
    // The first condition is checked too: it carries LogicalOpAnd although nothing stands before
    // it.
    for (auto* c = out.statement->whereExpr->first; c; c = c->next) {
        ++length;
        connectorsAnd = connectorsAnd && c->connector == LogicalOpAnd;
        auto* compare = dynamic_cast<SQLCompareConditionComponent*>(c);
        // The cast gives null for any other kind of condition, so the pointer is tested before
        // compareOp is read.
        comparisons = comparisons && compare && compare->compareOp == CompareOpEqual;
    }
    EXPECT_EQ(length, terms);
    EXPECT_TRUE(connectorsAnd);
    EXPECT_TRUE(comparisons);
}

TEST(QueryParserDeep, LongChainInsideBracketsAndJoinCondition)
{
    const int terms = 100000;
    ParseOutcome out = parseText("SELECT a FROM t JOIN u ON (" + longCondition(terms, " OR ") + ")",
                                 DatabaseTypePostgreSQL);
    ASSERT_EQ(out.error, "");
    YXSourceTreeNode* root = out.statement->sourceExpr->root;
    ASSERT_NE(root, nullptr);
    auto* join = dynamic_cast<SQLJoinSourceNodeComponent*>(root->value);
    ASSERT_NE(join, nullptr);
    // The brackets stay in the tree as a condition of their own, and the chain hangs below them on
    // inner, not directly on the join.
    auto* bracket = dynamic_cast<SQLBracketedConditionComponent*>(join->condition);
    ASSERT_NE(bracket, nullptr);
    int length = 0;
    for (auto* c = bracket->inner; c; c = c->next)
        ++length;
    EXPECT_EQ(length, terms);
}

TEST(QueryParserDeep, TenThousandJoinsMakeALeftDeepTree)
{
    const int joins = 10000;
    std::string sql = "SELECT * FROM t0";
    for (int i = 1; i <= joins; ++i)
        sql += " JOIN t" + std::to_string(i) + " ON t" + std::to_string(i - 1) + ".a = t" + std::to_string(i) + ".a";
    ParseOutcome out = parseText(sql, DatabaseTypeMySQL);
    ASSERT_EQ(out.error, "");
    int depth = 0;
    YXSourceTreeNode* node = out.statement->sourceExpr->root;
    // The root is the last join written. Its second child is the table joined there and first
    // leads to the joins before it, so the right-hand names run t10000, t9999 and so on down to
    // t1, and the node left over is t0.
    while (node && dynamic_cast<SQLJoinSourceNodeComponent*>(node->value)) {
        auto* right = dynamic_cast<SQLIdentifierSourceComponent*>(node->second->value);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->objectName, "t" + std::to_string(joins - depth));
        // Each join must have kept its own ON comparison, not just its table.
        auto* on = dynamic_cast<SQLCompareConditionComponent*>(
            static_cast<SQLJoinSourceNodeComponent*>(node->value)->condition);
        ASSERT_NE(on, nullptr);
        ++depth;
        node = node->first;
    }
    EXPECT_EQ(depth, joins);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(static_cast<SQLIdentifierSourceComponent*>(node->value)->objectName, "t0");
}

} // namespace
} // namespace YX::Test

namespace YX::Test {
namespace {

// Every derived table is parsed as a statement of its own, one level inside
// the other. Deeper nesting is bounded by ostra, which refuses it once the
// thread's stack runs short; 200 levels fit in a 1 MB stack.
TEST(QueryParserDeep, NestedSubqueriesEachBecomeAStatement)
{
    const int levels = 200;
    std::string sql = "SELECT a FROM t";
    // Each round wraps the text so far, so q0 is the innermost alias and q199 the outermost.
    for (int i = 0; i < levels; ++i)
        sql = "SELECT a FROM (" + sql + ") AS q" + std::to_string(i);
    ParseOutcome out = parseText(sql, DatabaseTypePostgreSQL);
    ASSERT_EQ(out.error, "");
    int depth = 0;
    const SQLSelectStmtComponent* statement = out.statement.get();
    // Goes down one statement per derived table. The innermost one reads from the plain table t,
    // so the cast fails there and statement is left pointing at it for the last check.
    while (statement->sourceExpr->root) {
        auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(statement->sourceExpr->root->value);
        if (!subquery)
            break;
        ++depth;
        statement = subquery->statement;
    }
    EXPECT_EQ(depth, levels);
    EXPECT_EQ(dumpStatement(*statement), "select: inferred F{t.a src=t} | from: T{t}");
}

} // namespace
} // namespace YX::Test
