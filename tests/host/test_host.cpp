/*
 * Plays the application that libyx calls back: static callbacks find the one host, record the
 * call, then run or queue a task or give an answer. Queued tasks enter through dispatch() and
 * leave through drain() on the calling thread or workerLoop() on a worker. One mutex guards the
 * queues, the records and the count of running tasks; one condition variable announces queued
 * tasks, finished tasks and stopping. A test calls install() first, since that replaces the
 * options and clears the records.
 */
#include "host/test_host.h"

#include <yx/yx.h>

namespace YXTest {

TestHost& TestHost::instance()
{
    static TestHost host;
    return host;
}

TestHost::~TestHost()
{
    // Destroying a std::thread that is still joinable ends the process, so the workers are joined
    // before the members go.
    stopWorkers();
}

void TestHost::stopWorkers()
{
    {
        std::lock_guard guard(lock_);
        // Set under the lock so that a worker cannot miss it between testing its wait condition
        // and falling asleep. The lock is released before the joins because workers need it to
        // finish.
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& w : workers_)
        w.join();
    workers_.clear();
    std::lock_guard guard(lock_);
    // Workers started by a later install() would otherwise exit as soon as they found the
    // background queue empty.
    stopping_ = false;
}

void TestHost::install(const HostOptions& options)
{
    stopWorkers();
    std::deque<void*> leftovers;
    {
        std::lock_guard guard(lock_);
        // The tasks move to a local list, main ones first, and run after the lock is released: a
        // task may dispatch another, and that takes the same non-recursive mutex.
        leftovers.swap(mainQueue_);
        leftovers.insert(leftovers.end(), backgroundQueue_.begin(), backgroundQueue_.end());
        backgroundQueue_.clear();
    }
    // Tasks left over from an earlier test are run away, never leaked.
    for (void* task : leftovers)
        yx_performTask(task);
    {
        std::lock_guard guard(lock_);
        options_ = options;
        // Clearing after the leftovers have run also drops the calls they recorded.
        calls_.clear();
        messages_.clear();
        quoter_ = nullptr;
        quotedTexts_.clear();
        dark_ = false;
    }
    if (options.background == Dispatch::Queued)
        for (int i = 0; i < options.backgroundThreads; ++i)
            workers_.emplace_back([this] { workerLoop(); });
    yx_registerHostServices(options.background == Dispatch::Null ? nullptr : &onDispatchBackground,
                            options.main == Dispatch::Null ? nullptr : &onDispatchMain,
                            options.quoteIdentifier ? &onQuoteIdentifier : nullptr,
                            options.isDarkAppearance ? &onIsDarkAppearance : nullptr,
                            options.showMessage ? &onShowMessage : nullptr, options.element ? &onElement : nullptr,
                            options.boolResult ? &onBoolResult : nullptr);
}

void TestHost::setQuoter(std::function<std::optional<std::string>(const std::string&, int32_t, int32_t)> quoter)
{
    std::lock_guard guard(lock_);
    quoter_ = std::move(quoter);
}

void TestHost::setDarkAppearance(bool dark)
{
    std::lock_guard guard(lock_);
    dark_ = dark;
}

std::vector<HostCall> TestHost::calls() const
{
    std::lock_guard guard(lock_);
    return calls_;
}

std::vector<HostCall> TestHost::calls(HostService service) const
{
    std::lock_guard guard(lock_);
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (c.service == service)
            out.push_back(c);
    return out;
}

std::vector<std::string> TestHost::messages() const
{
    std::lock_guard guard(lock_);
    return messages_;
}

void TestHost::clearRecords()
{
    std::lock_guard guard(lock_);
    calls_.clear();
    messages_.clear();
}

void TestHost::record(HostService service, std::string text)
{
    std::lock_guard guard(lock_);
    calls_.push_back({service, std::this_thread::get_id(), std::move(text)});
}

// Takes a reference so that the member of options_ is read here under the lock, not copied by the
// caller before it.
Dispatch TestHost::mode(const Dispatch& option) const
{
    std::lock_guard guard(lock_);
    return option;
}

void TestHost::dispatch(const Dispatch& option, std::deque<void*>& queue, void* task)
{
    // Inline runs the task without holding the lock, so the task may dispatch more. Any other mode
    // only appends; who empties the queue is decided elsewhere.
    if (mode(option) == Dispatch::Inline) {
        yx_performTask(task);
        return;
    }
    {
        std::lock_guard guard(lock_);
        queue.push_back(task);
    }
    changed_.notify_all();
}

size_t TestHost::drain(std::deque<void*>& queue)
{
    size_t ran = 0;
    for (;;) {
        void* task;
        {
            std::lock_guard guard(lock_);
            if (queue.empty())
                break;
            task = queue.front();
            queue.pop_front();
            // Raised in the same locked step that removes the task, so a task is always visible
            // either in a queue or in this count. drainUntilIdle() relies on that.
            ++running_;
        }
        yx_performTask(task);
        ++ran;
        {
            std::lock_guard guard(lock_);
            --running_;
        }
        changed_.notify_all();
    }
    return ran;
}

size_t TestHost::drainMain()
{
    return drain(mainQueue_);
}

size_t TestHost::drainBackground()
{
    return drain(backgroundQueue_);
}

void TestHost::workerLoop()
{
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [&] { return stopping_ || !backgroundQueue_.empty(); });
        // The queue is tested rather than stopping_, so background tasks still queued at a stop
        // are run before the worker returns.
        if (backgroundQueue_.empty())
            return; // stopping, nothing left
        void* task = backgroundQueue_.front();
        backgroundQueue_.pop_front();
        ++running_;
        // The task runs unlocked because it may call back into the host, whose record() and
        // dispatch() lock the same mutex.
        guard.unlock();
        yx_performTask(task);
        guard.lock();
        --running_;
        changed_.notify_all();
    }
}

bool TestHost::drainUntilIdle(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const bool manual = mode(options_.background) == Dispatch::Manual;
        drainMain();
        if (manual)
            drainBackground();
        std::unique_lock guard(lock_);
        // Both queues and the count are checked in one locked look; separate looks could miss a
        // task passing from a worker to the main queue.
        if (mainQueue_.empty() && backgroundQueue_.empty() && running_ == 0)
            return true;
        // Tested only between rounds and after the idle check, so a long task is not cut short,
        // and a host found idle late still returns true.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (!mainQueue_.empty() || manual)
            continue;
        // Only the workers are busy; one of them may still hand work to the main queue.
        if (!changed_.wait_until(guard, deadline, [&] {
                return !mainQueue_.empty() || (running_ == 0 && backgroundQueue_.empty());
            }))
            return false;
    }
}

size_t TestHost::pendingTasks() const
{
    std::lock_guard guard(lock_);
    return mainQueue_.size() + backgroundQueue_.size() + running_;
}

void TestHost::onDispatchBackground(void* task)
{
    TestHost& host = instance();
    host.record(HostService::DispatchBackground);
    host.dispatch(host.options_.background, host.backgroundQueue_, task);
}

void TestHost::onDispatchMain(void* task)
{
    TestHost& host = instance();
    host.record(HostService::DispatchMain);
    host.dispatch(host.options_.main, host.mainQueue_, task);
}

void TestHost::onQuoteIdentifier(const char* name, int32_t type, int32_t version, const char** quoted)
{
    TestHost& host = instance();
    // record() locks the mutex itself, so it has to finish before the guard below is taken.
    host.record(HostService::QuoteIdentifier, name ? name : "");
    std::lock_guard guard(host.lock_);
    // The quoter runs with the lock held, so it must not call host methods that lock, such as
    // calls().
    std::optional<std::string> answer = host.quoter_ ? host.quoter_(name ? name : "", type, version)
                                                     : std::optional<std::string>(name ? name : "");
    if (!answer) {
        *quoted = nullptr;
        return;
    }
    // Appending to a deque leaves its existing strings in place, so pointers handed out earlier
    // stay valid until install() clears them. A growing vector could move short strings together
    // with their characters.
    host.quotedTexts_.push_back(std::move(*answer));
    *quoted = host.quotedTexts_.back().c_str();
}

bool TestHost::onIsDarkAppearance()
{
    TestHost& host = instance();
    host.record(HostService::IsDarkAppearance);
    std::lock_guard guard(host.lock_);
    return host.dark_;
}

void TestHost::onShowMessage(void* reserved, const char* message)
{
    TestHost& host = instance();
    host.record(HostService::ShowMessage, message ? message : "");
    std::lock_guard guard(host.lock_);
    // A non-null first argument is recorded so that tests see it.
    host.messages_.push_back(reserved ? std::string("<reserved not null> ") + (message ? message : "") : (message ? message : ""));
}

bool TestHost::onElement(void* block, void* object)
{
    TestHost& host = instance();
    host.record(HostService::Element);
    auto* b = static_cast<ElementBlock*>(block);
    // A null block or an empty fn answers false; calling an empty std::function would throw.
    return b && b->fn ? b->fn(object) : false;
}

void TestHost::onBoolResult(void* block, bool result)
{
    TestHost& host = instance();
    host.record(HostService::BoolResult, result ? "true" : "false");
    auto* b = static_cast<BoolBlock*>(block);
    if (b && b->fn)
        b->fn(result);
}

} // namespace YXTest
