// A statement whose construction fails part-way leaks nothing: the elements
// already made are deleted and its id is released.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/components.h"
#include "model/instance_registry.h"
#include "host/failing_allocator.h"

using yxtest::failCountdown;
using yxtest::liveBlocks;

using YX::YXInstanceRegistry;
using YX::Component::SQL::SQLSelectStmtComponent;

TEST(StatementConstruction, FailingAllocationLeaksNothing)
{
    int failures = 0;
    for (long failAt = 1;; ++failAt) {
        int32_t before = YXInstanceRegistry::registerInstance();
        long blocks = liveBlocks;
        SQLSelectStmtComponent* statement = nullptr;
        failCountdown = failAt;
        try {
            statement = new SQLSelectStmtComponent;
        } catch (const std::bad_alloc&) {
        }
        failCountdown = 0;
        if (statement) {
            delete statement;
            break;
        }
        ++failures;
        EXPECT_EQ(liveBlocks, blocks) << "failing allocation " << failAt;
        bool live = true;
        YXInstanceRegistry::checkInstanceExist(before + 1, [&](bool l) { live = l; });
        EXPECT_FALSE(live) << "failing allocation " << failAt;
        YXInstanceRegistry::unregisterInstance(before);
    }
    // The statement and its seven elements (the registry allocates only
    // when an id starts a block of ids).
    EXPECT_GE(failures, 8);
}
