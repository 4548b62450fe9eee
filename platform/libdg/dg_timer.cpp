#include "platform/libdg/dg_timer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

int64_t gNow = 0;
uint64_t gNextSerial = 1;
std::vector<DGTimer*> gTimers; // every live timer
// Inside a timer callback: a timer (re)started there with interval 0 is due
// a millisecond later, as a repeating one is, or the advance would never end.
bool gFiring = false;

} // namespace

DGTimer::DGTimer() : serial_(gNextSerial++) { gTimers.push_back(this); }

DGTimer::~DGTimer() { gTimers.erase(std::remove(gTimers.begin(), gTimers.end(), this), gTimers.end()); }

void DGTimer::setTimerFunc(std::function<void()> func) { func_ = std::move(func); }
void DGTimer::setTimerOwner(DGControl* owner) { owner_ = owner; }

void DGTimer::start(uint32_t intervalMs, DGControl* control) {
    if (control) owner_ = control;
    interval_ = intervalMs;
    running_ = true;
    due_ = gNow + (intervalMs == 0 && gFiring ? 1 : int64_t(intervalMs));
}

void DGTimer::stop() { running_ = false; }

void DGTimer::forgetControl(const DGControl* control) {
    for (DGTimer* t : gTimers)
        if (t->owner_ == control) {
            t->owner_ = nullptr;
            t->running_ = false;
        }
}

DGTimer* dgCreateTimer() { return new DGTimer; }

int64_t dgNowMs() { return gNow; }

int64_t dgAdvanceClock(int64_t ms) {
    const int64_t target = gNow + std::max<int64_t>(ms, 0);
    while (true) {
        // The earliest due running timer; ties go to the older timer.
        DGTimer* next = nullptr;
        for (DGTimer* t : gTimers)
            if (t->running_ && t->due_ <= target &&
                (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->serial_ < next->serial_)))
                next = t;
        if (!next) break;
        gNow = std::max(gNow, next->due_);
        next->due_ = gNow + std::max<int64_t>(next->interval_, 1);
        std::function<void()> func = next->func_; // the callback may replace or delete it
        if (func) {
            struct Firing {
                bool outer = std::exchange(gFiring, true);
                ~Firing() { gFiring = outer; }
            } firing;
            func();
        }
    }
    gNow = target;
    return gNow;
}
