#include "sql/parser/limit_number.h"

#include <cstdint>

namespace YX::QueryParserDetail {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

int32_t readLimitNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text[i]))
        return -1;
    // Accumulate as a magnitude that may reach 2^31 (INT32_MIN); stop as soon as
    // it leaves that range so that long digit runs cannot overflow.
    const int64_t limit = negative ? int64_t{1} << 31 : INT32_MAX;
    int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return -1;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

} // namespace YX::QueryParserDetail
