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

    if (indent.empty())
        return std::string(cut);

    // The indent at the very front goes, then every one that follows a "\n";
    // the runs in between are copied whole.
    std::string out;
    out.reserve(cut.size() - indent.size());
    size_t i = indent.size();
    for (;;) {
        const size_t lineBreak = cut.find('\n', i);
        if (lineBreak == std::string_view::npos) {
            out.append(cut.substr(i));
            return out;
        }
        out.append(cut.substr(i, lineBreak + 1 - i));
        i = lineBreak + 1;
        if (cut.substr(i, indent.size()) == indent)
            i += indent.size();
    }
}

bool tidyingChangesNothing(std::string_view inside)
{
    return inside.empty() || (!isBlank(inside.front()) && !isBlank(inside.back()));
}

bool tidyingKeepsTokens(std::string_view inside)
{
    const size_t n = inside.size();
    char quote = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = inside[i];
        const char next = i + 1 < n ? inside[i + 1] : '\0';
        if (quote) {
            if (c == quote) {
                if (next == quote)
                    ++i; // doubled: still inside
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

} // namespace YX::QueryParserDetail
