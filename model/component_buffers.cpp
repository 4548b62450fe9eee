#include "model/component_buffers.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace YX::ComponentBuffers {

namespace {

using Values = PointerVector<Component::AbstractQueryComponent>;

// Texts kept by the size of their block: list k holds blocks of at least
// kSmallestKept << k bytes, and less than twice that but in the last list.
// Shorter texts live inside the text itself or are not worth keeping. No
// list grows past kMaxKept.
constexpr size_t kTextLists = 8;
constexpr size_t kSmallestKept = 16;
constexpr size_t kMaxKept = size_t(1) << 16;
constexpr size_t kKeptBetweenParses = 256;
constexpr size_t kLargestKeptText = 64 * 1024;

struct Pool {
    std::vector<std::string> texts[kTextLists];
    std::vector<std::vector<std::string>> parts;
    std::vector<Values> values;

    // What stays kept between parses: as many blocks as a statement of some
    // size gives up, so that parsing statement after statement finds them,
    // and no text block above kLargestKeptText.
    void trim()
    {
        std::vector<std::string>& largest = texts[kTextLists - 1];
        largest.erase(std::remove_if(largest.begin(), largest.end(),
                                     [](const std::string& t) { return t.capacity() > kLargestKeptText; }),
                      largest.end());
        for (auto& list : texts)
            trimTo(list, kKeptBetweenParses);
        trimTo(parts, kKeptBetweenParses);
        trimTo(values, kKeptBetweenParses);
    }

    template <typename V>
    static void trimTo(std::vector<V>& list, size_t size)
    {
        if (list.size() > size)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(size), list.end());
    }
};

// Touched only while a Keeping lives, so never after the thread's own
// destructors have run.
Pool& pool()
{
    thread_local Pool kept;
    return kept;
}

// The thread's pool, set by the first Keeping on the thread: the paths that
// keep and take blocks, which run only while a Keeping lives, reach it
// without the guard of the thread-local object.
constinit thread_local Pool* keptPool = nullptr;

// The list for a block of `capacity` bytes, at least kSmallestKept: the
// power of two below it, counted from kSmallestKept.
size_t listOf(size_t capacity)
{
    static_assert(kSmallestKept == 16, "list 0 starts at 2^4");
    return std::min<size_t>(size_t(std::bit_width(capacity)) - 5, kTextLists - 1);
}

template <typename V>
void keepIn(std::vector<V>& list, V& item) noexcept
{
    if (list.size() >= kMaxKept)
        return;
    try {
        list.push_back(std::move(item));
    } catch (...) {
        // Not kept: the block goes back to the heap with the item.
    }
}

template <typename V>
void takeFrom(std::vector<V>& list, V& empty) noexcept
{
    if (!list.empty()) {
        empty.swap(list.back());
        list.pop_back();
    }
}

} // namespace

constinit thread_local unsigned Detail::keepingDepth = 0;

using Detail::keepingDepth;

// MinGW's emulated thread-local storage does not run destructors of
// thread-local objects reliably when a thread ends (the pool's texts were
// seen freed twice), so the Windows build keeps nothing: keepingDepth stays
// 0 there and every text and vector owns its block as everywhere else.
#ifdef _WIN32
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

Keeping::Keeping() noexcept
{
    if constexpr (kKeepBlocks)
        if (keepingDepth++ == 0 && !keptPool)
            keptPool = &pool();
}

Keeping::~Keeping()
{
    if constexpr (kKeepBlocks)
        if (--keepingDepth == 0)
            pool().trim();
}

void Detail::keep(std::string& text) noexcept
{
    text.clear();
    keepIn(keptPool->texts[listOf(text.capacity())], text);
}

void Detail::keep(std::vector<std::string>& parts) noexcept
{
    for (std::string& part : parts)
        giveUp(part);
    parts.clear();
    keepIn(keptPool->parts, parts);
}

void Detail::keep(Values& values) noexcept
{
    values.clear();
    keepIn(keptPool->values, values);
}

void Detail::assignKept(std::string& text, std::string_view value)
{
    // The last block of the list for the text's size when it holds the
    // text, else one of the next list, whose blocks all do.
    Pool& kept = *keptPool;
    const size_t k = listOf(std::max(value.size(), kSmallestKept));
    std::vector<std::string>* from = &kept.texts[k];
    if ((from->empty() || from->back().capacity() < value.size()) && k + 1 < kTextLists)
        from = &kept.texts[k + 1];
    if (!from->empty() && from->back().capacity() >= value.size()) {
        // Moved, not swapped: a kept block is on the heap, so the move only
        // takes its pointer, where a swap works out where both texts live.
        text = std::move(from->back());
        from->pop_back();
    }
    fill(text, value);
}

void Detail::takeKept(std::vector<std::string>& parts) noexcept
{
    takeFrom(keptPool->parts, parts);
}

void Detail::takeKept(Values& values) noexcept
{
    takeFrom(keptPool->values, values);
}

} // namespace YX::ComponentBuffers
