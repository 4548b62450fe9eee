/*
 * Runs task steps and the engine's retirement under one lock, so a step either sees a living
 * engine or does not run.
 */
#include "engine/engine_liveness.h"

namespace YX {

bool YXEngineLiveness::runStep(const std::function<void(const std::function<bool()>&)>& step)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!alive_)
        return false;
    const std::function<bool()> stillAlive = [this] { return alive_; };
    step(stillAlive);
    // Read again because the step itself may have called markGone on this thread.
    return alive_;
}

bool YXEngineLiveness::runStep(const std::function<void()>& step)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!alive_)
        return false;
    step();
    return alive_;
}

void YXEngineLiveness::markGone()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    alive_ = false;
}

} // namespace YX
