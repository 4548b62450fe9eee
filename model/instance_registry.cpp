#include "model/instance_registry.h"

#include <mutex>

#include "model/recursive_lock.h"

namespace YX {

namespace {

// Live ids as bits, in blocks of kBlockIds consecutive ids; a block lives
// while it holds a live id, so registering and unregistering allocate once
// per block, not once per id. Blocks are found through a table indexed by the
// id's bits: the top bits pick a page, the middle bits the block in it. The
// table covers every 32-bit value, so a negative id finds no page.
constexpr int kBlockShift = 12;
constexpr int kPageShift = 10; // blocks per page: 1 << kPageShift
constexpr uint32_t kBlockIds = uint32_t(1) << kBlockShift;
constexpr uint32_t kPageBlocks = uint32_t(1) << kPageShift;
constexpr uint32_t kPages = uint32_t(1) << (32 - kBlockShift - kPageShift);

struct Block {
    uint64_t bits[kBlockIds / 64] = {};
    uint32_t live = 0;
};

// Pages are made when the counter first reaches them and kept: at most
// kPages of them, 8 KiB each.
struct Page {
    Block* blocks[kPageBlocks] = {};
};

struct State {
    RecursiveLock lock;
    int32_t counter = 0;
    // The block of the id handed out last, while it exists: most ids are
    // registered there.
    Block* current = nullptr;
    Page* pages[kPages] = {};
};

// Constant-initialised and trivially destructible: ready before any dynamic
// initialiser runs and never destroyed, so statics may register and
// unregister from their constructors and destructors, in any order.
constinit State state;

Block*& slotOf(Page& page, uint32_t id) { return page.blocks[(id >> kBlockShift) % kPageBlocks]; }

uint64_t bitOf(uint32_t id) { return uint64_t(1) << (id % 64); }
uint64_t& wordOf(Block& block, uint32_t id) { return block.bits[(id % kBlockIds) / 64]; }

// The block that holds `id` when the id is live, else null.
[[gnu::always_inline]] inline Block* liveBlockOf(uint32_t id)
{
    Page* page = state.pages[id >> (kBlockShift + kPageShift)];
    if (!page)
        return nullptr;
    Block* block = slotOf(*page, id);
    return block && (wordOf(*block, id) & bitOf(id)) != 0 ? block : nullptr;
}

// Makes the block of `id` current, creating it (and its page) when it does
// not exist. On failure no block is current, so the next id comes here again.
[[gnu::noinline]] Block* makeCurrent(uint32_t id)
{
    state.current = nullptr;
    Page*& page = state.pages[id >> (kBlockShift + kPageShift)];
    if (!page)
        page = new Page{};
    Block*& slot = slotOf(*page, id);
    if (!slot)
        slot = new Block;
    state.current = slot;
    return slot;
}

[[gnu::noinline]] void freeBlock(uint32_t id)
{
    Block*& slot = slotOf(*state.pages[id >> (kBlockShift + kPageShift)], id);
    if (slot == state.current)
        state.current = nullptr;
    delete slot;
    slot = nullptr;
}

} // namespace

int32_t YXInstanceRegistry::registerInstance()
{
    std::lock_guard<RecursiveLock> guard(state.lock);
    const int32_t id = state.counter++;
    const uint32_t bits = uint32_t(id);
    // The current block holds the previous id: this one too, unless it
    // starts a block.
    Block* block = state.current;
    if (!block || bits % kBlockIds == 0) [[unlikely]]
        block = makeCurrent(bits); // may throw: then the id is used up, and is not live
    wordOf(*block, bits) |= bitOf(bits);
    ++block->live;
    return id;
}

void YXInstanceRegistry::unregisterInstance(int32_t id)
{
    std::lock_guard<RecursiveLock> guard(state.lock);
    const uint32_t bits = uint32_t(id);
    Block* block = liveBlockOf(bits);
    if (!block)
        return;
    wordOf(*block, bits) &= ~bitOf(bits);
    if (--block->live == 0) [[unlikely]]
        freeBlock(bits);
}

void YXInstanceRegistry::checkInstanceExist(int32_t id, std::function<void(bool)> fn)
{
    {
        std::lock_guard<RecursiveLock> guard(state.lock);
        fn(liveBlockOf(uint32_t(id)) != nullptr);
    }
    // The function object is destroyed after the lock is released.
}

} // namespace YX
