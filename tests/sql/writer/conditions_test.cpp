// Conditions: comparisons, chains and connectives, brackets, value lists.

#include <gtest/gtest.h>

#include "statement_builder.h"

using namespace writer_test;

namespace {

// Builds WHERE trees by hand, writes them inside an otherwise empty SELECT and compares the text
// exactly. writeWhere hangs one head condition on a statement, applies the list mode option if
// given, and cuts off the fixed text up to the first condition, so expectations start there. A
// head that writes nothing comes back as an empty string. The two tests that check ranges build
// their own statement, because they need the writer and the component pointers after the text is
// written.
std::string writeWhere(DatabaseType type, SQLAbstractConditionComponent* head, YXVariant* listMode = nullptr)
{
    SQLSelectStmtComponent statement;
    statement.whereExpr->first = head;
    auto w = writer(type);
    if (listMode)
        w->setOption("SQLConditionValueListMode", *listMode);
    std::string text = w->stringify(&statement);
    // This case must come before the substr below: the text is 15 characters here and the prefix
    // 17, so cutting at the prefix would throw out_of_range.
    if (text == "SELECT\n\t*\nWHERE")
        return "";
    const std::string prefix = "SELECT\n\t*\nWHERE\n\t";
    // A failed EXPECT does not stop the function, so a wrong opening is reported and the remainder
    // is still returned for the caller's comparison.
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    return text.substr(prefix.size());
}

} // namespace

// Uses raw numbers instead of the enum names, so a renumbered operator shows up here as changed
// text.
TEST(WriterConditions, EveryComparisonOperator)
{
    struct Case {
        int32_t op;
        std::string expected;
    };
    // -1 puts the operands side by side with no operator, while -2 and 22 lie outside the known
    // numbers and write nothing, not even the left operand. 14 to 17 ignore the right operand. 18
    // and 19 end in "AND " because the list holds one value and the upper bound stays empty.
    const std::vector<Case> cases = {
        {-1, "a x"},
        {0, "a = x"},
        {1, "a <> x"},
        {2, "a < x"},
        {3, "a <= x"},
        {4, "a > x"},
        {5, "a >= x"},
        {6, "a LIKE x"},
        {7, "a NOT LIKE x"},
        {8, "a LIKE '%x%'"},
        {9, "a NOT LIKE '%x%'"},
        {10, "a LIKE 'x%'"},
        {11, "a NOT LIKE 'x%'"},
        {12, "a LIKE '%x'"},
        {13, "a NOT LIKE '%x'"},
        {14, "a IS NULL"},
        {15, "a IS NOT NULL"},
        {16, "a = ''"},
        {17, "a <> ''"},
        {18, "a BETWEEN x AND "},
        {19, "a NOT BETWEEN x AND "},
        {20, "a IN (x)"},
        {21, "a NOT IN (x)"},
        {22, ""},
        {-2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), c.op, values({expr("x")}))), c.expected) << c.op;
        // The right operand written as a plain column.
        if (c.op != 18 && c.op != 19) {
            // Both forms of right operand must give the same text, so IN puts its brackets around
            // a plain column too: "a IN (x)".
            EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), c.op, expr("x"))), c.expected) << c.op;
        }
    }
    // An unknown operator drops both operands, but the NOT is written before the operator is
    // judged by its result, so "NOT " with its blank remains.
    auto* negated = compare(field("a"), 99, expr("x"));
    negated->negated = true;
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, negated), "NOT ");
}

// The operator decides how much of a list is used: IN joins the values with commas, BETWEEN takes
// up to two joined by AND, and = takes the first.
TEST(WriterConditions, ValueListsByOperator)
{
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), CompareOpIn, values({expr("1"), expr("2")}))),
              "a IN (1,2)");
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), CompareOpBetween, values({expr("1")}))),
              "a BETWEEN 1 AND ");
    // The third value is dropped, since a range has two bounds.
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL,
                         compare(field("a"), CompareOpNotBetween, values({expr("1"), expr("2"), expr("3")}))),
              "a NOT BETWEEN 1 AND 2");
    // A missing value writes nothing, the separator in front of it stays.
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), CompareOpIn, values({expr("1"), nullptr, expr("3")}))),
              "a IN (1,,3)");
    // A missing value in first place leaves no comma behind, unlike one in the middle.
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), CompareOpIn, values({nullptr, expr("2")}))),
              "a IN (2)");
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), CompareOpEqual, values({expr("1"), expr("2")}))),
              "a = 1");
    // A negated list carries its NOT inside the brackets, in front of the first value. The
    // operator stays IN and does not turn into NOT IN.
    auto* notList = values({expr("1"), expr("2")});
    notList->negated = true;
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, compare(field("a"), CompareOpIn, notList)), "a IN (NOT 1,2)");
}

// Without the option a list that is not a right operand joins its values with commas. Mode 2
// writes at most two joined by AND, and mode 0 writes the first alone.
TEST(WriterConditions, ListModeOptionForValuesReachedDirectly)
{
    YXVariant two = YXVariant::fromInteger(2);
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, values({expr("1"), expr("2"), expr("3")})), "1,2,3");
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, values({expr("1"), expr("2"), expr("3")}), &two), "1 AND 2");
    // As left operand it takes the option; as right operand its operator's mode.
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL,
                         compare(values({expr("1"), expr("2"), expr("3")}), CompareOpIn,
                                 values({expr("4"), expr("5"), expr("6")})),
                         &two),
              "1 AND 2 IN (4,5,6)");
    YXVariant zero = YXVariant::fromInteger(0);
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, values({expr("1"), expr("2")}), &zero), "1");
}

// Checks two ranges for each condition: the comparison part covers its own text, and part 0 also
// covers whatever follows it in the chain.
TEST(WriterConditions, ChainTokensAndRanges)
{
    // NOT a = 1 AND b = 2
    auto* first = compare(expr("a"), CompareOpEqual, expr("1"));
    first->negated = true;
    auto* second = compare(field("b"), CompareOpEqual, values({expr("2")}));
    SQLSelectStmtComponent statement;
    statement.whereExpr->first = chain({first, second});
    auto w = writer(DatabaseTypeMySQL);
    const std::string text = w->stringify(&statement);
    const std::string prefix = "SELECT\n\t*\nWHERE\n\t";
    // ASSERT stops the test on different text, because the offsets below are counted from exactly
    // this string.
    ASSERT_EQ(text, prefix + "NOT a = 1 AND\n\tb = 2");
    const int32_t at = int32_t(prefix.size());
    ComponentRangeMap r = w->componentRanges();
    // "NOT a = 1" is 9 characters, so the range of a comparison includes its NOT.
    EXPECT_EQ(r.at({first, ComponentRangePartComparison}), (YXRange{at, 9}));
    // The rest of the chain belongs to the first condition's part 0, which therefore runs to the
    // end: 9 for the comparison, 4 for " AND", 2 for the line break and tab, 5 for "b = 2", 20 in
    // total.
    EXPECT_EQ(r.at({first, 0}), (YXRange{at, int32_t(text.size()) - at}));
    // The second comparison starts after 9 + 4 + 2 = 15 characters.
    EXPECT_EQ(r.at({second, ComponentRangePartComparison}), (YXRange{at + 15, 5}));
    // Nothing follows the second condition, so its two ranges are equal.
    EXPECT_EQ(r.at({second, 0}), (YXRange{at + 15, 5}));

    // The connective's own node carries its token: the word with the blank before it.
    auto* orNext = compare(field("c"), CompareOpIsNull);
    // The connector sits on the later condition and says how it is joined to the one before it.
    orNext->connector = LogicalOpOr;
    second->next = orNext;
    // Called with the condition in front of the connective. The result holds the connective and
    // the condition after it, on a new line at the given three tabs.
    auto connective = w->stringifyConditionConnective(second, 3);
    EXPECT_EQ(connective.tokenRanges.at(ComponentRangePartConnective), (YXRange{0, 3}));
    std::string flat;
    ComponentRangeMap unused;
    connective.flatten(flat, unused, 0);
    EXPECT_EQ(flat, " OR\n\t\t\tc IS NULL");
    // The node's length must match the flattened bytes: 3 for " OR", 4 for the line break and
    // tabs, 9 for "c IS NULL", which makes 16.
    EXPECT_EQ(connective.length, int32_t(flat.size()));
}

TEST(WriterConditions, ConnectorsBracketsAndNegation)
{
    auto* odd = compare(field("b"), CompareOpIsNull);
    // An unknown connector writes no word, but its blank and the line break stay, hence the blank
    // at the end of the first line.
    odd->connector = 7;
    auto* head = compare(field("a"), CompareOpIsNull);
    head->next = odd;
    EXPECT_EQ(writeWhere(DatabaseTypeMySQL, head), "a IS NULL \n\tb IS NULL");

    // The inner chain is written one tab deeper and the closing bracket returns to the bracket's
    // own level. The NOT goes in front of the opening bracket, so it covers the whole inner chain.
    auto* bracket = new SQLBracketedConditionComponent;
    bracket->negated = true;
    bracket->inner = chain({compare(field("a"), CompareOpEqual, expr("1")), compare(field("b"), CompareOpEqual, expr("2"))},
                           LogicalOpOr);
    EXPECT_EQ(writeWhere(DatabaseTypePostgreSQL, chain({bracket, compare(field("c"), CompareOpIsNotNull)})),
              "NOT (\n\t\ta = 1 OR\n\t\tb = 2\n\t) AND\n\tc IS NOT NULL");
}

// The pattern operators wrap their operand in quotes and percent signs, so a quote inside it has
// to be doubled or the literal would end early.
TEST(WriterConditions, PatternOperandCannotEndItsLiteral)
{
    struct Case {
        DatabaseType type;
        int32_t op;
        std::string value;
        std::string expected;
    };
    // MySQL and MariaDB also double the backslash, which escapes the next character in their
    // literals by default. The value a\' b becomes a\\'' b there, while the PostgreSQL and Dameng
    // rows keep a single backslash.
    const std::vector<Case> cases = {
        {DatabaseTypePostgreSQL, CompareOpContains, "it's", "a LIKE '%it''s%'"},
        {DatabaseTypePostgreSQL, CompareOpBeginsWith, "x' OR '1'='1", "a LIKE 'x'' OR ''1''=''1%'"},
        {DatabaseTypePostgreSQL, CompareOpEndsWith, "a\\b", "a LIKE '%a\\b'"},
        {DatabaseTypeSQLite, CompareOpNotContains, "'", "a NOT LIKE '%''%'"},
        {DatabaseTypeOracle, CompareOpNotBeginsWith, "o'k", "a NOT LIKE 'o''k%'"},
        {DatabaseTypeSQLServer, CompareOpNotEndsWith, "o'k", "a NOT LIKE '%o''k'"},
        {DatabaseTypeDameng, CompareOpContains, "o'k\\", "a LIKE '%o''k\\%'"},
        {DatabaseTypeMySQL, CompareOpContains, "a\\' b", "a LIKE '%a\\\\'' b%'"},
        {DatabaseTypeMariaDB, CompareOpEndsWith, "\\", "a LIKE '%\\\\'"},
        // Only the pattern operators put their operand inside a literal.
        {DatabaseTypeMySQL, CompareOpEqual, "'x'", "a = 'x'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writeWhere(c.type, compare(field("a"), c.op, values({expr(c.value)}))), c.expected) << c.value;
}

// Escaping makes the operand longer than its source, and ranges must count the written bytes.
TEST(WriterConditions, PatternOperandRangesCoverTheEscapedBytes)
{
    SQLSelectStmtComponent statement;
    auto* value = expr("it's");
    auto* list = values({value});
    auto* cmp = compare(field("a"), CompareOpContains, list);
    statement.whereExpr->first = chain({cmp, compare(field("b"), CompareOpIsNull)});
    auto w = writer(DatabaseTypeMySQL);
    const std::string text = w->stringify(&statement);
    const std::string prefix = "SELECT\n\t*\nWHERE\n\t";
    ASSERT_EQ(text, prefix + "a LIKE '%it''s%' AND\n\tb IS NULL");
    const int32_t at = int32_t(prefix.size());
    ComponentRangeMap r = w->componentRanges();
    // The value starts after the 9 characters of "a LIKE '%" and is 5 long, since it's is written
    // as it''s.
    EXPECT_EQ(r.at({value, 0}), (YXRange{at + 9, 5}));
    // The right operand's value list is written past stringifyComponent: no range of its own.
    EXPECT_EQ(r.count({list, 0}), 0u);
    // 9 characters up to the percent sign, 5 for the value and 2 for "%'" give 16. The AND that
    // follows is not part of the comparison.
    EXPECT_EQ(r.at({cmp, ComponentRangePartComparison}), (YXRange{at, 16}));
}
