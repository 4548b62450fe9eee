#include "model/component_storage.h"

#if !defined(YX_UNDER_ASAN) && !defined(_WIN32)

#include <algorithm>
#include <mutex>

#include "model/never_destroyed.h"

namespace YX::ComponentStorage::Detail {

constinit thread_local Heap threadHeap{};

namespace {

static_assert(sizeof(Chunk) <= kChunkHeader, "the header fits in front of the first block");
static_assert(kChunkHeader % kGrain == 0, "blocks keep the alignment of their class grain");

// New chunks are cut from regions that double in size from the first, so
// that a process with few components takes little memory and one with many
// takes few regions.
constexpr std::size_t kFirstRegionChunks = 2;
constexpr std::size_t kLargestRegionChunks = 16;

// Chunks of threads that ended, and foreign frees, under one lock. The depot's
// heap owns the chunks it holds; it never has a current chunk.
struct Depot {
    std::mutex mutex;
    Heap heap{};
    unsigned char* regionNext = nullptr; // the next chunk of the last region
    unsigned char* regionEnd = nullptr;
    std::size_t regionChunks = kFirstRegionChunks; // of the next region
};

// Threads may end, and return their chunks, after static destruction has
// begun.
Depot& depot() { return neverDestroyed<Depot>(); }

std::size_t blockBytesOf(std::size_t c) { return (c + 1) * kGrain; }

unsigned char* firstBlockOf(Chunk* chunk) { return reinterpret_cast<unsigned char*>(chunk) + kChunkHeader; }

void push(Chunk*& head, Chunk* chunk)
{
    chunk->prev = nullptr;
    chunk->next = head;
    if (head)
        head->prev = chunk;
    head = chunk;
}

void unlink(Chunk*& head, Chunk* chunk)
{
    if (chunk->prev)
        chunk->prev->next = chunk->next;
    else
        head = chunk->next;
    if (chunk->next)
        chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
}

Chunk* pop(Chunk*& head)
{
    Chunk* chunk = head;
    if (chunk)
        unlink(head, chunk);
    return chunk;
}

// The list of `heap` that holds `chunk` in its present state (not Current).
Chunk*& listOf(Heap& heap, Chunk* chunk)
{
    switch (chunk->state) {
    case ChunkState::Partial:
        return heap.partial[chunk->sizeClass];
    case ChunkState::Full:
        return heap.full[chunk->sizeClass];
    default:
        return heap.empty;
    }
}

// Every block of the chunk is free: it starts over from its first block.
void startOver(Chunk* chunk)
{
    chunk->local = nullptr;
    chunk->bump = firstBlockOf(chunk);
}

// Makes an empty chunk one of class `c`.
void shapeFor(Chunk* chunk, std::size_t c)
{
    const std::size_t bytes = blockBytesOf(c);
    chunk->sizeClass = static_cast<std::uint16_t>(c);
    startOver(chunk);
    chunk->end = chunk->bump + (kChunkBytes - kChunkHeader) / bytes * bytes;
}

bool hasFreeBlock(const Chunk* chunk) { return chunk->local || chunk->bump != chunk->end; }

// Puts a chunk that is not current on the list of `heap` that its blocks
// call for: an empty one, started over, on the list for any class.
void file(Heap& heap, Chunk* chunk)
{
    if (chunk->used == 0) {
        startOver(chunk);
        chunk->state = ChunkState::Empty;
    } else {
        chunk->state = hasFreeBlock(chunk) ? ChunkState::Partial : ChunkState::Full;
    }
    push(listOf(heap, chunk), chunk);
}

// After a chunk of `heap` gained free blocks: the current chunk starts over
// once it is empty; another one moves when it became empty or was full.
void settle(Heap& heap, Chunk* chunk)
{
    if (chunk->state == ChunkState::Current) {
        if (chunk->used == 0)
            startOver(chunk);
        return;
    }
    if (chunk->used == 0 || chunk->state == ChunkState::Full) {
        unlink(listOf(heap, chunk), chunk);
        file(heap, chunk);
    }
}

// Takes the blocks that other threads freed into `chunk` of `heap` back into
// its free list. The caller owns the chunk, or holds the lock for a chunk of
// the depot.
void takeBackForeign(Heap& heap, Chunk* chunk)
{
    FreeBlock* first = chunk->foreign.exchange(nullptr, std::memory_order_acq_rel);
    if (!first)
        return;
    FreeBlock* last = first;
    std::uint32_t count = 1;
    for (; last->next; last = last->next)
        ++count;
    last->next = chunk->local;
    chunk->local = first;
    chunk->used -= count;
    settle(heap, chunk);
}

// Takes the foreign frees of this thread's chunks back.
void collectPending(Heap& heap)
{
    Chunk* chunk = heap.pending.exchange(nullptr, std::memory_order_acquire);
    while (chunk) {
        // Read before the chunk's list is taken: from then on, another
        // thread's free may put the chunk on the stack again.
        Chunk* following = chunk->pendingNext;
        takeBackForeign(heap, chunk);
        chunk = following;
    }
}

// A new chunk, cut from the last region or a new one; under the lock.
Chunk* newChunk(Depot& d)
{
    if (d.regionNext == d.regionEnd) {
        const std::size_t bytes = d.regionChunks * kChunkBytes;
        d.regionNext = static_cast<unsigned char*>(::operator new(bytes, std::align_val_t{kChunkBytes}));
        d.regionEnd = d.regionNext + bytes;
        d.regionChunks = std::min(d.regionChunks * 2, kLargestRegionChunks);
    }
    auto* chunk = new (d.regionNext) Chunk{};
    d.regionNext += kChunkBytes;
    return chunk;
}

// A chunk with free blocks of class `c` off the depot's lists, or a new one;
// under the lock.
Chunk* depotChunkFor(Depot& d, std::size_t c)
{
    Chunk* chunk = pop(d.heap.partial[c]);
    if (!chunk) {
        chunk = pop(d.heap.empty);
        if (!chunk)
            chunk = newChunk(d);
        shapeFor(chunk, c);
    }
    return chunk;
}

// A chunk with free blocks of class `c` for `heap`: one of its partial or
// empty chunks, else one of the depot's, else a new one. Its state is left to
// the caller.
Chunk* chunkFor(Heap& heap, std::size_t c)
{
    if (Chunk* chunk = pop(heap.partial[c]))
        return chunk;
    if (Chunk* chunk = pop(heap.empty)) {
        shapeFor(chunk, c);
        return chunk;
    }
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    Chunk* chunk = depotChunkFor(d, c);
    chunk->owner.store(&heap, std::memory_order_relaxed);
    return chunk;
}

// Hands every chunk of `heap` to the depot; under the lock.
void giveToDepot(Heap& heap, Depot& d)
{
    collectPending(heap);
    auto give = [&](Chunk* chunk) {
        chunk->owner.store(&d.heap, std::memory_order_relaxed);
        file(d.heap, chunk);
    };
    for (std::size_t c = 0; c < kClasses; ++c) {
        if (Chunk* chunk = heap.current[c])
            give(chunk);
        heap.current[c] = nullptr;
        while (Chunk* chunk = pop(heap.partial[c]))
            give(chunk);
        while (Chunk* chunk = pop(heap.full[c]))
            give(chunk);
    }
    while (Chunk* chunk = pop(heap.empty))
        give(chunk);
}

struct ReturnAtThreadEnd {
    ~ReturnAtThreadEnd()
    {
        Depot& d = depot();
        std::lock_guard<std::mutex> lock(d.mutex);
        giveToDepot(threadHeap, d);
        threadHeap.ended = true;
    }
};

// Every chunk that a thread takes is taken in allocateSlow, after this, so the
// return is armed before a thread holds any chunk.
void armReturn()
{
    thread_local ReturnAtThreadEnd armed;
    (void)armed;
}

// After the thread's chunks went to the depot (a thread-local destructor that
// runs later makes a component): the block comes from a chunk that the depot
// keeps, under the lock, and goes back to it as a foreign free.
void* allocateForEndedThread(std::size_t c)
{
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    Chunk* chunk = depotChunkFor(d, c);
    chunk->owner.store(&d.heap, std::memory_order_relaxed);
    void* block = takeBlock(chunk, c);
    file(d.heap, chunk);
    return block;
}

} // namespace

void* allocateSlow(std::size_t c)
{
    Heap& heap = threadHeap;
    if (heap.ended) [[unlikely]]
        return allocateForEndedThread(c);
    armReturn();
    if (heap.pending.load(std::memory_order_relaxed))
        collectPending(heap);
    if (Chunk* chunk = heap.current[c]) {
        if (void* block = takeBlock(chunk, c))
            return block; // foreign frees just taken back
        file(heap, chunk);
    }
    Chunk* chunk = chunkFor(heap, c);
    chunk->state = ChunkState::Current;
    heap.current[c] = chunk;
    return takeBlock(chunk, c);
}

void ownedChunkChanged(Chunk* chunk) noexcept { settle(threadHeap, chunk); }

void releaseForeign(Chunk* chunk, FreeBlock* block) noexcept
{
    FreeBlock* head = chunk->foreign.load(std::memory_order_relaxed);
    do
        block->next = head;
    while (!chunk->foreign.compare_exchange_weak(head, block, std::memory_order_acq_rel, std::memory_order_relaxed));
    if (head)
        return; // the free that found the list empty hands the chunk over
    // Under the lock the owner cannot hand its chunks to the depot meanwhile.
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    Heap* owner = chunk->owner.load(std::memory_order_relaxed);
    if (owner == &d.heap) {
        takeBackForeign(d.heap, chunk);
        return;
    }
    Chunk* top = owner->pending.load(std::memory_order_relaxed);
    do
        chunk->pendingNext = top;
    while (!owner->pending.compare_exchange_weak(top, chunk, std::memory_order_release, std::memory_order_relaxed));
}

} // namespace YX::ComponentStorage::Detail

#endif
