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
    int32_t id = s.counter++;
    s.live.insert(id);
    return id;
}

void YXInstanceRegistry::unregisterInstance(int32_t id)
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.live.erase(id);
}

void YXInstanceRegistry::checkInstanceExist(int32_t id, std::function<void(bool)> fn)
{
    {
        State& s = state();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        fn(s.live.count(id) != 0);
    }
    // The function object is destroyed after the lock is released.
}

} // namespace YX
