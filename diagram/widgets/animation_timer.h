#pragma once
// One 33 ms framework timer that plays every animation of a canvas and
// repaints the canvas after each tick. Time is the framework clock's; the
// timer stops as soon as no animation is left.

#include <cstdint>
#include <memory>
#include <set>

class DGControl;
class DGObject;
class DGTimer;

namespace YX::DiagramDG {

class YXDGAnimation;

class YXDGAnimationTimer {
public:
    static constexpr uint32_t IntervalMs = 33;

    YXDGAnimationTimer(DGControl* control, DGObject* repaintObject);
    // Animations still playing are left stopped and without a timer.
    virtual ~YXDGAnimationTimer();
    YXDGAnimationTimer(const YXDGAnimationTimer&) = delete;
    YXDGAnimationTimer& operator=(const YXDGAnimationTimer&) = delete;

    // (Re)starts the animation from 0 and shows its first frame now.
    void playAnimation(YXDGAnimation* animation);
    void removeAnimation(YXDGAnimation* animation);
    void tick();

    bool isPlaying(const YXDGAnimation* animation) const;
    size_t animationCount() const { return animations_.size(); }
    bool isTimerRunning() const;
    // The time of a tick in seconds; 0 when the clock stepped back.
    static double secondsBetween(int64_t lastMs, int64_t nowMs);

private:
    DGControl* control_;
    std::unique_ptr<DGTimer> timer_;
    DGObject* repaintObject_;
    int64_t lastTick_ = 0; // ms of the framework clock
    std::set<YXDGAnimation*> animations_; // not owned
};

} // namespace YX::DiagramDG
