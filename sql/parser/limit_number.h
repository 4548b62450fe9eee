#pragma once
// Reads the number of a row-limit text ("10", "10 ROWS", "-1").

#include <cstdint>
#include <string_view>

namespace YX::QueryParserDetail {

// Base-10 integer after optional leading white space and sign, up to the first
// character that is not a digit. -1 when there is no digit there or the value
// does not fit in 32 signed bits.
int32_t readLimitNumber(std::string_view text);

} // namespace YX::QueryParserDetail
