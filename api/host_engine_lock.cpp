#include "api/host_engine_lock.h"

#include <stdexcept>
#include <unordered_map>

namespace YX::Api {

namespace {

// Engine -> how often this thread took its model lock through yx_lockEngine.
thread_local std::unordered_map<const YXEngine*, int> hostLockDepth;

} // namespace

void lockForHost(YXEngine& engine)
{
    auto& depth = hostLockDepth[&engine]; // made before the lock: a failed insert leaves nothing held
    engine.modelLock().lock();
    ++depth;
}

void unlockForHost(YXEngine& engine)
{
    auto it = hostLockDepth.find(&engine);
    if (it == hostLockDepth.end() || it->second == 0)
        throw std::runtime_error("unlockEngine: The calling thread holds no lock of the engine");
    if (--it->second == 0)
        hostLockDepth.erase(it);
    engine.modelLock().unlock();
}

void releaseHostEngineLock(YXEngine& engine)
{
    auto it = hostLockDepth.find(&engine);
    if (it == hostLockDepth.end())
        return;
    for (int i = 0; i < it->second; ++i)
        engine.modelLock().unlock();
    hostLockDepth.erase(it);
}

} // namespace YX::Api
