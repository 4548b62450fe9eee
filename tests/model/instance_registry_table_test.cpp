// The registry's table of live ids: ids on both sides of every border of its
// blocks and pages, with blocks emptied and made again on the way.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/instance_registry.h"

namespace {

using YX::YXInstanceRegistry;

bool isLive(int32_t id)
{
    bool live = false;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
    return live;
}

TEST(InstanceRegistryTable, LivenessAcrossPageBorders)
{
    // More ids than one page of the table covers (2^22): whatever the
    // counter's start, a page border is crossed. Every third id is released
    // at once, which empties no block.
    constexpr int32_t kIds = (1 << 22) + 20000;
    std::vector<int32_t> ids;
    ids.reserve(kIds);
    for (int32_t i = 0; i < kIds; ++i) {
        ids.push_back(YXInstanceRegistry::registerInstance());
        ASSERT_EQ(ids.back(), ids.front() + i);
        if (i % 3 == 0)
            YXInstanceRegistry::unregisterInstance(ids.back());
    }
    for (int32_t i = 0; i < kIds; ++i)
        ASSERT_EQ(isLive(ids[i]), i % 3 != 0) << ids[i];
    // Emptying whole ranges of blocks from the top down, then numbering on:
    // the emptied blocks are made again only where new ids fall.
    for (int32_t i = kIds; i-- > 0;)
        if (i % 3 != 0)
            YXInstanceRegistry::unregisterInstance(ids[i]);
    for (int32_t i = 0; i < kIds; i += 97)
        ASSERT_FALSE(isLive(ids[i])) << ids[i];
    const int32_t next = YXInstanceRegistry::registerInstance();
    EXPECT_EQ(next, ids.back() + 1);
    EXPECT_TRUE(isLive(next));
    EXPECT_FALSE(isLive(ids.back()));
    YXInstanceRegistry::unregisterInstance(next);
    EXPECT_FALSE(isLive(next));
}

TEST(InstanceRegistryTable, IdsThatWereNeverHandedOutAreNotLive)
{
    const int32_t id = YXInstanceRegistry::registerInstance();
    for (int32_t other : {id + 1, id + 4096, id + (1 << 22), INT32_MAX, -1, INT32_MIN, -4096}) {
        YXInstanceRegistry::unregisterInstance(other); // ignored
        EXPECT_FALSE(isLive(other)) << other;
    }
    EXPECT_TRUE(isLive(id));
    YXInstanceRegistry::unregisterInstance(id);
    EXPECT_FALSE(isLive(id));
}

} // namespace
