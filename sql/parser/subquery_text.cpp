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

namespace {

// Bytes that the scan of tidyingKeepsTokens must look at: outside a quoted
// run, and inside one (a superset of each run's own stops).
struct ByteSet {
    bool in[256];
};

constexpr ByteSet byteSet(std::string_view bytes)
{
    ByteSet set{};
    for (char c : bytes)
        set.in[static_cast<unsigned char>(c)] = true;
    return set;
}

constexpr ByteSet kOutside = byteSet("'\"\\`[$#-/");
constexpr ByteSet kInside = byteSet("'\"\n\\");

// The first byte from `i` that is in `set`, or n: eight bytes a step while
// none of them is.
size_t skipPlain(const unsigned char* p, size_t i, size_t n, const ByteSet& set)
{
    const bool* in = set.in;
    while (i + 8 <= n && !(in[p[i]] | in[p[i + 1]] | in[p[i + 2]] | in[p[i + 3]] | in[p[i + 4]] | in[p[i + 5]] |
                           in[p[i + 6]] | in[p[i + 7]]))
        i += 8;
    while (i < n && !in[p[i]])
        ++i;
    return i;
}

} // namespace

bool tidyingKeepsTokens(std::string_view inside)
{
    const auto* p = reinterpret_cast<const unsigned char*>(inside.data());
    const size_t n = inside.size();
    size_t i = 0;
    for (;;) {
        i = skipPlain(p, i, n, kOutside);
        if (i == n)
            return true;
        const unsigned char c = p[i];
        const unsigned char next = i + 1 < n ? p[i + 1] : 0;
        switch (c) {
        case '\'':
            if (i > 0 && (p[i - 1] == 'q' || p[i - 1] == 'Q'))
                return false;
            break;
        case '"':
            break;
        case '-':
            if (next == '-')
                return false;
            ++i;
            continue;
        case '/':
            if (next == '*')
                return false;
            ++i;
            continue;
        default: // \ ` [ $ #
            return false;
        }
        // A quoted run: to the next quote of its kind that is not doubled.
        ++i;
        for (;;) {
            i = skipPlain(p, i, n, kInside);
            if (i == n)
                return false; // the text ends inside it
            if (p[i] == c) {
                if (i + 1 < n && p[i + 1] == c) {
                    i += 2; // doubled: still inside
                    continue;
                }
                ++i;
                break;
            }
            if (p[i] == '\n' || p[i] == '\\')
                return false;
            ++i; // the other kind of quote
        }
    }
}

} // namespace YX::QueryParserDetail
