#pragma once
// A timed animation: its frame function runs on every tick of the animation
// timer that plays it, with the elapsed time advanced by the time between
// ticks, until the elapsed time reaches the duration.

#include <functional>

namespace YX::DiagramDG {

class YXDGAnimationTimer;

class YXDGAnimation {
public:
    using FrameFunction = std::function<void(YXDGAnimation*)>;

    YXDGAnimation() = default;
    // Leaves its timer first.
    virtual ~YXDGAnimation();
    YXDGAnimation(const YXDGAnimation&) = delete;
    YXDGAnimation& operator=(const YXDGAnimation&) = delete;

    double duration = 0;  // seconds
    bool running = false;
    double elapsed = 0;   // seconds, at most duration
    FrameFunction frameFunction;
    YXDGAnimationTimer* timer = nullptr; // the timer that plays it, if any
};

} // namespace YX::DiagramDG
