#include "model/instance_registry.h"

namespace YX {

YXInstanceRegistry::State& YXInstanceRegistry::state()
{
    static State s;
    return s;
}

int32_t YXInstanceRegistry::registerInstance()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    const int32_t id = s.counter++;
    if (id % kBlockIds == 0) {
        // The block before is complete now: it goes when nothing of it lives.
        if (s.current && s.current->live == 0)
            s.blocks.erase(id / kBlockIds - 1);
        s.current = &s.blocks[id / kBlockIds];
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
    // A block that still gets new ids stays, even when none of its ids is live.
    if (--block->second.live == 0 && &block->second != s.current)
        s.blocks.erase(block);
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
