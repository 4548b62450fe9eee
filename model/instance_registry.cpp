#include "model/instance_registry.h"

#include <mutex>

#include "model/never_destroyed.h"

namespace YX {

YXInstanceRegistry::State& YXInstanceRegistry::state()
{
    // Components that static objects own die after every function-local
    // static, and still unregister their ids.
    return neverDestroyed<State>();
}

int32_t YXInstanceRegistry::registerInstance()
{
    State& s = state();
    std::lock_guard<RecursiveLock> guard(s.lock);
    const int32_t id = s.counter++;
    const int32_t key = id / kBlockIds;
    if (!s.current || s.currentKey != key) {
        s.current = &s.blocks[key]; // may throw: then nothing has changed but the counter
        s.currentKey = key;
    }
    s.current->bits[(id % kBlockIds) / 64] |= uint64_t(1) << (id % 64);
    ++s.current->live;
    return id;
}

void YXInstanceRegistry::unregisterInstance(int32_t id)
{
    State& s = state();
    std::lock_guard<RecursiveLock> guard(s.lock);
    Block* block = liveBlockOf(s, id);
    if (!block)
        return;
    block->bits[(id % kBlockIds) / 64] &= ~(uint64_t(1) << (id % 64));
    if (--block->live == 0) {
        if (block == s.current)
            s.current = nullptr;
        s.blocks.erase(id / kBlockIds);
    }
}

YXInstanceRegistry::Block* YXInstanceRegistry::liveBlockOf(State& s, int32_t id)
{
    if (id < 0 || id >= s.counter)
        return nullptr;
    const int32_t key = id / kBlockIds;
    Block* block = nullptr;
    if (s.current && s.currentKey == key) {
        block = s.current; // most ids die in the block that is being handed out
    } else {
        auto found = s.blocks.find(key);
        if (found == s.blocks.end())
            return nullptr;
        block = &found->second;
    }
    return (block->bits[(id % kBlockIds) / 64] >> (id % 64) & 1) != 0 ? block : nullptr;
}

void YXInstanceRegistry::checkInstanceExist(int32_t id, std::function<void(bool)> fn)
{
    {
        State& s = state();
        std::lock_guard<RecursiveLock> guard(s.lock);
        fn(liveBlockOf(s, id) != nullptr);
    }
    // The function object is destroyed after the lock is released.
}

} // namespace YX
