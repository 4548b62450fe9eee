#include "model/instance_registry.h"

#include <new>

namespace YX {

YXInstanceRegistry::State& YXInstanceRegistry::state()
{
    // Never destroyed: components that static objects own die after every
    // function-local static, and still unregister their ids. Built in static
    // storage rather than on the heap, so that making it allocates nothing.
    alignas(State) static unsigned char storage[sizeof(State)];
    static State* s = new (storage) State;
    return *s;
}

int32_t YXInstanceRegistry::registerInstance()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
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
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!isLive(s, id))
        return;
    auto block = s.blocks.find(id / kBlockIds);
    block->second.bits[(id % kBlockIds) / 64] &= ~(uint64_t(1) << (id % 64));
    if (--block->second.live == 0) {
        if (&block->second == s.current)
            s.current = nullptr;
        s.blocks.erase(block);
    }
}

bool YXInstanceRegistry::isLive(const State& s, int32_t id)
{
    if (id < 0 || id >= s.counter)
        return false;
    auto block = s.blocks.find(id / kBlockIds);
    return block != s.blocks.end() && (block->second.bits[(id % kBlockIds) / 64] >> (id % 64) & 1) != 0;
}

void YXInstanceRegistry::checkInstanceExist(int32_t id, std::function<void(bool)> fn)
{
    {
        State& s = state();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        fn(isLive(s, id));
    }
    // The function object is destroyed after the lock is released.
}

} // namespace YX
