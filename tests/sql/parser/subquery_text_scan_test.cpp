// tidyingKeepsTokens skips plain bytes eight at a time; its answers are
// those of the byte-by-byte scan it replaced (kept here), for seeded random
// texts made of the bytes it looks at and of plain ones.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "sql/parser/subquery_text.h"

namespace YX {
namespace {

// The previous implementation, byte by byte.
bool previousTidyingKeepsTokens(std::string_view inside)
{
    const size_t n = inside.size();
    char quote = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = inside[i];
        const char next = i + 1 < n ? inside[i + 1] : '\0';
        if (quote) {
            if (c == quote) {
                if (next == quote)
                    ++i;
                else
                    quote = 0;
            } else if (c == '\n' || c == '\\') {
                return false;
            }
            continue;
        }
        switch (c) {
        case '\'':
            if (i > 0 && (inside[i - 1] == 'q' || inside[i - 1] == 'Q'))
                return false;
            quote = c;
            break;
        case '"':
            quote = c;
            break;
        case '\\':
        case '`':
        case '[':
        case '$':
        case '#':
            return false;
        case '-':
            if (next == '-')
                return false;
            break;
        case '/':
            if (next == '*')
                return false;
            break;
        default:
            break;
        }
    }
    return quote == 0;
}

TEST(SubqueryTextScan, AgreesWithTheByteByByteScan)
{
    // Mostly plain bytes with a few that matter, so that both answers occur.
    const std::string_view special = "'\"\\`[$#-/*\nqQ";
    std::mt19937_64 rng(5);
    int kept = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text(rng() % 48, ' ');
        const unsigned rate = 2 + unsigned(rng() % 30);
        for (char& c : text)
            c = rng() % rate == 0 ? special[rng() % special.size()] : char(' ' + rng() % 95);
        const bool expected = previousTidyingKeepsTokens(text);
        kept += expected;
        ASSERT_EQ(QueryParserDetail::tidyingKeepsTokens(text), expected) << '"' << text << '"';
    }
    EXPECT_GT(kept, 10000);
    EXPECT_LT(kept, 190000);
}

} // namespace
} // namespace YX
