/*
 * Checks how animations run on a timer, with time moved forward by hand through the scene's
 * driver. Playing an animation ties it to the timer, sets its elapsed time to zero and calls its
 * frame function at once. Later ticks add the time passed and call it again, until the duration is
 * reached or the animation is removed. Animation and timer refer to each other, so the tests also
 * destroy either one first and change what is playing from inside a tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/animation.h"
#include "diagram/widgets/animation_timer.h"

namespace {

using namespace YX::DiagramDG;

TEST(Animation, RunsOnVirtualTimeToItsLastFrameAndTheTimerStops) {
    Tests::CanvasScene scene;
    YXDGAnimationTimer* timer = scene.canvas.getAnimationTimer();
    YXDGAnimation a;
    a.duration = 2.5;
    std::vector<double> frames;
    a.frameFunction = [&](YXDGAnimation* self) { frames.push_back(self->elapsed); };
    timer->playAnimation(&a);
    EXPECT_EQ(frames, (std::vector<double>{0.0})) << "the first frame at once";
    EXPECT_TRUE(a.running);
    EXPECT_EQ(a.timer, timer);
    EXPECT_TRUE(timer->isTimerRunning());
    int ticks = 0;
    // The cap of 200 keeps a timer that does not stop from hanging the test. 76 x 33 ms is 2.508
    // s, so the last frame has to be cut to 2.5.
    while (timer->isTimerRunning() && ticks < 200) {
        scene.driver.advanceMs(33);
        ++ticks;
    }
    EXPECT_EQ(ticks, 76) << "75 ticks reach 2.475 s, the 76th ends it";
    // One frame from playAnimation itself plus one for each of the 76 ticks.
    ASSERT_EQ(frames.size(), 77u);
    EXPECT_DOUBLE_EQ(frames[1], 0.033) << "advanced by the time between ticks";
    EXPECT_EQ(frames.back(), 2.5) << "the last frame at exactly the duration";
    EXPECT_FALSE(a.running);
    EXPECT_EQ(a.timer, nullptr);
    EXPECT_FALSE(timer->isPlaying(&a)) << "it left the set in its last tick";
}

TEST(Animation, PlayingAgainRestartsFromZero) {
    Tests::CanvasScene scene;
    YXDGAnimationTimer* timer = scene.canvas.getAnimationTimer();
    YXDGAnimation a;
    a.duration = 1;
    timer->playAnimation(&a);
    scene.driver.advanceMs(330);
    EXPECT_NEAR(a.elapsed, 0.33, 1e-9);
    timer->playAnimation(&a);
    EXPECT_EQ(a.elapsed, 0);
    timer->removeAnimation(&a);
    EXPECT_FALSE(a.running);
    // Removing the animation leaves the timer running; it takes this empty tick to stop it.
    scene.driver.advanceMs(33);
    EXPECT_FALSE(timer->isTimerRunning()) << "stopped at the next tick that found nothing";
}

TEST(Animation, FrameFunctionsMayRemoveAndDestroyOtherAnimations) {
    Tests::CanvasScene scene;
    YXDGAnimationTimer* timer = scene.canvas.getAnimationTimer();
    auto first = std::make_unique<YXDGAnimation>();
    auto second = std::make_unique<YXDGAnimation>();
    first->duration = second->duration = 1;
    int secondFrames = 0;
    second->frameFunction = [&](YXDGAnimation*) { ++secondFrames; };
    // Played before it has a frame function: playAnimation calls that function at once, which
    // would destroy the second animation before it was played.
    timer->playAnimation(first.get());
    timer->playAnimation(second.get());
    secondFrames = 0;
    // Whichever runs first in the tick: the other leaves or dies before or
    // after its frame, and the tick walks on safely.
    first->frameFunction = [&](YXDGAnimation* self) {
        second.reset();
        timer->removeAnimation(self);
    };
    scene.driver.advanceMs(33);
    // Zero if the first animation ran first and destroyed this one, one if this one had its frame
    // before that. Either order passes.
    EXPECT_LE(secondFrames, 1);
    EXPECT_EQ(timer->animationCount(), 0u);
    EXPECT_FALSE(timer->isTimerRunning());
    EXPECT_FALSE(first->running);
}

TEST(Animation, AnAnimationPlayedByAFrameFunctionStartsFromZeroAtThatTick) {
    Tests::CanvasScene scene;
    YXDGAnimationTimer* timer = scene.canvas.getAnimationTimer();
    // The played one lies after the playing one in the timer's set: a tick
    // that walked the set itself would reach it in the same tick.
    YXDGAnimation animations[2];
    YXDGAnimation& playing = animations[0];
    YXDGAnimation& played = animations[1];
    playing.duration = played.duration = 1;
    int playedFrames = 0;
    played.frameFunction = [&](YXDGAnimation*) { ++playedFrames; };
    playing.frameFunction = [&](YXDGAnimation* self) {
        // The first test skips the frame at time zero, so the start falls inside a tick. The
        // second keeps the next tick from playing it again, which would put its elapsed time back
        // to 0 instead of 0.033.
        if (self->elapsed > 0 && !timer->isPlaying(&played)) timer->playAnimation(&played);
    };
    timer->playAnimation(&playing);
    scene.driver.advanceMs(33);
    EXPECT_TRUE(timer->isPlaying(&played));
    EXPECT_EQ(playedFrames, 1) << "only its first frame, at once";
    EXPECT_EQ(played.elapsed, 0);
    scene.driver.advanceMs(33);
    EXPECT_DOUBLE_EQ(played.elapsed, 0.033);
}

TEST(Animation, ATimerDestroyedFirstLeavesItsAnimationsStopped) {
    auto a = std::make_unique<YXDGAnimation>();
    a->duration = 1;
    {
        YXDGAnimationTimer timer(nullptr, nullptr);
        timer.playAnimation(a.get());
        ASSERT_EQ(a->timer, &timer);
    }
    EXPECT_EQ(a->timer, nullptr) << "no timer left to point at";
    EXPECT_FALSE(a->running);
    a.reset(); // leaves no timer: nothing dangling is touched
}

TEST(Animation, PlayingOnAnotherTimerMovesTheAnimationThere) {
    YXDGAnimation a;
    a.duration = 1;
    // Declared after the animation, so both timers are destroyed before it.
    YXDGAnimationTimer first(nullptr, nullptr), second(nullptr, nullptr);
    first.playAnimation(&a);
    second.playAnimation(&a);
    EXPECT_FALSE(first.isPlaying(&a)) << "one timer at a time, so that the animation's end reaches it";
    EXPECT_TRUE(second.isPlaying(&a));
    EXPECT_EQ(a.timer, &second);
    second.removeAnimation(&a);
}

TEST(Animation, AClockThatStepsBackGivesNoTime) {
    EXPECT_EQ(YXDGAnimationTimer::secondsBetween(1000, 1033), 0.033);
    // The difference of -33 ms becomes 0, so an animation's elapsed time cannot run backwards.
    EXPECT_EQ(YXDGAnimationTimer::secondsBetween(1033, 1000), 0.0);
}

} // namespace
