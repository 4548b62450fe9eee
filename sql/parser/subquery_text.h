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

// Whether tidySubqueryText gives `inside` back unchanged: it does exactly
// when the text is empty or begins and ends with a character that is not
// blank.
bool tidyingChangesNothing(std::string_view inside);

// Whether every blank that tidying takes out of `inside` lies between
// tokens, in the reading of every dialect, so that the tidied text is the
// same sequence of tokens, each written as before and with the same
// neighbours touching. True when no line break and neither end of the text
// lies inside a quoted run, and the text holds nothing whose reading differs
// between dialects around a line break: no comment opener ("--", "/*", "#"),
// no backslash, no backtick, bracket or dollar quoting, and no Oracle
// q-quote. A quoted run goes from ' or " to the next one of its kind that is
// not doubled.
bool tidyingKeepsTokens(std::string_view inside);

} // namespace YX::QueryParserDetail
