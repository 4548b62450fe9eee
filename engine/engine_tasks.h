#pragma once
// The work an engine hands to the host's dispatchers: the parse task with
// its main-thread delivery, and the walk of identifier-candidate requests
// with its begun and ended steps. Every step runs inside the engine's
// liveness block and touches the engine only while it is alive.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace YX {

class YXEngineTasks {
public:
    // The background parse task.
    static void runParse(const YXEngineLivenessRef& liveness, YXEngine* engine, const std::string& sql,
                         const YXParseCompletion& completion);

    // Takes the queued requests of `engine`, followed by `more` as if they
    // had been queued after them, and makes the task that walks them.
    static std::function<void()> makeWalk(YXEngine* engine, std::vector<YXIdentifierCandidateRequest> more = {});
};

} // namespace YX
