#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/components.h"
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

// Live ids are kept in blocks of consecutive ids: ids on both sides of block
// borders, blocks emptied before and after they are complete, and a block
// kept alive by one id long after it.
TEST(InstanceRegistry, LivenessAcrossManyBlocks)
{
    auto live = [](int32_t id) {
        bool answer = false;
        YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { answer = l; });
        return answer;
    };
    const int32_t pinned = YXInstanceRegistry::registerInstance();
    std::vector<int32_t> ids;
    for (int i = 0; i < 20000; ++i)
        ids.push_back(YXInstanceRegistry::registerInstance());
    for (size_t i = 0; i < ids.size(); i += 2)
        YXInstanceRegistry::unregisterInstance(ids[i]);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(live(ids[i]), i % 2 == 1) << i;
    // Emptying every block, the current one included, then registering on.
    for (size_t i = 1; i < ids.size(); i += 2)
        YXInstanceRegistry::unregisterInstance(ids[i]);
    for (int32_t id : ids)
        ASSERT_FALSE(live(id));
    std::vector<int32_t> more;
    for (int i = 0; i < 10000; ++i)
        more.push_back(YXInstanceRegistry::registerInstance());
    EXPECT_EQ(more.front(), ids.back() + 1);
    for (int32_t id : more)
        ASSERT_TRUE(live(id));
    // Destroyed in reverse order, and one id unregistered twice.
    for (auto it = more.rbegin(); it != more.rend(); ++it)
        YXInstanceRegistry::unregisterInstance(*it);
    YXInstanceRegistry::unregisterInstance(more.front());
    for (int32_t id : more)
        ASSERT_FALSE(live(id));
    EXPECT_TRUE(live(pinned));
    YXInstanceRegistry::unregisterInstance(pinned);
    EXPECT_FALSE(live(pinned));
    EXPECT_FALSE(live(-1));
    EXPECT_FALSE(live(YXInstanceRegistry::registerInstance() + 1));
}

// Made before the registry is first used, so destroyed after it would be.
// (A death test forks a child: the Linux builds run it.)
#ifndef _WIN32
std::vector<std::unique_ptr<YX::Component::SQL::SQLSelectStmtComponent>> keptUntilExit;

TEST(InstanceRegistryDeathTest, ComponentsOfStaticObjectsUnregisterAtExit)
{
    EXPECT_EXIT(
        {
            for (int i = 0; i < 3; ++i)
                keptUntilExit.push_back(std::make_unique<YX::Component::SQL::SQLSelectStmtComponent>());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif
