// Join links from the foreign keys of a host catalog: the search on the
// background thread, the links on the main thread, each its own block.

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_top_layer_modifier.h"
#include "engine/tools/join_tools.h"
#include "model/list_layout/components_list_layout.h"
#include "tools/tool_fixture.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
using namespace std::chrono_literals;
using Kinds = std::vector<std::set<int32_t>>;

YXIdentifierFieldPath field(const std::string& table, const std::string& name)
{
    return YXIdentifierFieldPath{{"s", table}, name};
}

class ForeignKeyLinks : public ToolTest {
protected:
    // The host's foreign keys, answered from the background thread.
    void answer(YXIdentifierFieldPathPairSet keys)
    {
        engine->setForeignKeySearcher(
            [this, keys](const YXIdentifierObjectPath& table, const YXIdentifierObjectPathSet& tables) {
                std::lock_guard<std::mutex> guard(lock_);
                EXPECT_NE(std::this_thread::get_id(), host.mainThreadId());
                asked_.push_back({table, tables});
                return keys;
            });
    }
    void linkByForeignKeys(const std::string& name)
    {
        auto* table = static_cast<SQLIdentifierSourceComponent*>(source(name));
        engine.log().clear();
        onMain([&] { Tools::SQL::makeJoinLinkByForeignKeyIfNecessary(engine.get(), &engine, table); });
    }
    std::vector<std::pair<YXIdentifierObjectPath, YXIdentifierObjectPathSet>> asked()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return asked_;
    }

private:
    std::mutex lock_;
    std::vector<std::pair<YXIdentifierObjectPath, YXIdentifierObjectPathSet>> asked_;
};

// The background dispatcher of a host whose task runner reports what a task
// raised: each task on a thread of its own, waited for.
std::vector<std::string> reported;
void runAndReport(YXTask task)
{
    std::thread([&] {
        try {
            task();
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    }).join();
}

TEST_F(ForeignKeyLinks, LinksToEveryOtherTableOfTheAnswer)
{
    parse("SELECT * FROM s.t, s.u, s.t AS t2, s.v");
    answer({{field("t", "a"), field("u", "a")}, {field("v", "k"), field("t", "b")}});
    linkByForeignKeys("t");
    const auto questions = asked();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].first.objectName, "t");
    EXPECT_EQ(questions[0].second.size(), 2u) << "u and v; t2 is the table itself";
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.a = u.a INNER JOIN v ON t.b = v.k, t AS t2");
    EXPECT_EQ(modified(), (Kinds{{TopLevelQueryComponentElementSource}, {TopLevelQueryComponentElementSource}}))
        << "each link its own block";
    expectAccepted();
}

TEST_F(ForeignKeyLinks, AnUnqualifiedTableIsNotLookedUp)
{
    parse("SELECT * FROM s.t, s.u");
    answer({{field("t", "a"), field("u", "a")}});
    static_cast<SQLIdentifierSourceComponent*>(source("t"))->qualifierPath.clear();
    linkByForeignKeys("t");
    EXPECT_TRUE(asked().empty());
    EXPECT_TRUE(modified().empty());
}

// A pair whose sides are both other tables, or whose far side is not in
// FROM: the task ends with "invalid map<K, T> key" and links nothing, not
// even the good pairs.
TEST_F(ForeignKeyLinks, APairThatDoesNotJoinTheTableToAnotherEndsTheTask)
{
    parse("SELECT * FROM s.t, s.u, s.v");
    const YXHostServiceHooks::DispatchFn threads = YXHostServiceHooks::dispatchBackground.exchange(&runAndReport);
    for (const YXIdentifierFieldPathPairSet& keys :
         {YXIdentifierFieldPathPairSet{{field("u", "a"), field("v", "k")}, {field("t", "a"), field("u", "k")}},
          YXIdentifierFieldPathPairSet{{field("t", "a"), field("w", "k")}, {field("t", "b"), field("u", "k")}}}) {
        answer(keys);
        reported.clear();
        linkByForeignKeys("t");
        EXPECT_EQ(reported, std::vector<std::string>{"invalid map<K, T> key"});
        EXPECT_EQ(fromText(), "t, u, v");
        EXPECT_TRUE(modified().empty());
    }
    YXHostServiceHooks::dispatchBackground.store(threads);
}

// The links are made on the main thread; a table removed from FROM before
// that is not linked.
TEST_F(ForeignKeyLinks, ATableRemovedBeforeTheLinkIsLeftAlone)
{
    parse("SELECT * FROM s.t, s.u, s.v");
    answer({{field("t", "a"), field("u", "a")}, {field("t", "b"), field("v", "k")}});
    auto* t = static_cast<SQLIdentifierSourceComponent*>(source("t"));
    host.runOnMainAndWait([&] {
        Tools::SQL::makeJoinLinkByForeignKeyIfNecessary(engine.get(), &engine, t);
        while (host.queuedMain() == 0) // the links, queued behind this task
            std::this_thread::sleep_for(1ms);
        YXComponentsListLayout from;
        from.setupWithSourceTree(&statement().sourceExpr->root);
        YXEngineTopLayerModifier modifier(engine.get());
        from.removeItems(&modifier, TopLevelQueryComponentElementSource, nullptr,
                         {from.implementation()->items().at(2)}); // u
    });
    ASSERT_TRUE(host.waitUntilIdle());
    EXPECT_EQ(fromText(), "t INNER JOIN v ON t.b = v.k");
    expectAccepted();
}

// The links take the model lock on the main thread while background threads
// hold it and create components (taking the instance registry's lock): the
// main-thread step runs in the engine's liveness block, not in the
// registry's check, so there is no lock-order inversion (TSan) and no
// deadlock.
TEST_F(ForeignKeyLinks, LinksOnTheMainThreadWhileBackgroundEditsCreateComponents)
{
    parse("SELECT * FROM s.t, s.u");
    answer({{field("t", "a"), field("u", "a")}});
    auto* t = static_cast<SQLIdentifierSourceComponent*>(source("t"));
    std::atomic<bool> stop{false};
    expectFinishesWithin(60s, [&] {
        std::vector<std::thread> editors;
        for (int e = 0; e < 2; ++e)
            editors.emplace_back([&] {
                while (!stop.load()) {
                    std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
                    delete new SQLFieldColumnComponent;
                }
            });
        for (int i = 0; i < 50; ++i)
            host.runOnMainAndWait([&] { Tools::SQL::makeJoinLinkByForeignKeyIfNecessary(engine.get(), &engine, t); });
        EXPECT_TRUE(host.waitUntilIdle(50s));
        stop.store(true);
        for (std::thread& editor : editors)
            editor.join();
    });
    EXPECT_EQ(engine.log().count(Handler::ElementModified), 50u);
    SQLAbstractConditionComponent* on = join(0)->condition;
    size_t conditions = 0;
    for (; on; on = on->next)
        ++conditions;
    EXPECT_EQ(conditions, 50u);
    expectAccepted();
}

} // namespace
