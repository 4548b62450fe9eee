#pragma once
// Reading the texts that ostra answers: an absent answer is the empty text.

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "platform/ostra/ostra.h"

namespace YX::QueryParserDetail {

inline std::string textOf(const char* answer) { return answer ? std::string(answer) : std::string(); }

inline std::string_view viewOf(const char* answer) { return answer ? std::string_view(answer) : std::string_view(); }

// An answer with its length; absent is the empty text.
inline std::string_view viewOf(OstraText answer)
{
    return answer.text ? std::string_view(answer.text, static_cast<size_t>(answer.length)) : std::string_view();
}

// Every text of a node at once (all absent for no node). ostra answers
// nothing for a node only when its memory runs out: that is reported as such,
// not built as a node without texts.
template <typename Texts, typename Node>
Texts textsOf(const Node* node, int (*read)(const Node*, Texts*))
{
    Texts texts; // every member written by `read`
    if (!read(node, &texts) && node)
        throw std::bad_alloc();
    return texts;
}
inline OstraColumnTexts textsOf(const ::OstraColumn* item) { return textsOf(item, &ostra_select_column_texts); }
inline OstraTableTexts textsOf(const ::OstraTable* table) { return textsOf(table, &ostra_select_tab_texts); }
inline OstraExprTexts textsOf(const ::OstraExpr* expression) { return textsOf(expression, &ostra_expr_texts); }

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
