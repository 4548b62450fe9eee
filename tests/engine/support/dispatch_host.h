#pragma once
// The host's two dispatchers for engine tests, installed straight into the
// library's hook slots. Each side runs its tasks in one of four ways:
//   Inline  at once, on the dispatching thread (the library's default);
//   Thread  on real threads: one main thread with a FIFO queue (tasks may
//           queue tasks), or a pool of background threads;
//   Manual  queued until the test runs them with runMain()/runBackground();
//   Drop    destroyed without running (a host with a null dispatcher).
// One host at a time; the destructor waits until idle and restores the
// inline defaults.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "model/host_service_hooks.h"

namespace YXTest {

enum class Dispatch { Inline, Thread, Manual, Drop };

class DispatchHost {
public:
    DispatchHost(Dispatch main, Dispatch background, int backgroundThreads = 3);
    DispatchHost(const DispatchHost&) = delete;
    DispatchHost& operator=(const DispatchHost&) = delete;
    ~DispatchHost();

    // Waits until no task is queued or running on a Thread side; false when
    // that does not happen within `timeout`.
    bool waitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Runs the tasks of a Manual side on the calling thread, including those
    // queued meanwhile; returns how many ran.
    size_t runMain();
    size_t runBackground();
    size_t queuedMain() const;
    // Queues a copy of every queued main task behind the originals.
    void duplicateMainQueue();

    // Queues `task` on the main side as the library would.
    void postToMain(YX::YXTask task) { dispatch(main_, std::move(task)); }
    // Runs `task` on the main thread and waits for it (Thread main side).
    void runOnMainAndWait(YX::YXTask task);

    std::thread::id mainThreadId() const { return mainThread_.get_id(); }
    bool onBackgroundThread() const;

private:
    struct Side {
        Dispatch mode;
        std::deque<YX::YXTask> queue;
        std::vector<std::thread> threads;
    };

    static void dispatchMain(YX::YXTask task);
    static void dispatchBackground(YX::YXTask task);
    void dispatch(Side& side, YX::YXTask task);
    void threadLoop(Side& side);
    size_t runManual(Side& side);

    mutable std::mutex lock_;
    std::condition_variable changed_;
    Side main_;
    Side background_;
    std::thread mainThread_;
    size_t outstanding_ = 0; // queued or running on a Thread side
    bool stopping_ = false;
};

// Runs `body` on a thread of its own and fails the test when it does not end
// within `timeout` (a deadlock): the thread is then left behind, detached.
bool finishesWithin(std::chrono::milliseconds timeout, std::function<void()> body);

} // namespace YXTest
