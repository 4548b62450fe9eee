// The hook slots before any registration: a process that never registers
// host services. Kept in its own program so that no test registers first.

#include <gtest/gtest.h>

#include <thread>

#include "model/host_service_hooks.h"

using YX::YXHostServiceHooks;

TEST(HostServiceHookDefaults, WorkWithoutAHost)
{
    // Both dispatchers run the task at once, on the calling thread.
    std::thread::id ranOn;
    YXHostServiceHooks::dispatchBackground.load()([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    int mainRuns = 0;
    YXHostServiceHooks::dispatchMain.load()([&] { ++mainRuns; });
    EXPECT_EQ(mainRuns, 1);
    YXHostServiceHooks::dispatchMain.load()(YX::YXTask()); // an empty task is fine

    EXPECT_EQ(YXHostServiceHooks::quoteIdentifier.load()("Order Lines", 1, 80000), "Order Lines");
    EXPECT_FALSE(YXHostServiceHooks::isDarkAppearance.load()());
    YXHostServiceHooks::showMessage.load()("dropped");

    EXPECT_EQ(YXHostServiceHooks::services.showMessage.load(), nullptr);
    EXPECT_EQ(YXHostServiceHooks::services.dispatchMain.load(), nullptr);
}
