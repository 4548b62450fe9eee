#pragma once
// Reading the texts that ostra answers: a null answer is the empty text.

#include <cstddef>
#include <string>
#include <string_view>

namespace YX::QueryParserDetail {

inline std::string textOf(const char* answer) { return answer ? std::string(answer) : std::string(); }

inline std::string_view viewOf(const char* answer) { return answer ? std::string_view(answer) : std::string_view(); }

// ASCII upper case; other bytes (UTF-8 included) are kept as they are.
inline char upperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `text`, upper-cased byte by byte, is `upper`; no copy made.
inline bool upperEquals(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (upperAsciiChar(text[i]) != upper[i])
            return false;
    return true;
}

// The same for a NUL-terminated answer, read no further than it must be.
inline bool upperEquals(const char* text, std::string_view upper)
{
    for (char u : upper) {
        if (upperAsciiChar(*text) != u) // a NUL ends the text and matches no letter of `upper`
            return false;
        ++text;
    }
    return *text == '\0';
}

} // namespace YX::QueryParserDetail
