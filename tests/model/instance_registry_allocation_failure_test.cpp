// The registry allocates when an id starts a block of ids (and a page of
// blocks): a failure there hands out no id and leaves the registry working.

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "model/instance_registry.h"
#include "host/failing_allocator.h"

namespace {

using yxtest::failCountdown;
using YX::YXInstanceRegistry;

bool isLive(int32_t id)
{
    bool live = false;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
    return live;
}

// Registers with the `n`-th allocation from now failing; returns the id, or
// -1 when the registration failed.
int32_t registerFailingAt(long n)
{
    failCountdown = n;
    int32_t id = -1;
    try {
        id = YXInstanceRegistry::registerInstance();
    } catch (const std::bad_alloc&) {
    }
    failCountdown = 0;
    return id;
}

// Ids come in blocks of 4096 and pages of 1024 blocks; a block, and a page,
// is made when its first id is handed out.
TEST(InstanceRegistryAllocationFailure, FailedRegistrationsLeaveNoIdLive)
{
    constexpr int32_t kPageIds = 1 << 22;
    std::vector<int32_t> held;
    int failures = 0;
    int32_t last = YXInstanceRegistry::registerInstance();
    held.push_back(last);
    // The failed id was used up: it is not live, and the next one follows it.
    auto expectUsedUp = [&](int32_t failed) {
        ++failures;
        EXPECT_FALSE(isLive(failed)) << failed;
        last = failed;
    };
    for (int32_t i = 0; i < kPageIds + 8192; ++i) {
        if ((last + 1) % kPageIds == 0) {
            // The page is made, then its first block fails; then the block
            // fails again with the page there.
            ASSERT_EQ(registerFailingAt(2), -1);
            expectUsedUp(last + 1);
            ASSERT_EQ(registerFailingAt(1), -1);
            expectUsedUp(last + 1);
        }
        int32_t id = registerFailingAt(1);
        const bool failed = id < 0;
        if (failed) {
            expectUsedUp(last + 1);
            id = registerFailingAt(0);
        }
        ASSERT_EQ(id, last + 1);
        if (failed || i % 1000 == 0) {
            ASSERT_TRUE(isLive(id)) << id;
        }
        last = id;
        // One id in a thousand is kept, the rest released at once. Until
        // failures are many, a block that failed is emptied again by its next
        // id, so that the ids after it fail too, in the middle of the block;
        // then that id is kept, and the blocks that follow fail once.
        if (i % 1000 == 0 || (failed && failures > 100))
            held.push_back(id);
        else
            YXInstanceRegistry::unregisterInstance(id);
    }
    EXPECT_GE(failures, kPageIds / 4096 + 2);
    for (int32_t id : held) {
        ASSERT_TRUE(isLive(id)) << id;
        YXInstanceRegistry::unregisterInstance(id);
        ASSERT_FALSE(isLive(id)) << id;
    }
}

} // namespace
