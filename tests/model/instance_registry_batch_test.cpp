// The registry's runs of ids and its release batches: ids a thread takes
// follow each other, ids released in a batch are dead once the batch ends
// (and at once to the releasing thread's own checks), and a statement's
// teardown leaves none of its components' ids live, to this thread or any.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "model/components.h"
#include "model/instance_registry.h"
#include "probes.h"

namespace {

using YX::YXInstanceRegistry;
using yxtest::isLive;

// Live from another thread's point of view.
bool isLiveElsewhere(int32_t id)
{
    bool live = false;
    std::thread([&] { live = isLive(id); }).join();
    return live;
}

TEST(InstanceRegistryBatch, ReleasesWaitForTheOutermostBatchAndTheOwnThreadSeesThemAtOnce)
{
    // More than a batch holds at once, across several runs of ids.
    std::vector<int32_t> ids;
    for (int i = 0; i < 700; ++i)
        ids.push_back(YXInstanceRegistry::registerInstance());
    for (size_t i = 1; i < ids.size(); ++i)
        ASSERT_EQ(ids[i], ids[i - 1] + 1) << "one thread's ids follow each other";
    {
        YXInstanceRegistry::ReleaseBatch outer;
        {
            YXInstanceRegistry::ReleaseBatch inner;
            for (size_t i = 0; i < 10; ++i)
                YXInstanceRegistry::unregisterInstance(ids[i]);
        }
        // Still waiting: another thread sees them live until the outer batch ends.
        EXPECT_TRUE(isLiveElsewhere(ids[0]));
        for (size_t i = 10; i < ids.size(); ++i)
            YXInstanceRegistry::unregisterInstance(ids[i]);
        YXInstanceRegistry::unregisterInstance(ids[0]); // twice: ignored
        // The releasing thread's own check counts them as released.
        EXPECT_FALSE(isLive(ids[5]));
        EXPECT_FALSE(isLive(ids.back()));
    }
    for (int32_t id : ids)
        ASSERT_FALSE(isLiveElsewhere(id) || isLive(id)) << id;
    const int32_t next = YXInstanceRegistry::registerInstance();
    EXPECT_EQ(next, ids.back() + 1);
    EXPECT_TRUE(isLiveElsewhere(next));
    YXInstanceRegistry::unregisterInstance(next);
    EXPECT_FALSE(isLiveElsewhere(next));
}

// Ids of many words and of two blocks, released in one batch out of order,
// some twice and one not handed out yet: exactly the ids released are dead.
TEST(InstanceRegistryBatch, ABatchOverManyWordsAndBlocksReleasesExactlyItsIds)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 5000; ++i)
        ids.push_back(YXInstanceRegistry::registerInstance());
    auto released = [](size_t i) { return i % 3 == 0 || (i / 64) % 5 == 2; };
    {
        YXInstanceRegistry::ReleaseBatch batch;
        YXInstanceRegistry::unregisterInstance(ids.back() + 1); // not handed out yet: ignored
        for (size_t i = ids.size(); i-- > 0;)
            if (released(i))
                YXInstanceRegistry::unregisterInstance(ids[i]);
        for (size_t i = 0; i < ids.size(); i += 7)
            if (released(i))
                YXInstanceRegistry::unregisterInstance(ids[i]); // twice
    }
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(isLive(ids[i]), !released(i)) << i;
    EXPECT_FALSE(isLiveElsewhere(ids[0]));
    EXPECT_TRUE(isLiveElsewhere(ids[1]));
    const int32_t next = YXInstanceRegistry::registerInstance();
    EXPECT_EQ(next, ids.back() + 1);
    EXPECT_TRUE(isLive(next));
    YXInstanceRegistry::unregisterInstance(next);
    for (size_t i = 0; i < ids.size(); ++i)
        if (!released(i))
            YXInstanceRegistry::unregisterInstance(ids[i]);
    for (int32_t id : ids)
        ASSERT_FALSE(isLive(id)) << id;
}

// Ids of two words released in turn, many times over: the batch holds far
// more turns than it keeps words, and the ids released before a check of the
// own thread and those after it all end dead, the others live.
TEST(InstanceRegistryBatch, IdsReleasedInTurnFromTwoWordsAreAllReleased)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 256; ++i)
        ids.push_back(YXInstanceRegistry::registerInstance());
    // ids[k] and ids[k + 128] lie 128 apart, so never in one word.
    {
        YXInstanceRegistry::ReleaseBatch batch;
        for (size_t k = 0; k < 100; ++k) {
            YXInstanceRegistry::unregisterInstance(ids[k]);
            YXInstanceRegistry::unregisterInstance(ids[k + 128]);
            if (k == 50) {
                // Released at once to this thread's check, whether they
                // still wait or went as the batch filled up.
                EXPECT_FALSE(isLive(ids[50]));
                EXPECT_FALSE(isLive(ids[178]));
                EXPECT_TRUE(isLive(ids[51]));
            }
        }
    }
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(isLiveElsewhere(ids[i]), i % 128 >= 100) << i;
    for (size_t i = 0; i < ids.size(); ++i)
        if (i % 128 >= 100)
            YXInstanceRegistry::unregisterInstance(ids[i]);
}

TEST(InstanceRegistryBatch, IdsTheThreadHasNotHandedOutYetAreNotLiveAndCannotBeReleasedAhead)
{
    const int32_t id = YXInstanceRegistry::registerInstance();
    // The next id of this thread's run: released before it is handed out,
    // which is ignored, so that the component that takes it is live.
    YXInstanceRegistry::unregisterInstance(id + 1);
    EXPECT_FALSE(isLive(id + 1));
    auto column = std::make_unique<YX::Component::SQL::SQLFieldColumnComponent>();
    EXPECT_EQ(column->instanceId, id + 1);
    EXPECT_TRUE(isLiveElsewhere(column->instanceId));
    YXInstanceRegistry::unregisterInstance(id);
}

TEST(InstanceRegistryBatch, RunsOfThreadsThatEndedAndTheirIds)
{
    // Threads that each take a few ids and end; their ids stay live until
    // released, on whichever thread.
    std::vector<int32_t> ids;
    for (int t = 0; t < 20; ++t)
        std::thread([&] {
            for (int i = 0; i < 3; ++i)
                ids.push_back(YXInstanceRegistry::registerInstance());
        }).join();
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i % 3) {
            EXPECT_EQ(ids[i], ids[i - 1] + 1);
        }
        ASSERT_TRUE(isLive(ids[i])) << ids[i];
    }
    for (int32_t id : ids)
        YXInstanceRegistry::unregisterInstance(id);
    for (int32_t id : ids)
        ASSERT_FALSE(isLive(id)) << id;
}

// A statement deleted on one thread: every id of its components is dead to
// every thread once the deletion returns, the registry numbers on, and a
// component the host took out before the deletion is still live.
TEST(InstanceRegistryBatch, RegistryAfterATeardown)
{
    using namespace YX::Component::SQL;
    auto* statement = new SQLSelectStmtComponent;
    const int32_t first = statement->instanceId;
    YX::YXSourceTreeNode* root = nullptr;
    for (int i = 0; i < 600; ++i) {
        auto* node = new YX::YXSourceTreeNode;
        auto* join = new SQLJoinSourceNodeComponent;
        join->condition = new SQLConditionValueComponent;
        node->value = join;
        node->first = root;
        node->second = new YX::YXSourceTreeNode;
        node->second->value = new SQLIdentifierSourceComponent;
        root = node;
    }
    statement->sourceExpr->root = root;
    // Taken out by the host: the last join's condition.
    auto* join = static_cast<SQLJoinSourceNodeComponent*>(root->value);
    std::unique_ptr<SQLAbstractConditionComponent> kept(join->condition);
    join->condition = nullptr;
    const int32_t end = YXInstanceRegistry::registerInstance();

    std::thread([&] { delete statement; }).join();
    for (int32_t id = first; id < end; ++id) {
        if (id == kept->instanceId)
            continue;
        ASSERT_FALSE(isLive(id)) << id;
    }
    EXPECT_TRUE(isLive(kept->instanceId));
    EXPECT_TRUE(isLive(end));
    const int32_t keptId = kept->instanceId;
    kept.reset();
    EXPECT_FALSE(isLive(keptId));
    YXInstanceRegistry::unregisterInstance(end);
}

} // namespace
