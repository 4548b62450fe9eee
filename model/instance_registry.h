#pragma once
// Process-wide numbering of components, engines and host-requested ids.

#include <cstdint>
#include <functional>
#include <map>

#include "model/recursive_lock.h"

namespace YX {

class YXInstanceRegistry {
public:
    // Next id from the one counter (0, 1, 2, ...), recorded as live. Never reused.
    static int32_t registerInstance();
    // The id is no longer live; an id that is not live is ignored.
    static void unregisterInstance(int32_t id);
    // Calls `fn` once with whether `id` is live, while holding the registry's
    // recursive lock, so `fn` may itself create or delete components.
    static void checkInstanceExist(int32_t id, std::function<void(bool)> fn);

private:
    // Live ids as bits, in blocks of kBlockIds consecutive ids; a block lives
    // while it holds a live id. Registering and unregistering allocate once
    // per block, not once per id.
    static constexpr int32_t kBlockIds = 4096;
    struct Block {
        uint64_t bits[kBlockIds / 64] = {};
        int32_t live = 0;
    };
    struct State {
        RecursiveLock lock;
        std::map<int32_t, Block> blocks; // by id / kBlockIds
        Block* current = nullptr;        // the block of currentKey, when it exists
        int32_t currentKey = -1;
        int32_t counter = 0;
    };
    // The block that holds `id` when the id is live, else null.
    static Block* liveBlockOf(State& s, int32_t id);
    // Made on first use, so ready before any other static initialiser uses it,
    // and never destroyed.
    static State& state();
};

} // namespace YX
