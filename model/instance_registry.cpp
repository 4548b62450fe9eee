#include "model/instance_registry.h"

#include <atomic>
#include <bit>
#include <mutex>

#include "model/recursive_lock.h"

namespace YX {

namespace RegistryDetail {

// Live ids as bits, in blocks of kBlockIds consecutive ids, found through a
// table indexed by the id's bits: the top bits pick a page, the middle bits
// the block in it. The table covers every 32-bit value, so a negative id
// finds no page.
//
// A thread takes ids in runs of up to kRunIds consecutive ones (the rest of
// one 64-bit word of a block) and hands them out one by one without the
// lock: handing one out sets its bit in the block's `born` words, which only
// the run's thread writes while the run lasts. Releasing an id sets its bit
// in `dead`, under the lock. An id is live when it is born and not dead. A
// block goes when no run hands out its ids any more and as many of its ids
// are dead as were born.
constexpr int kBlockShift = 12;
constexpr int kPageShift = 10; // blocks per page: 1 << kPageShift
static_assert(kBlockIds == uint32_t(1) << kBlockShift);
constexpr uint32_t kPageBlocks = uint32_t(1) << kPageShift;
constexpr uint32_t kPages = uint32_t(1) << (32 - kBlockShift - kPageShift);
constexpr uint32_t kRunIds = 64;

struct Block {
    std::atomic<uint64_t> born[kBlockIds / 64] = {};
    uint64_t dead[kBlockIds / 64] = {}; // under the lock, as are the counts
    uint32_t runs = 0;                  // runs still handing out ids of the block
    uint32_t bornCount = 0;             // ids handed out by the runs that ended
    uint32_t deadCount = 0;
};

// Pages are made when the counter first reaches them and kept: at most
// kPages of them, 8 KiB each.
struct Page {
    Block* blocks[kPageBlocks] = {};
};

struct State {
    RecursiveLock lock;
    int32_t counter = 0;
    Page* pages[kPages] = {};
};

// Constant-initialised and trivially destructible: ready before any dynamic
// initialiser runs and never destroyed, so statics may register and
// unregister from their constructors and destructors, in any order.
constinit State state;

constinit thread_local Run threadRun{};
constinit thread_local Releases threadReleases{};

namespace {

Block*& slotOf(uint32_t id)
{
    return state.pages[id >> (kBlockShift + kPageShift)]->blocks[(id >> kBlockShift) % kPageBlocks];
}
uint64_t bitOf(uint32_t id) { return uint64_t(1) << (id % 64); }
uint32_t wordOf(uint32_t id) { return (id % kBlockIds) / 64; }

Block* blockOf(uint32_t id)
{
    return state.pages[id >> (kBlockShift + kPageShift)] ? slotOf(id) : nullptr;
}

// Only the run's own thread writes the word while the run lasts, so a plain
// read and store do; the lock holders read it.
void setBorn(Block& block, uint32_t id)
{
    std::atomic<uint64_t>& word = block.born[wordOf(id)];
    word.store(word.load(std::memory_order_relaxed) | bitOf(id), std::memory_order_release);
}

// Under the lock, as everything below that takes no lock itself.
bool isLive(uint32_t id)
{
    const Block* block = blockOf(id);
    return block && (block->born[wordOf(id)].load(std::memory_order_acquire) & bitOf(id)) != 0 &&
           (block->dead[wordOf(id)] & bitOf(id)) == 0;
}

// Deletes the block that holds `id` when nothing in it lives or may still be
// handed out.
void dropIfDone(uint32_t id)
{
    Block*& slot = slotOf(id);
    if (slot->runs != 0 || slot->deadCount != slot->bornCount)
        return;
    delete slot;
    slot = nullptr;
}

// Marks a live id of `block` dead; false when it is not live.
bool markDead(Block& block, uint32_t id)
{
    const uint64_t bit = bitOf(id);
    uint64_t& dead = block.dead[wordOf(id)];
    if ((block.born[wordOf(id)].load(std::memory_order_acquire) & bit) == 0 || (dead & bit) != 0)
        return false;
    dead |= bit;
    ++block.deadCount;
    return true;
}

void releaseLocked(int32_t id)
{
    const uint32_t bits = uint32_t(id);
    Block* block = blockOf(bits);
    if (block && markDead(*block, bits))
        dropIfDone(bits);
}

// The run's block counts what the run handed out; the run is over.
void endRun(Run& run)
{
    if (!run.block)
        return;
    run.block->bornCount += run.next - run.start;
    --run.block->runs;
    const uint32_t start = run.start;
    run.block = nullptr;
    run.born = nullptr;
    run.start = run.next = run.end = 0;
    dropIfDone(start);
}

// The block that holds `id`, made (with its page) when it does not exist
// yet. May throw; then nothing was made that needs undoing.
Block* makeBlockFor(uint32_t id)
{
    Page*& page = state.pages[id >> (kBlockShift + kPageShift)];
    if (!page)
        page = new Page{};
    Block*& slot = slotOf(id);
    if (!slot)
        slot = new Block;
    return slot;
}

// Gives the thread's run back when the thread ends.
struct RunReturn {
    ~RunReturn()
    {
        std::lock_guard<RecursiveLock> guard(state.lock);
        endRun(threadRun);
        threadRun.ended = true;
    }
};

} // namespace

// Marks the ids of one word dead, those of them that are live.
void markWordDead(Block& block, uint32_t word, uint64_t mask)
{
    const uint32_t w = word % (kBlockIds / 64);
    const uint64_t live = block.born[w].load(std::memory_order_acquire) & mask & ~block.dead[w];
    block.dead[w] |= live;
    block.deadCount += uint32_t(std::popcount(live));
}

void flushReleases(Releases& releases)
{
    if (releases.count == 0 && releases.mask == 0)
        return;
    std::lock_guard<RecursiveLock> guard(state.lock);
    // The words in the order they were gathered, the one being gathered last.
    // Each block is looked up, and tested for deletion, once for the words
    // of it that follow each other.
    Block* block = nullptr;
    uint32_t ofBlock = 0;    // an id of `block`
    uint32_t blockKey = ~0u; // id / kBlockIds of `block`
    auto release = [&](uint32_t word, uint64_t mask) {
        const uint32_t first = word * 64;
        if (first / kBlockIds != blockKey) {
            if (block)
                dropIfDone(ofBlock);
            block = blockOf(first);
            blockKey = first / kBlockIds;
            ofBlock = first;
        }
        if (block)
            markWordDead(*block, word, mask);
    };
    for (uint32_t i = 0; i < releases.count; ++i)
        release(releases.words[i].word, releases.words[i].mask);
    if (releases.mask != 0)
        release(releases.word, releases.mask);
    if (block)
        dropIfDone(ofBlock);
    releases.count = 0;
    releases.mask = 0;
}

// A new run for this thread, its first id handed out. Before a thread holds
// a run, the object that gives it back is armed.
int32_t registerSlow(Run& run)
{
    if (!run.armed && !run.ended) {
        thread_local RunReturn armed;
        (void)armed;
        run.armed = true;
    }
    std::lock_guard<RecursiveLock> guard(state.lock);
    endRun(run);
    const int32_t id = state.counter;
    const uint32_t bits = uint32_t(id);
    Block* block;
    try {
        block = makeBlockFor(bits);
    } catch (...) {
        state.counter = id + 1; // the id is used up, and is not live
        throw;
    }
    // A thread that ended takes its ids one at a time: nothing would give a
    // run back.
    const uint32_t end = run.ended ? bits + 1 : (bits / kRunIds + 1) * kRunIds;
    state.counter = static_cast<int32_t>(end);
    setBorn(*block, bits);
    if (run.ended) {
        ++block->bornCount;
    } else {
        ++block->runs;
        run.block = block;
        run.born = block->born;
        run.start = bits;
        run.next = bits + 1;
        run.end = end;
    }
    return id;
}

void releaseNow(int32_t id)
{
    std::lock_guard<RecursiveLock> guard(state.lock);
    releaseLocked(id);
}

} // namespace RegistryDetail

using namespace RegistryDetail;

void YXInstanceRegistry::checkInstanceExist(int32_t id, std::function<void(bool)> fn)
{
    // What this thread released in a batch that is still open counts as released.
    flushReleases(threadReleases);
    {
        std::lock_guard<RecursiveLock> guard(state.lock);
        fn(isLive(uint32_t(id)));
    }
    // The function object is destroyed after the lock is released.
}

YXInstanceRegistry::ReleaseBatch::ReleaseBatch() noexcept
{
    ++threadReleases.depth;
}

YXInstanceRegistry::ReleaseBatch::~ReleaseBatch()
{
    Releases& releases = threadReleases;
    if (--releases.depth == 0)
        flushReleases(releases);
}

} // namespace YX
