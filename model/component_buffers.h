#pragma once
// The heap blocks of the texts and vectors inside components. A parse tears
// the statement's old components down and makes its new ones right after:
// while it runs, the blocks that torn-down components give up are kept on
// the thread and handed to the components it makes, instead of going back
// to the heap and coming out of it again, some hundred times per statement.
// Outside a parse nothing is given up, and the texts and vectors stay what
// they are: std::string and std::vector, each owning its own block. The
// Windows build keeps nothing at all (no per-thread pool there).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/pointer_vector.h"

namespace YX {

namespace Component {
class AbstractQueryComponent;
}

namespace ComponentBuffers {

// While one lives on a thread, the blocks given up there are kept; the
// outermost one frees those not taken again beyond a few hundred of each
// kind, which the thread keeps for its next parse (until it ends). Nests.
class Keeping {
public:
    Keeping() noexcept;
    ~Keeping();
    Keeping(const Keeping&) = delete;
    Keeping& operator=(const Keeping&) = delete;
};

namespace Detail {
// Keepings alive on the thread. Trivial, so that reading it costs no guard.
extern constinit thread_local unsigned keepingDepth;
void keep(std::string& text) noexcept;
void keep(std::vector<std::string>& parts) noexcept;
void keep(PointerVector<Component::AbstractQueryComponent>& values) noexcept;
// assign() for a text that a kept block may hold and its own may not.
void assignKept(std::string& text, std::string_view value);
// The empty vector takes the last kept block of its kind, when there is one.
void takeKept(std::vector<std::string>& parts) noexcept;
void takeKept(PointerVector<Component::AbstractQueryComponent>& values) noexcept;
// A new component's text is empty, and appending to an empty text is
// assigning it: the shorter path of the two in the library.
inline void fill(std::string& text, std::string_view value)
{
    if (text.empty())
        text.append(value.data(), value.size());
    else
        text.assign(value.data(), value.size());
}
} // namespace Detail

// From a component's destructor: the block of the text or vector is kept
// when a Keeping lives on the thread and the block is on the heap; the text
// or vector is left empty then.
inline void giveUp(std::string& text) noexcept
{
    if (Detail::keepingDepth != 0 && text.capacity() > 15) [[unlikely]]
        Detail::keep(text);
}
inline void giveUp(std::vector<std::string>& parts) noexcept
{
    if (Detail::keepingDepth != 0 && parts.capacity() != 0) [[unlikely]]
        Detail::keep(parts);
}
inline void giveUp(PointerVector<Component::AbstractQueryComponent>& values) noexcept
{
    if (Detail::keepingDepth != 0 && values.capacity() != 0) [[unlikely]]
        Detail::keep(values);
}

// For a component being made: the text becomes `value`, in a kept block
// when one is large enough.
inline void assign(std::string& text, std::string_view value)
{
    if (Detail::keepingDepth != 0 && value.size() > text.capacity())
        Detail::assignKept(text, value);
    else
        Detail::fill(text, value);
}
// The part goes at the end of the vector, as assign() makes a text.
inline void append(std::vector<std::string>& parts, std::string_view part)
{
    parts.emplace_back();
    assign(parts.back(), part);
}
// The empty vector gets room for `size` entries, in a kept block when there
// is one. Inline, as are assign() and append(): every component being made
// calls them, and their common path is a test or two.
inline void reserve(std::vector<std::string>& parts, size_t size)
{
    if (Detail::keepingDepth != 0 && parts.capacity() < size)
        Detail::takeKept(parts);
    parts.reserve(size);
}
inline void reserve(PointerVector<Component::AbstractQueryComponent>& values, size_t size)
{
    if (Detail::keepingDepth != 0 && values.capacity() < size)
        Detail::takeKept(values);
    values.reserve(size);
}

} // namespace ComponentBuffers

} // namespace YX
