#include "engine/main_thread_handoff.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "model/component_storage.h"
#include "model/host_service_hooks.h"

namespace YX {

namespace {

// One hand-off, shared by its waiter and by every copy of its task, in one
// block counted by hand: the rendezvous, and the count of task copies. When
// the last copy of the task goes without the step having finished, the
// waiter is told the engine is gone.
class Handoff {
public:
    Handoff(const YXEngineLivenessRef& liveness, YXEngineStepRef step) : liveness_(liveness), step_(step) {}
    Handoff(const Handoff&) = delete;
    Handoff& operator=(const Handoff&) = delete;

    // Its last holder, on either thread, gives the block back.
    static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }

    // The task's hold: copies of the task share the hand-off.
    class TaskRef {
    public:
        // The first copy, which the hand-off counts from the start.
        static TaskRef first(Handoff* h) noexcept { return TaskRef(h); }
        TaskRef(const TaskRef& other) noexcept : h_(other.h_) { h_->taskRefs_.fetch_add(1, std::memory_order_relaxed); }
        TaskRef(TaskRef&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
        TaskRef& operator=(const TaskRef&) = delete;
        ~TaskRef()
        {
            if (h_)
                h_->dropTaskRef();
        }
        void operator()() const { h_->run(); }

    private:
        explicit TaskRef(Handoff* h) noexcept : h_(h) {}

        Handoff* h_;
    };

    // Waits for the step's end; the waiter's hold ends with it.
    bool wait()
    {
        // A host that runs the step inline has finished it by now.
        int state = state_.load(std::memory_order_acquire);
        if (state == kPending) {
            std::unique_lock<std::mutex> guard(lock_);
            sleeping_.store(true);
            wake_.wait(guard, [this] { return state_.load() != kPending; });
            state = state_.load();
        }
        release();
        return state == kAlive;
    }

    void release()
    {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    static constexpr int kPending = 0, kAlive = 1, kGone = 2;

    // The step refers to its waiter's frame: it runs once at most, even if
    // a host runs a copy of the task twice.
    void run()
    {
        if (started_.exchange(true))
            return;
        bool alive = false;
        try {
            alive = liveness_->runStep(step_);
        } catch (...) {
            finish(false);
            throw;
        }
        finish(alive);
    }

    void dropTaskRef()
    {
        if (taskRefs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            finish(false);
            release();
        }
    }

    // The first call decides the answer; later ones change nothing.
    void finish(bool alive)
    {
        int pending = kPending;
        if (!state_.compare_exchange_strong(pending, alive ? kAlive : kGone))
            return;
        // The waiter announces its sleep before it tests the state again
        // under the lock, so either it sees the answer or it is woken here.
        if (sleeping_.load()) {
            { std::lock_guard<std::mutex> guard(lock_); }
            wake_.notify_all();
        }
    }

    YXEngineLivenessRef liveness_;
    YXEngineStepRef step_;
    std::atomic<int> refs_{2}; // the waiter's, and the tasks' together
    std::atomic<int> taskRefs_{1};
    std::atomic<bool> started_{false};
    std::atomic<int> state_{kPending};
    std::atomic<bool> sleeping_{false};
    std::mutex lock_;
    std::condition_variable wake_;
};

} // namespace

void dispatchMainStep(const YXEngineLivenessRef& liveness, YXEngineStep step)
{
    YXTask task = pooledTask([liveness, step = std::move(step)] { liveness->runStep(step); });
    YXHostServiceHooks::dispatchMain.load()(std::move(task));
}

bool dispatchMainStepAndWait(const YXEngineLivenessRef& liveness, YXEngineStepRef step)
{
    auto* handoff = new Handoff(liveness, step);
    try {
        // Handed over, or dropped and destroyed on the way: either way the
        // task copies end on their own and give the tasks' hold back.
        YXHostServiceHooks::dispatchMain.load()(pooledTask(Handoff::TaskRef::first(handoff)));
    } catch (...) {
        handoff->release();
        throw;
    }
    return handoff->wait();
}

} // namespace YX
