#pragma once
// Hand-offs of engine steps to the host's main-thread dispatcher.
//
// Every step runs inside the engine's liveness block (engine_liveness.h), not
// inside the instance registry's check: a host handler that takes the model
// lock there must not deadlock against a background parse that holds the
// model lock and creates components.

#include <functional>

#include "engine/engine_liveness.h"

namespace YX {

using YXEngineStep = std::function<void(const std::function<bool()>& stillAlive)>;

// Hands `step` to the main-thread dispatcher and returns at once.
void dispatchMainStep(const YXEngineLivenessRef& liveness, YXEngineStep step);

// Hands `step` to the main-thread dispatcher and waits until it has run.
// Returns whether the engine was alive when the step ended. A step that is
// dropped, or destroyed without running, wakes the waiter as well, which then
// gets false, as does a step that raises an error.
bool dispatchMainStepAndWait(const YXEngineLivenessRef& liveness, YXEngineStep step);

} // namespace YX
