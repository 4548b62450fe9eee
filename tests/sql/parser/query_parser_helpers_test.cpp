// The small readers of the query parser: row-limit numbers, subquery text
// tidying, join operator texts.

#include <gtest/gtest.h>

#include "sql/parser/limit_number.h"
#include "sql/parser/subquery_text.h"
#include "sql/query_parser.h"

namespace YX::Test {
namespace {

using QueryParserDetail::readLimitNumber;
using QueryParserDetail::tidySubqueryText;

// Runs three small text readers over tables of input and expected result: row-limit numbers, the
// tidying of subquery text, and join operators. The checks are EXPECTs, so one wrong row does not
// hide the rows after it.
TEST(QueryParserHelpers, LimitNumbers)
{
    // Leading blanks and a sign are accepted, then digits up to the first other character. The
    // sign must touch the digits, so "- 5" fails. Text without a number and values outside int32_t
    // give -1, the same as the text "-1": 2147483648 is one too large, while -2147483648 still
    // fits.
    const std::pair<const char*, int32_t> cases[] = {
        {"10", 10},
        {"10 ROWS", 10},
        {"  42", 42},
        {"+7", 7},
        {"-1", -1},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"-2147483648", INT32_MIN},
        {"-2147483649", -1},
        {"99999999999999999999999", -1},
        {"", -1},
        {"ALL", -1},
        {"- 5", -1},
        {"+", -1},
        {"12abc", 12},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(readLimitNumber(text), value) << '"' << text << '"';
}

// Blanks around the whole text go, and the indent of its first line is taken off the later lines.
// Text that starts at once has no such indent, so its later lines keep theirs.
TEST(QueryParserHelpers, SubqueryTextLosesTheIndentOfItsFirstLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT b FROM u", "SELECT b FROM u"},
        {"  SELECT b FROM u  ", "SELECT b FROM u"},
        {"\n    SELECT b\n    FROM u\n    WHERE c = 1\n", "SELECT b\nFROM u\nWHERE c = 1"},
        // Lines indented deeper keep what goes beyond the first line's indent.
        {"\n  SELECT b\n    FROM u\n  WHERE c = 1\n  ", "SELECT b\n  FROM u\nWHERE c = 1"},
        // A line indented less keeps its own indent.
        {"\n    SELECT b\n  FROM u", "SELECT b\n  FROM u"},
        {"\r\n\tSELECT b\r\n\tFROM u\r\n", "SELECT b\r\nFROM u"},
        {"SELECT b\n    FROM u", "SELECT b\n    FROM u"},
        {"   \n  ", ""},
        {"", ""},
    };
    for (auto [inside, tidied] : cases)
        EXPECT_EQ(tidySubqueryText(inside), tidied) << '"' << inside << '"';
}

// Case does not matter and OUTER may be left out. Texts that match no listed form, the empty one
// included, give JoinTypeCustom rather than an error. NATURAL before LEFT, RIGHT or FULL does not
// change the type, but NATURAL INNER JOIN is custom although INNER JOIN is not, so simply dropping
// the word would break that row.
TEST(QueryParserHelpers, JoinOperatorTexts)
{
    const std::pair<const char*, JoinType> cases[] = {
        {",", JoinTypeComma},
        {"JOIN", JoinTypeCustom},
        {"INNER JOIN", JoinTypeInner},
        {"inner join", JoinTypeInner},
        {"LEFT JOIN", JoinTypeLeft},
        {"LEFT OUTER JOIN", JoinTypeLeft},
        {"RIGHT JOIN", JoinTypeRight},
        {"RIGHT OUTER JOIN", JoinTypeRight},
        {"CROSS JOIN", JoinTypeCross},
        {"FULL JOIN", JoinTypeFullOuter},
        {"OUTER JOIN", JoinTypeFullOuter},
        {"FULL OUTER JOIN", JoinTypeFullOuter},
        {"NATURAL JOIN", JoinTypeCustom},
        {"NATURAL LEFT JOIN", JoinTypeLeft},
        {"natural left outer join", JoinTypeLeft},
        {"NATURAL RIGHT JOIN", JoinTypeRight},
        {"NATURAL FULL OUTER JOIN", JoinTypeFullOuter},
        {"NATURAL INNER JOIN", JoinTypeCustom},
        {"STRAIGHT_JOIN", JoinTypeCustom},
        {"CROSS APPLY", JoinTypeCustom},
        {"", JoinTypeCustom},
    };
    for (auto [text, type] : cases)
        EXPECT_EQ(YXQueryParser::joinTypeOf(text), type) << '"' << text << '"';
}

} // namespace
} // namespace YX::Test
