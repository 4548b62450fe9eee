#pragma once
// Storage for component objects. A statement is built from a few hundred
// small objects that die together, so the blocks come from 64 KB chunks of
// 16-byte size classes instead of the general heap. Each chunk belongs to
// one thread, which takes blocks from it without locking: first the blocks
// freed into it, then, past them, blocks never handed out, in address
// order. A chunk whose blocks are all free again starts over from its first
// block, so a large model that is torn down and parsed again is laid out in
// memory in the order it is made, as the first time, and not in the order of
// the last teardown. A block freed on another thread goes back to its chunk's
// thread; the chunks of a thread that ends go to a shared depot that later
// threads draw from. Memory is kept for reuse and never handed back to the
// system. The AddressSanitizer and Windows builds use the general heap for
// every block.
//
// The common paths are inline: the sizes that components and tree nodes ask
// for are known where they are made and deleted, so the size class is worked
// out by the compiler and a block costs a few loads and stores.

#include <atomic>
#include <cstddef>
#include <cstdint>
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
// Chunks are aligned to their size, so a block finds its chunk by masking.
inline constexpr std::size_t kChunkBytes = 64 * 1024;
inline constexpr std::size_t kChunkHeader = 128;

struct FreeBlock {
    FreeBlock* next;
};

struct Heap;

enum class ChunkState : std::uint8_t {
    Current, // the chunk its thread takes blocks of its class from
    Partial, // on its heap's list of chunks with free blocks
    Full,    // on its heap's list of chunks without free blocks
    Empty,   // every block free: on the heap's list of chunks for any class
};

struct Chunk {
    // The thread's heap, or the depot's. Only the owning thread, or the
    // depot's lock, changes it; a thread reading its own heap here owns
    // the chunk.
    std::atomic<Heap*> owner;
    // The fields below are its owner's: only the owning thread touches them,
    // or the depot's lock holder for a chunk of the depot.
    FreeBlock* local;    // freed blocks, last freed first
    unsigned char* bump; // the first block never handed out
    unsigned char* end;  // past the last block of the class
    std::uint32_t used;  // blocks handed out and not taken back
    std::uint16_t sizeClass;
    ChunkState state;
    Chunk* prev; // in the heap list that its state names
    Chunk* next;
    // Blocks freed on other threads, pushed without a lock; on a line of its
    // own, so that those threads do not contend with the owner's allocations.
    alignas(64) std::atomic<FreeBlock*> foreign;
    // On its owner's stack of chunks with foreign frees, from the push that
    // found `foreign` empty until the owner takes them.
    Chunk* pendingNext;
};

// A thread's chunks. Trivial and constant-initialised, so reaching it costs
// no guard check; the object that hands the chunks to the depot when the
// thread ends is made on the slow paths only.
struct Heap {
    Chunk* current[kClasses];
    Chunk* partial[kClasses];
    Chunk* full[kClasses];
    Chunk* empty;
    std::atomic<Chunk*> pending; // chunks with foreign frees
    bool ended;                  // the chunks went to the depot as the thread ended
};

extern constinit thread_local Heap threadHeap;

constexpr std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

inline Chunk* chunkOf(void* block)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kChunkBytes - 1));
}

// A block of class `c` from the chunk, or null when it has none free.
inline void* takeBlock(Chunk* chunk, std::size_t c)
{
    if (FreeBlock* block = chunk->local) {
        chunk->local = block->next;
        ++chunk->used;
        // Freed blocks come back in the order of a teardown, which can be
        // scattered over the chunk: have the next one in the cache by the
        // time it is handed out.
        __builtin_prefetch(block->next, 1);
        return block;
    }
    if (chunk->bump != chunk->end) {
        void* block = chunk->bump;
        chunk->bump += (c + 1) * kGrain;
        ++chunk->used;
        return block;
    }
    return nullptr;
}

// A block of class `c` when the current chunk has none left.
void* allocateSlow(std::size_t c);
// The chunk is not this thread's: the block goes back to its owner.
void releaseForeign(Chunk* chunk, FreeBlock* block) noexcept;
// This thread's chunk became empty, or was full and has a free block now.
void ownedChunkChanged(Chunk* chunk) noexcept;

} // namespace Detail

inline void* allocate(std::size_t size)
{
    using namespace Detail;
    if (size == 0 || size > kLargestPooled)
        return ::operator new(size);
    const std::size_t c = classOf(size);
    if (Chunk* chunk = threadHeap.current[c]) [[likely]]
        if (void* block = takeBlock(chunk, c)) [[likely]]
            return block;
    return allocateSlow(c);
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
    Chunk* chunk = chunkOf(block);
    auto* freed = static_cast<FreeBlock*>(block);
    if (chunk->owner.load(std::memory_order_relaxed) != &threadHeap) [[unlikely]] {
        releaseForeign(chunk, freed);
        return;
    }
    freed->next = chunk->local;
    chunk->local = freed;
    if (--chunk->used == 0 || chunk->state == ChunkState::Full) [[unlikely]]
        ownedChunkChanged(chunk);
}

#endif

// The storage as an allocator, for the small blocks that the engine makes and
// drops on every parse (the shared blocks of its tasks).
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(ComponentStorage::allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { ComponentStorage::release(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace YX::ComponentStorage
