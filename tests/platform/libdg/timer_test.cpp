/*
 * Checks when timers fire and what their callbacks may do to them. Time stands still until a test
 * advances the manual clock, which runs the callbacks that fall due on the way, so firing times
 * are exact. Tests note the start time first and compare differences, which keeps them independent
 * of the clock's value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_timer.h"

namespace {

TEST(DGTimer, FiresEveryIntervalOnTheManualClock) {
    std::unique_ptr<DGTimer> t(dgCreateTimer());
    std::vector<int64_t> firings;
    int64_t start = dgNowMs();
    t->setTimerFunc([&] { firings.push_back(dgNowMs() - start); });
    t->start(33);
    dgAdvanceClock(32);
    EXPECT_TRUE(firings.empty());
    // Reaches 100 ms in total. During the callbacks the clock shows each due time, not the end of
    // the step, hence 33, 66 and 99; the next firing would be at 132.
    dgAdvanceClock(68);
    EXPECT_EQ(firings, (std::vector<int64_t>{33, 66, 99}));
    t->stop();
    dgAdvanceClock(100);
    EXPECT_EQ(firings.size(), 3u);
    EXPECT_EQ(dgNowMs() - start, 200);
}

TEST(DGTimer, TimersFireInDueOrder) {
    std::unique_ptr<DGTimer> a(dgCreateTimer()), b(dgCreateTimer());
    std::vector<char> order;
    a->setTimerFunc([&] { order.push_back('a'); });
    b->setTimerFunc([&] { order.push_back('b'); });
    a->start(30);
    b->start(20);
    dgAdvanceClock(60);
    a->stop();
    b->stop();
    // b is due at 20, 40 and 60, a at 30 and 60, so they meet at 60.
    EXPECT_EQ(order, (std::vector<char>{'b', 'a', 'b', 'a', 'b'})) << "a tie goes to the older timer";
}

TEST(DGTimer, CallbackMayStopRestartOrDeleteItsOwnTimer) {
    DGTimer* t = dgCreateTimer();
    int calls = 0;
    t->setTimerFunc([&] {
        ++calls;
        if (calls == 1) t->start(50); // restart with another interval
        else if (calls == 2) t->stop();
    });
    t->start(10);
    dgAdvanceClock(200);
    // The calls come at 10 and, after the restart, at 10 + 50 = 60, where the timer stops itself.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(t->isRunning());

    int doomedCalls = 0;
    t->setTimerFunc([&] {
        ++doomedCalls;
        delete t;
        t = nullptr;
    });
    t->start(5);
    dgAdvanceClock(100);
    // The 100 ms would hold twenty intervals of 5, but nothing may fire once the timer is deleted.
    EXPECT_EQ(doomedCalls, 1);
    EXPECT_EQ(t, nullptr);
}

TEST(DGTimer, ZeroIntervalFiresAtTheNextAdvance) {
    std::unique_ptr<DGTimer> t(dgCreateTimer());
    int calls = 0;
    t->setTimerFunc([&] {
        ++calls;
        t->stop();
    });
    t->start(0);
    // Advancing by nothing still runs what is already due.
    dgAdvanceClock(0);
    EXPECT_EQ(calls, 1);
}

TEST(DGTimer, RestartingWithZeroFromItsCallbackWaitsAMillisecond) {
    std::unique_ptr<DGTimer> t(dgCreateTimer());
    std::vector<int64_t> firings;
    int64_t start = dgNowMs();
    t->setTimerFunc([&] {
        firings.push_back(dgNowMs() - start);
        if (firings.size() < 1000) t->start(0); // a bound, so that a faulty clock cannot hang the test
        else t->stop();
    });
    t->start(0);
    dgAdvanceClock(3);
    t->stop();
    // The first start is due at once; each restart from the callback is due 1 ms later, so one
    // advance cannot loop at the same instant.
    EXPECT_EQ(firings, (std::vector<int64_t>{0, 1, 2, 3}));
}

TEST(DGTimer, TimersOfAControlStopWithIt) {
    std::unique_ptr<DGTimer> t(dgCreateTimer());
    int calls = 0;
    t->setTimerFunc([&] { ++calls; });
    {
        DGControl control({100, 100});
        // The second argument ties the timer to the control: destroying the control at the end of
        // this block stops the timer and clears its owner.
        t->start(10, &control);
        EXPECT_EQ(t->getTimerOwner(), &control);
    }
    EXPECT_FALSE(t->isRunning());
    EXPECT_EQ(t->getTimerOwner(), nullptr);
    dgAdvanceClock(50);
    EXPECT_EQ(calls, 0);
}

} // namespace
