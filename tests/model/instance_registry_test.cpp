#include <gtest/gtest.h>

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
