#pragma once
// An engine for tests with its notification log, and the clean-up that the
// engine leaves to its host: the candidate tree. The engine deletes the
// statements of its layers itself, so the leak checker sees any it misses.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/engine_win.h"
#include "support/dispatch_host.h"
#include "support/notification_log.h"

namespace YXTest {

// Deletes a candidate and everything below it, without recursion.
void deleteCandidateTree(YX::YXIdentifierCandidate* node);

// Whether a component or engine of that id still exists.
bool isLiveInstance(int32_t id);

class TestEngine {
public:
    TestEngine();
    ~TestEngine(); // destroy() when not done yet

    YX::YXEngine_WIN& operator*() { return *engine_; }
    YX::YXEngine_WIN* operator->() { return engine_; }
    YX::YXEngine_WIN* get() { return engine_; }
    NotificationLog& log() { return *log_; }

    // Deletes the engine (a host may call this from inside a callback).
    // Statements handed to the host by pops are the test's own business.
    void destroy();
    bool destroyed() const { return engine_ == nullptr; }
    // The candidate tree survives the engine until the fixture ends.
    void releaseLeftovers();

private:
    std::unique_ptr<NotificationLog> log_;
    YX::YXEngine_WIN* engine_;
    YX::YXIdentifierCandidate* root_;
};

// Fails the test and ends the program when `body` does not finish in time,
// so that a deadlock fails instead of hanging.
inline void expectFinishesWithin(std::chrono::milliseconds timeout, std::function<void()> body)
{
    if (!finishesWithin(timeout, std::move(body))) {
        ADD_FAILURE() << "did not finish within " << timeout.count() << " ms (deadlock)";
        std::fprintf(stderr, "deadlock: ending the test program\n");
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

} // namespace YXTest
