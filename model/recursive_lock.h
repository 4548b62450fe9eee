#pragma once
// A recursive lock for short critical sections that are taken very often,
// such as numbering every component: one compare-and-swap to take it, one
// store to give it back, no system call. A thread that must wait spins a
// little, then yields, then sleeps in short steps, so the holder never pays
// for waking it.

#include <atomic>
#include <chrono>
#include <thread>

namespace YX {

class RecursiveLock {
public:
    void lock()
    {
        const void* me = self();
        // Only this thread ever stores `me`, so a relaxed read is enough to
        // know whether it already holds the lock.
        if (owner_.load(std::memory_order_relaxed) == me) {
            ++reentries_;
            return;
        }
        const void* seen = nullptr;
        if (!owner_.compare_exchange_strong(seen, me, std::memory_order_acquire, std::memory_order_relaxed)) [[unlikely]]
            wait(me);
    }

    void unlock()
    {
        if (reentries_ > 0) {
            --reentries_;
            return;
        }
        owner_.store(nullptr, std::memory_order_release);
    }

private:
    // Takes the lock that another thread holds; kept out of line, so that
    // the uncontended path stays a few instructions.
    [[gnu::noinline, gnu::cold]] void wait(const void* me)
    {
        const void* seen = nullptr;
        for (unsigned tries = 0;
             !owner_.compare_exchange_weak(seen, me, std::memory_order_acquire, std::memory_order_relaxed); ++tries) {
            seen = nullptr;
            if (tries < 64)
                continue;
            if (tries < 1024)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    static const void* self()
    {
        static thread_local const char token = 0;
        return &token;
    }

    std::atomic<const void*> owner_{nullptr};
    // Times the owner took it again on top of the first; touched only by
    // the owner.
    int reentries_ = 0;
};

} // namespace YX
