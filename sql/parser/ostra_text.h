#pragma once
// Copies of the texts that ostra answers: a null answer is the empty text.

#include <string>

namespace YX::QueryParserDetail {

inline std::string textOf(const char* answer) { return answer ? std::string(answer) : std::string(); }

// ASCII upper case; other bytes (UTF-8 included) are kept as they are.
inline std::string upperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace YX::QueryParserDetail
