#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "model/instance_registry.h"

using YX::YXInstanceRegistry;

TEST(InstanceRegistry, IdsIncreaseAndAreNeverReused)
{
    int32_t a = YXInstanceRegistry::registerInstance();
    int32_t b = YXInstanceRegistry::registerInstance();
    EXPECT_EQ(b, a + 1);
    YXInstanceRegistry::unregisterInstance(b);
    YXInstanceRegistry::unregisterInstance(b);
    EXPECT_EQ(YXInstanceRegistry::registerInstance(), b + 1);
}

TEST(InstanceRegistry, CheckAnswersOnceUnderTheLock)
{
    int32_t id = YXInstanceRegistry::registerInstance();
    int calls = 0;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool live) {
        ++calls;
        EXPECT_TRUE(live);
        // The lock is recursive: the callback may register and check again.
        int32_t inner = YXInstanceRegistry::registerInstance();
        YXInstanceRegistry::checkInstanceExist(inner, [](bool l) { EXPECT_TRUE(l); });
        YXInstanceRegistry::unregisterInstance(inner);
    });
    EXPECT_EQ(calls, 1);
    YXInstanceRegistry::unregisterInstance(id);
    YXInstanceRegistry::checkInstanceExist(id, [&](bool live) { EXPECT_FALSE(live); });
    YXInstanceRegistry::checkInstanceExist(1 << 30, [&](bool live) { EXPECT_FALSE(live); });
}

TEST(InstanceRegistry, OtherThreadsWaitWhileTheCheckRuns)
{
    int32_t id = YXInstanceRegistry::registerInstance();
    std::atomic<bool> otherRegistered{false};
    std::thread other;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool) {
        other = std::thread([&] {
            YXInstanceRegistry::registerInstance();
            otherRegistered = true;
        });
        // Held for the whole call: the other thread cannot get in meanwhile.
        bool gotIn = false;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (!gotIn && std::chrono::steady_clock::now() < until)
            gotIn = otherRegistered.load();
        EXPECT_FALSE(gotIn);
    });
    other.join();
    EXPECT_TRUE(otherRegistered.load());
    YXInstanceRegistry::unregisterInstance(id);
}
