#include "engine/main_thread_handoff.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "model/host_service_hooks.h"

namespace YX {

namespace {

// The waiter's side of one hand-off.
class Rendezvous {
public:
    // The first call decides the answer; later ones change nothing.
    void finish(bool alive)
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (done_)
                return;
            done_ = true;
            alive_ = alive;
        }
        wake_.notify_all();
    }

    bool wait()
    {
        std::unique_lock<std::mutex> guard(lock_);
        wake_.wait(guard, [this] { return done_; });
        return alive_;
    }

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    bool alive_ = false;
};

// Shared by every copy of the task: when the last copy goes without the
// step having finished, the waiter is told the engine is gone.
struct Ticket {
    explicit Ticket(std::shared_ptr<Rendezvous> r) : rendezvous(std::move(r)) {}
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { rendezvous->finish(false); }

    std::shared_ptr<Rendezvous> rendezvous;
    // The step refers to its waiter's frame: it runs once at most, even if
    // a host runs a copy of the task twice.
    std::atomic<bool> started{false};
};

} // namespace

void dispatchMainStep(const YXEngineLivenessRef& liveness, YXEngineStep step)
{
    YXTask task = [liveness, step = std::move(step)] { liveness->runStep(step); };
    YXHostServiceHooks::dispatchMain.load()(std::move(task));
}

bool dispatchMainStepAndWait(const YXEngineLivenessRef& liveness, YXEngineStep step)
{
    auto rendezvous = std::make_shared<Rendezvous>();
    {
        auto ticket = std::make_shared<Ticket>(rendezvous);
        YXTask task = [liveness, ticket, step = std::move(step)] {
            if (ticket->started.exchange(true))
                return;
            bool alive = false;
            try {
                alive = liveness->runStep(step);
            } catch (...) {
                ticket->rendezvous->finish(false);
                throw;
            }
            ticket->rendezvous->finish(alive);
        };
        ticket.reset();
        YXHostServiceHooks::dispatchMain.load()(std::move(task));
    }
    return rendezvous->wait();
}

} // namespace YX
