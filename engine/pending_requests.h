#pragma once
// The share of an engine's pending-request counter that one refresh holds.
//
// A refresh raises the counter by the number of requests it takes; each
// request lowers it by exactly one, when its walk ends or is abandoned, or
// when the task that would walk it is dropped without running.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/engine_liveness.h"

namespace YX {

class YXPendingRequests {
public:
    YXPendingRequests(YXEngineLivenessRef liveness, int32_t count);
    YXPendingRequests(const YXPendingRequests&) = delete;
    YXPendingRequests& operator=(const YXPendingRequests&) = delete;
    // Gives back what no request has given back yet.
    ~YXPendingRequests();

    // One request is done with.
    void finishOne();
    // Every request not yet done with is abandoned.
    void finishAll();

private:
    YXEngineLivenessRef liveness_;
    int32_t remaining_;
};

} // namespace YX
