// A statement whose construction fails part-way leaks nothing: the elements
// already made are deleted and its id is released.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/components.h"
#include "model/instance_registry.h"

// The replacements below pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// 0: no failure planned; n: the n-th allocation from now fails.
thread_local long failCountdown = 0;
thread_local long liveBlocks = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (failCountdown > 0 && --failCountdown == 0)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    ++liveBlocks;
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept
{
    if (p) {
        --liveBlocks;
        std::free(p);
    }
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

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
