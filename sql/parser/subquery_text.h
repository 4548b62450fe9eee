#pragma once
// Tidies the text inside the brackets of a derived table before it is parsed
// as a statement of its own.

#include <string>
#include <string_view>

namespace YX::QueryParserDetail {

// Cuts the text from the start of the line that holds its first non-blank
// character to just after its last non-blank character, then removes that
// line's indent from the front and after every line break that it follows.
std::string tidySubqueryText(std::string_view inside);

} // namespace YX::QueryParserDetail
