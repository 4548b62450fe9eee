/*
 * Checks how a trigger copes with listeners and functions that change around a call. A function is
 * registered together with a listener object, and the lifetime of that object decides whether the
 * function still runs. Dead entries are dropped in the course of triggering, so the count is read
 * after a trigger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagram/widgets/event_trigger.h"

namespace {

using YX::YXEventListener;
using YX::YXEventTrigger;

struct Listener : YXEventListener {};

TEST(EventTrigger, ADeadListenerIsDroppedAndTheOthersAreStillCalled) {
    YXEventTrigger<int> trigger;
    std::vector<std::string> log;
    Listener first, last;
    auto middle = std::make_unique<Listener>();
    trigger.addListener(first, [&](int v) { log.push_back("first " + std::to_string(v)); });
    trigger.addListener(*middle, [&](int v) { log.push_back("middle " + std::to_string(v)); });
    trigger.addListener(last, [&](int v) { log.push_back("last " + std::to_string(v)); });
    EXPECT_EQ(trigger.listenerCount(), 3u);
    middle.reset();
    trigger.trigger(7);
    EXPECT_EQ(log.size(), 2u);
    // The two entries are searched for rather than compared by position, so the test sets no order
    // between different listeners.
    EXPECT_NE(std::find(log.begin(), log.end(), "first 7"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "last 7"), log.end());
    EXPECT_EQ(trigger.listenerCount(), 2u) << "the dead entry left with its functions";
}

TEST(EventTrigger, FunctionsOfOneListenerRunInOrderAndMaySubscribeMore) {
    YXEventTrigger<> trigger;
    Listener listener;
    std::vector<int> calls;
    trigger.addListener(listener, [&] {
        calls.push_back(1);
        trigger.addListener(listener, [&] { calls.push_back(3); });
    });
    trigger.addListener(listener, [&] { calls.push_back(2); });
    trigger.trigger();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the functions were copied before the first ran";
    calls.clear();
    // This run adds another 3 as well, but again too late for itself: the list is now 1, 2, 3 and
    // the new function waits for a third trigger.
    trigger.trigger();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(EventTrigger, AnEmptyFunctionRaisesBadFunctionCall) {
    YXEventTrigger<int> trigger;
    Listener listener;
    // Adding an empty function is accepted; the error appears only when the trigger calls it.
    trigger.addListener(listener, {});
    EXPECT_THROW(trigger.trigger(1), std::bad_function_call);
}

TEST(EventTrigger, AListenerDestroyedByItsOwnFunctionIsDroppedNextTime) {
    YXEventTrigger<> trigger;
    auto listener = std::make_unique<Listener>();
    int calls = 0;
    trigger.addListener(*listener, [&] {
        ++calls;
        // The function destroys its own listener while it is running. What it captures are locals
        // of the test, so they outlive the listener.
        listener.reset();
    });
    trigger.trigger();
    trigger.trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trigger.listenerCount(), 0u);
}

} // namespace
