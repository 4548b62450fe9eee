#pragma once
// The part of an engine that outlives it for as long as a task holds it.
//
// Tasks that an engine hands to the host's dispatchers hold this block, not
// the engine. A task step takes `lock`, tests `alive` and runs while holding
// the lock, so the engine's destructor (which takes the same lock and clears
// the flag before it tears anything down) waits for a running step. The lock
// is recursive: a host callback inside a step may delete the engine on the
// same thread; the step sees the cleared flag once the callback returns.
// Lock order: this lock before the engine's model lock, never the reverse,
// and never held across a wait for another thread.
//
// What a background task touches while it waits for a main-thread step (the
// candidate-tree lock, the pending-request counter) lives here too, so it is
// still there when the engine is not.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/identifier_candidate.h"
#include "engine/notifications.h"

namespace YX {

class YXEngineLiveness {
public:
    // Runs `step` under the lock when the engine is alive. A step that takes
    // an argument gets a way to re-test the flag after each host callback.
    // Returns whether the engine is still alive afterwards (false when the
    // step did not run).
    template <typename Step>
    bool runStep(const Step& step)
    {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (!alive_)
            return false;
        if constexpr (std::is_invocable_v<const Step&, const std::function<bool()>&>) {
            const std::function<bool()> stillAlive = [this] { return alive_; };
            step(stillAlive);
        } else {
            step();
        }
        return alive_;
    }

    // Called by the engine's destructor: waits for a step running on another
    // thread, then marks the engine gone.
    void markGone();

    std::mutex& candidateTreeLock() { return candidateTreeLock_; }
    std::atomic<int32_t>& pendingRequestCount() { return pendingRequestCount_; }

    // A text buffer for the copy of a parse's text: the one the last parse
    // gave back, or a new one. A parse gives its buffer back when its task
    // ends, so that parsing statement after statement copies each text into
    // memory already there (a text longer than the heap's small blocks makes
    // the heap tidy up all its small free blocks first).
    std::unique_ptr<std::string> takeTextBuffer();
    void giveTextBuffer(std::unique_ptr<std::string> buffer) noexcept;

    // The same for the list of a candidate walk's requests, which the walk
    // gives back as its task goes: the next parse makes its requests in the
    // requests there, whose paths' vectors and texts have room already.
    std::vector<YXIdentifierCandidateRequest> takeRequestList();
    void giveRequestList(std::vector<YXIdentifierCandidateRequest>& list) noexcept;

    YXEngineLiveness() = default;
    YXEngineLiveness(const YXEngineLiveness&) = delete;
    YXEngineLiveness& operator=(const YXEngineLiveness&) = delete;
    ~YXEngineLiveness();

private:
    std::recursive_mutex lock_;
    bool alive_ = true; // guarded by lock_
    std::mutex candidateTreeLock_;
    std::atomic<int32_t> pendingRequestCount_{0};
    std::atomic<std::string*> spareText_{nullptr}; // owned
    std::mutex spareRequestsLock_;
    std::vector<YXIdentifierCandidateRequest> spareRequests_; // guarded by spareRequestsLock_
};

using YXEngineLivenessRef = std::shared_ptr<YXEngineLiveness>;

} // namespace YX
