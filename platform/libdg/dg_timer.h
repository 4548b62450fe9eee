#pragma once
// Timers of the diagram framework, on a clock of the framework's own: it
// stands still until the host (or a test) advances it with dgAdvanceClock,
// which fires the due timers in the order of their due times, on the
// calling (user-interface) thread.
//
// A started timer fires every interval milliseconds until stopped; an
// interval of 0 fires at the next advance (a millisecond later when started
// from a timer callback) and then every millisecond of clock time. A timer
// callback may stop, restart or delete its own timer (or any other). Timers bound to a control stop when the control goes.

#include <cstdint>
#include <functional>

class DGControl;

class DGTimer {
public:
    DGTimer();
    virtual ~DGTimer();
    DGTimer(const DGTimer&) = delete;
    DGTimer& operator=(const DGTimer&) = delete;

    void setTimerFunc(std::function<void()> func);
    void setTimerOwner(DGControl* owner);
    DGControl* getTimerOwner() const { return owner_; }
    // (Re)starts: the first firing comes interval ms from now. A control
    // given here becomes the owner.
    void start(uint32_t intervalMs, DGControl* control = nullptr);
    void stop();
    bool isRunning() const { return running_; }
    uint32_t getInterval() const { return interval_; }

    // Used by the clock.
    uint64_t serial() const { return serial_; }
    int64_t dueAt() const { return due_; }
    static void forgetControl(const DGControl* control);

private:
    friend int64_t dgAdvanceClock(int64_t ms);
    std::function<void()> func_;
    DGControl* owner_ = nullptr;
    uint32_t interval_ = 0;
    bool running_ = false;
    int64_t due_ = 0;
    uint64_t serial_;
};

DGTimer* dgCreateTimer();
// Milliseconds of framework time since load.
int64_t dgNowMs();
// Moves the clock forward by ms, firing what falls due; returns the new time.
int64_t dgAdvanceClock(int64_t ms);
