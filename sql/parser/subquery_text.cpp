#include "sql/parser/subquery_text.h"

namespace YX::QueryParserDetail {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
} // namespace

std::string tidySubqueryText(std::string_view inside)
{
    size_t first = 0;
    while (first < inside.size() && isBlank(inside[first]))
        ++first;
    if (first == inside.size())
        return {};
    size_t end = inside.size();
    while (end > first && isBlank(inside[end - 1]))
        --end;
    size_t lineStart = first;
    while (lineStart > 0 && !isLineBreak(inside[lineStart - 1]))
        --lineStart;
    std::string_view cut = inside.substr(lineStart, end - lineStart);
    // Everything before the first non-blank character of its own line: no
    // line break in it.
    const std::string_view indent = cut.substr(0, first - lineStart);

    std::string out;
    out.reserve(cut.size());
    size_t i = 0;
    if (!indent.empty())
        i = indent.size(); // the indent at the very front goes too
    while (i < cut.size()) {
        const char c = cut[i];
        out.push_back(c);
        ++i;
        if (c == '\n' && !indent.empty() && cut.substr(i, indent.size()) == indent)
            i += indent.size();
    }
    return out;
}

} // namespace YX::QueryParserDetail
