/*
 * Stands in for a host's main and background dispatchers. The static hooks find the one live host
 * through a global pointer and pass the task to dispatch(), which runs, queues or drops it by the
 * mode of its side. Queued tasks are taken by threadLoop() on a Thread side or by runManual() on a
 * Manual one. One mutex guards both queues, the count of outstanding tasks and the stop flag.
 */
#include "support/dispatch_host.h"

#include <atomic>
#include <memory>
#include <stdexcept>

namespace YXTest {

namespace {
// The hooks are plain functions that receive only the task, so the host has to be reachable from
// here.
std::atomic<DispatchHost*> current{nullptr};
}

DispatchHost::DispatchHost(Dispatch main, Dispatch background, int backgroundThreads)
{
    main_.mode = main;
    background_.mode = background;
    if (current.exchange(this))
        throw std::logic_error("one DispatchHost at a time");
    if (main == Dispatch::Thread)
        mainThread_ = std::thread([this] { threadLoop(main_); });
    if (background == Dispatch::Thread)
        for (int i = 0; i < backgroundThreads; ++i)
            background_.threads.emplace_back([this] { threadLoop(background_); });
    // The hooks go in last, when the modes are set and the threads started.
    YX::YXHostServiceHooks::dispatchMain.store(&DispatchHost::dispatchMain);
    YX::YXHostServiceHooks::dispatchBackground.store(&DispatchHost::dispatchBackground);
}

DispatchHost::~DispatchHost()
{
    // Only Thread sides count as busy; tasks left on a Manual side do not hold this up.
    waitUntilIdle();
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock, so a thread that has just tested the flag and is about to sleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    changed_.notify_all();
    if (mainThread_.joinable())
        mainThread_.join();
    for (std::thread& t : background_.threads)
        t.join();
    // The hooks must be replaced before the pointer is cleared, because dispatchMain() and
    // dispatchBackground() use it without a null test.
    YX::YXHostServiceHooks::dispatchMain.store(&YX::YXHostServiceHooks::runTaskInline);
    YX::YXHostServiceHooks::dispatchBackground.store(&YX::YXHostServiceHooks::runTaskInline);
    // Manual tasks never run are destroyed here, as a host would drop them.
    main_.queue.clear();
    background_.queue.clear();
    current.store(nullptr);
}

void DispatchHost::dispatchMain(YX::YXTask task)
{
    DispatchHost* host = current.load();
    host->dispatch(host->main_, std::move(task));
}

void DispatchHost::dispatchBackground(YX::YXTask task)
{
    DispatchHost* host = current.load();
    host->dispatch(host->background_, std::move(task));
}

void DispatchHost::dispatch(Side& side, YX::YXTask task)
{
    switch (side.mode) {
    case Dispatch::Inline:
        if (task)
            task();
        return;
    case Dispatch::Drop:
        return;
    case Dispatch::Manual: {
        std::lock_guard<std::mutex> guard(lock_);
        side.queue.push_back(std::move(task));
        return;
    }
    case Dispatch::Thread: {
        {
            std::lock_guard<std::mutex> guard(lock_);
            side.queue.push_back(std::move(task));
            // Counted in the same locked step as the push, so waitUntilIdle() cannot see a queued
            // task as idle.
            ++outstanding_;
        }
        changed_.notify_all();
        return;
    }
    }
}

void DispatchHost::threadLoop(Side& side)
{
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [&] { return stopping_ || !side.queue.empty(); });
        // After a stop the loop goes on until the queue is empty, so tasks already queued still
        // run.
        if (side.queue.empty())
            return;
        YX::YXTask task = std::move(side.queue.front());
        side.queue.pop_front();
        // The task may dispatch further tasks, which takes this non-recursive lock again.
        guard.unlock();
        try {
            if (task)
                task();
        } catch (...) {
            // A host's task runner reports and goes on.
        }
        // Destroys the captures while the lock is free and before the count drops, so an idle host
        // holds no remains of finished tasks.
        task = nullptr;
        guard.lock();
        // A task that queues another takes the count from 1 to 2 and then back to 1, so the host
        // does not look idle between them.
        --outstanding_;
        // Workers and idle waiters share one condition variable, so all of them have to be woken.
        changed_.notify_all();
    }
}

bool DispatchHost::waitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, timeout, [this] { return outstanding_ == 0; });
}

size_t DispatchHost::runManual(Side& side)
{
    size_t ran = 0;
    for (;;) {
        YX::YXTask task;
        {
            // Locked only while taking a task. The task runs unlocked and may queue more, which
            // the next pass finds.
            std::lock_guard<std::mutex> guard(lock_);
            if (side.queue.empty())
                return ran;
            task = std::move(side.queue.front());
            side.queue.pop_front();
        }
        if (task)
            task();
        ++ran;
    }
}

size_t DispatchHost::runMain()
{
    return runManual(main_);
}

size_t DispatchHost::runBackground()
{
    return runManual(background_);
}

size_t DispatchHost::queuedMain() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return main_.queue.size();
}

void DispatchHost::duplicateMainQueue()
{
    std::lock_guard<std::mutex> guard(lock_);
    // The count is fixed before the loop because the queue grows in it: A, B becomes A, B, A, B.
    const size_t count = main_.queue.size();
    for (size_t i = 0; i < count; ++i)
        main_.queue.push_back(main_.queue[i]);
}

void DispatchHost::runOnMainAndWait(YX::YXTask task)
{
    // Shared because tasks are copyable and a promise is not.
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    dispatch(main_, [task = std::move(task), done] {
        try {
            task();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    // Rethrows here what the task threw. Calling this from the main thread itself would block the
    // very thread that has to run the task.
    future.get();
}

bool DispatchHost::onBackgroundThread() const
{
    for (const std::thread& t : background_.threads)
        if (t.get_id() == std::this_thread::get_id())
            return true;
    return false;
}

bool finishesWithin(std::chrono::milliseconds timeout, std::function<void()> body)
{
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    // The thread owns the body and a share of the promise, so both outlive this call if it is
    // detached. Objects the body refers to by reference do not gain that lifetime.
    std::thread runner([body = std::move(body), done] {
        body();
        done->set_value();
    });
    if (future.wait_for(timeout) != std::future_status::ready) {
        runner.detach();
        return false;
    }
    runner.join();
    return true;
}

} // namespace YXTest
