#pragma once
// Storage for component objects. A statement is built from a few hundred
// small objects that die together, so the blocks come from per-thread free
// lists of 16-byte size classes instead of the general heap. A block freed on
// another thread joins that thread's lists; the lists of a thread that ends
// go to a shared depot that later threads draw from. Memory is kept for reuse
// and never handed back to the system. The sanitizer and Windows builds use
// the general heap for every block.
//
// The common paths are inline: the sizes that components and tree nodes ask
// for are known where they are made and deleted, so the size class is worked
// out by the compiler and a block costs a few loads and stores.

#include <cstddef>
#include <new>

namespace YX::ComponentStorage {

// Blocks above this size come from ::operator new.
inline constexpr std::size_t kLargestPooled = 512;

// allocate throws std::bad_alloc as ::operator new does; release is given the
// size that allocate was given for the block.
#if defined(YX_UNDER_ASAN) || defined(_WIN32)

// Every block goes to the heap: under the sanitizer, so that it sees every
// use; on Windows, because MinGW's emulated thread-local storage hands a
// thread-local destructor a fresh copy of the other thread-local variables,
// so the lists of a thread that ends would never reach the depot.
inline void* allocate(std::size_t size) { return ::operator new(size); }
inline void release(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace Detail {

inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kClasses = kLargestPooled / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// A thread's lists. Trivial and constant-initialised, so reaching them costs
// no guard check; the object that hands them to the depot when the thread
// ends is made on the slow paths only.
struct ThreadLists {
    FreeBlock* lists[kClasses];
};

extern constinit thread_local ThreadLists threadLists;

constexpr std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// The first block of class `c`, whose list on this thread is empty.
void* allocateFromEmpty(std::size_t c);
// Puts `block` on the empty list of class `c`.
void releaseToEmpty(void* block, std::size_t c) noexcept;

} // namespace Detail

inline void* allocate(std::size_t size)
{
    using namespace Detail;
    if (size == 0 || size > kLargestPooled)
        return ::operator new(size);
    const std::size_t c = classOf(size);
    FreeBlock* block = threadLists.lists[c];
    if (!block) [[unlikely]]
        return allocateFromEmpty(c);
    FreeBlock* next = block->next;
    threadLists.lists[c] = next;
    // The block after it is the next one of its class handed out: have it
    // in the cache by then, as a list reused in the order of a large model's
    // teardown is scattered over memory.
    __builtin_prefetch(next, 1);
    return block;
}

inline void release(void* block, std::size_t size) noexcept
{
    using namespace Detail;
    if (!block)
        return;
    if (size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = classOf(size);
    FreeBlock*& head = threadLists.lists[c];
    if (!head) [[unlikely]] {
        releaseToEmpty(block, c);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
}

#endif

} // namespace YX::ComponentStorage
