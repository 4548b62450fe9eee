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
    // The statement's own block comes from the component storage, which
    // keeps its blocks; have it hold one, so that the count of live heap
    // blocks sees only the elements.
    delete new SQLSelectStmtComponent;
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
    // The seven elements (the registry allocates only when an id starts a
    // block of ids).
    EXPECT_GE(failures, 7);
}
