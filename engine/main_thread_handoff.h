#pragma once
// Hand-offs of engine steps to the host's main-thread dispatcher.
//
// Every step runs inside the engine's liveness block (engine_liveness.h), not
// inside the instance registry's check: a host handler that takes the model
// lock there must not deadlock against a background parse that holds the
// model lock and creates components.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/engine_liveness.h"

namespace YX {

using YXEngineStep = std::function<void(const std::function<bool()>& stillAlive)>;

// A step that lives in the frame of the thread that waits for it: a
// reference, not a copy, since the waiter outlives every run of the step.
class YXEngineStepRef {
public:
    template <typename Step, typename = std::enable_if_t<!std::is_same_v<std::decay_t<Step>, YXEngineStepRef>>>
    YXEngineStepRef(const Step& step)
        : step_(&step), run_([](const void* s, const std::function<bool()>& stillAlive) {
              (*static_cast<const Step*>(s))(stillAlive);
          })
    {
    }

    void operator()(const std::function<bool()>& stillAlive) const { run_(step_, stillAlive); }

private:
    const void* step_;
    void (*run_)(const void*, const std::function<bool()>&);
};

// Hands `step` to the main-thread dispatcher and returns at once.
void dispatchMainStep(const YXEngineLivenessRef& liveness, YXEngineStep step);

// Hands `step` to the main-thread dispatcher and waits until it has run.
// Returns whether the engine was alive when the step ended. A step that is
// dropped, or destroyed without running, wakes the waiter as well, which then
// gets false, as does a step that raises an error.
bool dispatchMainStepAndWait(const YXEngineLivenessRef& liveness, YXEngineStepRef step);

} // namespace YX
