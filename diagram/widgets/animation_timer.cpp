#include "diagram/widgets/animation_timer.h"

#include <algorithm>
#include <vector>

#include "diagram/widgets/animation.h"
#include "platform/libdg/dg_object.h"
#include "platform/libdg/dg_timer.h"

namespace YX::DiagramDG {

YXDGAnimationTimer::YXDGAnimationTimer(DGControl* control, DGObject* repaintObject)
    : control_(control), timer_(dgCreateTimer()), repaintObject_(repaintObject) {}

YXDGAnimationTimer::~YXDGAnimationTimer() {
    for (YXDGAnimation* a : animations_) {
        a->running = false;
        a->timer = nullptr;
    }
}

void YXDGAnimationTimer::playAnimation(YXDGAnimation* a) {
    if (!a) return;
    timer_->stop();
    timer_->setTimerFunc([this] { tick(); });
    lastTick_ = dgNowMs();
    timer_->start(IntervalMs, control_);
    // Playing it on another timer moves it here.
    if (a->timer && a->timer != this) a->timer->removeAnimation(a);
    animations_.insert(a);
    a->running = true;
    a->elapsed = 0;
    a->timer = this;
    if (a->frameFunction) {
        YXDGAnimation::FrameFunction frame = a->frameFunction;
        frame(a);
    }
}

void YXDGAnimationTimer::removeAnimation(YXDGAnimation* a) {
    if (!a) return;
    if (a->timer == this) {
        a->running = false;
        a->timer = nullptr;
    }
    animations_.erase(a);
}

void YXDGAnimationTimer::tick() {
    const int64_t now = dgNowMs();
    const double dt = secondsBetween(lastTick_, now);
    lastTick_ = now;
    // A frame function may play, remove or destroy animations: walk a copy
    // and skip the ones that left meanwhile.
    const std::vector<YXDGAnimation*> playing(animations_.begin(), animations_.end());
    for (YXDGAnimation* a : playing) {
        if (!animations_.count(a)) continue;
        a->elapsed = std::min(a->elapsed + dt, a->duration);
        if (a->frameFunction) {
            YXDGAnimation::FrameFunction frame = a->frameFunction;
            frame(a);
        }
    }
    for (auto it = animations_.begin(); it != animations_.end();) {
        YXDGAnimation* a = *it;
        ++it;
        if (a->elapsed == a->duration) removeAnimation(a);
    }
    if (animations_.empty()) timer_->stop();
    if (repaintObject_) repaintObject_->repaint();
}

bool YXDGAnimationTimer::isPlaying(const YXDGAnimation* a) const {
    return animations_.count(const_cast<YXDGAnimation*>(a)) != 0;
}

bool YXDGAnimationTimer::isTimerRunning() const { return timer_->isRunning(); }

double YXDGAnimationTimer::secondsBetween(int64_t lastMs, int64_t nowMs) {
    // A clock that stepped back gives no time, not negative time.
    return double(std::max<int64_t>(nowMs - lastMs, 0)) / 1000;
}

} // namespace YX::DiagramDG
