// Long chains and deep FROM trees are written without deep recursion.

#include <gtest/gtest.h>

#include <algorithm>

#include "statement_builder.h"

using namespace writer_test;

// Writes a chain of 100000 conditions, a left-deep tree of 10000 joins and a right-deep one inside
// 1000 brackets. The trees are linked in plain loops, then stringify runs once on each. Comparing
// the full text would be unwieldy, so the tests count line breaks or commas, compare the start or
// end, and check a few ranges.
TEST(WriterDeepInput, HundredThousandAnds)
{
    constexpr int kConditions = 100000;
    SQLSelectStmtComponent statement;
    SQLAbstractConditionComponent* head = compare(field("a"), CompareOpEqual, expr("0"));
    // Keeping the tail makes each append one step instead of a walk along the chain.
    SQLAbstractConditionComponent* last = head;
    for (int i = 1; i < kConditions; ++i) {
        auto* c = compare(field("a"), CompareOpEqual, expr(std::to_string(i)));
        c->connector = LogicalOpAnd;
        last->next = c;
        last = c;
    }
    statement.whereExpr->first = head;
    auto w = writer(DatabaseTypePostgreSQL);
    const std::string text = w->stringify(&statement);
    // SELECT, the star and WHERE end three lines, and each of the 99999 connectives ends one more.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + kConditions - 1);
    // "AND", a line break, a tab and "a = 99999" are 3 + 2 + 9 = 14 characters.
    EXPECT_EQ(text.substr(text.size() - 14), "AND\n\ta = " + std::to_string(kConditions - 1));
    ComponentRangeMap r = w->componentRanges();
    EXPECT_EQ(r.at({last, 0}).start + r.at({last, 0}).length, int32_t(text.size()));
    // The head's part 0 covers the whole chain behind it, so it ends where the last condition
    // ends.
    EXPECT_EQ(r.at({head, 0}).start + r.at({head, 0}).length, int32_t(text.size()));
    EXPECT_EQ(r.at({head, ComponentRangePartComparison}).length, 5);
}

TEST(WriterDeepInput, TenThousandJoins)
{
    constexpr int kJoins = 10000;
    SQLSelectStmtComponent statement;
    YXSourceTreeNode* root = leaf(table("t0"));
    for (int i = 1; i <= kJoins; ++i) {
        auto* on = compare(field("a", {"t0"}), CompareOpEqual, field("a", {"t" + std::to_string(i)}));
        // The tree built so far becomes the left child, so t0 ends up deepest and is still written
        // first.
        root = joinNode(join(JoinTypeInner, on), root, leaf(table("t" + std::to_string(i))));
    }
    statement.sourceExpr->root = root;
    auto w = writer(DatabaseTypeMySQL);
    const std::string text = w->stringify(&statement);
    // Each join adds four line breaks: before INNER JOIN, the table, ON and the condition.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 4 * kJoins);
    EXPECT_EQ(text.substr(text.size() - 15), "t0.a = t10000.a");
    const std::string head = "SELECT\n\t*\nFROM\n\tt0\n\tINNER JOIN\n\tt1\n\tON \n\t\tt0.a = t1.a\n\tINNER JOIN";
    EXPECT_EQ(text.substr(0, head.size()), head);
    ComponentRangeMap r = w->componentRanges();
    // The outermost join covers everything after the 16 characters of "SELECT\n\t*\nFROM\n\t".
    EXPECT_EQ(r.at({root->value, 0}).length, int32_t(text.size()) - 16);
}

TEST(WriterDeepInput, TenThousandRightNestedJoinsAndDeepBrackets)
{
    constexpr int kJoins = 10000;
    SQLSelectStmtComponent statement;
    YXSourceTreeNode* root = leaf(table("t0"));
    // Here the tree so far becomes the right child, so t0 is again deepest but is written last.
    for (int i = 1; i <= kJoins; ++i)
        root = joinNode(join(JoinTypeComma), leaf(table("t" + std::to_string(i))), root);
    // Inside a thousand brackets, each one tab deeper.
    for (int i = 0; i < 1000; ++i) {
        auto* bracket = leaf(new SQLBracketedSourceNodeComponent);
        bracket->first = root;
        root = bracket;
    }
    statement.sourceExpr->root = root;
    const std::string text = writer(DatabaseTypeSQLite)->stringify(&statement);
    // One tab from FROM and one for each of the 1000 brackets give 1001. The line break after t0
    // belongs to the innermost closing bracket.
    const std::string deepest = "\n" + std::string(1001, '\t') + "t0\n";
    EXPECT_NE(text.find(deepest), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), kJoins);
    EXPECT_EQ(text.substr(text.size() - 3), "\n\t)");
}
