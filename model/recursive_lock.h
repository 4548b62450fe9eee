#pragma once
// A recursive lock for short critical sections that are taken very often,
// such as numbering every component: one compare-and-swap when nobody holds
// it, no system call, and a thread that must wait sleeps on the owner word
// instead of spinning.

#include <atomic>

namespace YX {

class RecursiveLock {
public:
    void lock()
    {
        const void* me = self();
        // Only this thread ever stores `me`, so a relaxed read is enough to
        // know whether it already holds the lock.
        if (owner_.load(std::memory_order_relaxed) == me) {
            ++depth_;
            return;
        }
        const void* seen = nullptr;
        while (!owner_.compare_exchange_weak(seen, me, std::memory_order_acquire, std::memory_order_relaxed)) {
            if (seen)
                owner_.wait(seen, std::memory_order_relaxed);
            seen = nullptr;
        }
        depth_ = 1;
    }

    void unlock()
    {
        if (--depth_ > 0)
            return;
        owner_.store(nullptr, std::memory_order_release);
        owner_.notify_one();
    }

private:
    static const void* self()
    {
        static thread_local const char token = 0;
        return &token;
    }

    std::atomic<const void*> owner_{nullptr};
    int depth_ = 0; // touched only by the owner
};

} // namespace YX
