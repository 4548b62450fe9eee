// Engines deleted while their tasks are queued or inside a host callback:
// queued steps find the engine gone, post nothing and wake their waiter.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/main_thread_handoff.h"
#include "model/components.h"
#include "support/catalog.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;

// The tests destroy the engine at a chosen moment and then read the log, which belongs to the
// TestEngine wrapper and stays readable after destroy().
class Liveness : public testing::Test {
protected:
    void SetUp() override
    {
        engine->setDatabaseServer(4, 3);
        engine->setIdentifierCandidateChildrenUpdater(
            engine.log().updater([this](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
                fillFromCatalog(catalog, a, c);
            }));
        // Drops whatever the setup itself logged, so that the tests can count notes from zero.
        engine.log().clear();
    }
    TestEngine engine;
    Catalog catalog{{"", {{"s", 1}}}, {"s", {{"t", 2}}}};
};

// The parse and the walk are both queued before the engine goes. The host still runs both tasks,
// hence the count of 2, and neither may reach a handler.
TEST_F(Liveness, QueuedParseOfADeletedEngineDoesNothing)
{
    DispatchHost host(Dispatch::Inline, Dispatch::Manual);
    engine->parseQuery("SELECT a FROM t", engine.log().completion());
    engine->requestRootIdentifierCandidateChildren(false);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    engine.destroy();
    EXPECT_EQ(host.runBackground(), 2u);
    EXPECT_TRUE(engine.log().notes().empty());
}

// The background thread runs the parse and then blocks until its result has been delivered on the
// main thread. The engine is deleted between those two points.
TEST_F(Liveness, DeliveryOfADeletedEngineWakesTheParseWhichEnds)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Manual);
    engine->parseQuery("SELECT a FROM t", engine.log().completion());
    std::thread background([&] { host.runBackground(); });
    // Waiting for the queued delivery makes sure that the parse is past its own check of the
    // engine, so it is the delivery that finds the engine gone.
    while (host.queuedMain() == 0)
        std::this_thread::yield();
    engine.destroy();
    // The step still runs and counts as 1, but all it does is wake the parse. Without that wake-up
    // the join below would never return.
    EXPECT_EQ(host.runMain(), 1u);
    background.join();
    EXPECT_TRUE(engine.log().notes().empty());
    EXPECT_EQ(host.runBackground(), 0u) << "no refresh after a delivery that found the engine gone";
}

TEST_F(Liveness, BegunStepOfADeletedEngineEndsTheWalk)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Manual);
    // Taken before the deletion because the counter is read afterwards, when `engine->` can no
    // longer be used. The shared object outlives the engine.
    auto liveness = engine->liveness();
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    std::thread background([&] { host.runBackground(); });
    while (host.queuedMain() == 0)
        std::this_thread::yield();
    // The walk is now waiting for its first begun step. That step finds the engine gone, so
    // neither the updater nor the ended handler is called and the request is given back.
    engine.destroy();
    EXPECT_EQ(host.runMain(), 1u);
    background.join();
    EXPECT_TRUE(engine.log().notes().empty());
    EXPECT_EQ(liveness->pendingRequestCount().load(), 0);
}

// Everything runs inline here, so the engine is destroyed inside its own parseQuery call. The
// completion stays the only note: no ElementModified and no candidate fetch may follow it.
TEST_F(Liveness, EngineDeletedByTheCompletionPostsNothingMore)
{
    engine.log().onNote = [&](const Note& note) {
        if (note.handler == Handler::Completion)
            engine.destroy();
    };
    engine->parseQuery("SELECT a FROM s.t", engine.log().completion());
    EXPECT_EQ(engine.log().notes().size(), 1u);
    EXPECT_TRUE(engine.destroyed());
}

// The handler deletes the engine in the middle of a fetch. The walk must check again after the
// begun step, before it calls the updater, and still bring the counter back to 0.
TEST_F(Liveness, EngineDeletedByTheBegunHandlerCallsNoUpdater)
{
    auto liveness = engine->liveness();
    engine.log().onNote = [&](const Note& note) {
        if (note.handler == Handler::ChildrenUpdateBegun)
            engine.destroy();
    };
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].handler, Handler::ChildrenUpdateBegun);
    EXPECT_EQ(liveness->pendingRequestCount().load(), 0);
}

// Where the host deletes an engine that still has layers: every statement
// of the stack goes with it (the one a parse built included), the statement
// that the host popped stays the host's.
enum class DeletedFrom { Host, Completion, ElementModifiedHandler };

class LivenessTeardown : public Liveness, public testing::WithParamInterface<DeletedFrom> {};

TEST_P(LivenessTeardown, DeletesTheStatementsOfItsLayersAndKeepsThePoppedOne)
{
    engine->parseQuery("SELECT a, b FROM s.t WHERE a = 1", {});
    auto* root = static_cast<Component::SQL::SQLSelectStmtComponent*>(engine->topLevelQueryComponent(0));
    ASSERT_NE(root->selectColumnExpr, nullptr);
    ASSERT_EQ(root->selectColumnExpr->columns.size(), 2u);
    // Ids are copied because the pointers dangle once the engine is destroyed; liveness is then
    // looked up by id alone. The column stands for the nested parts of a statement.
    const int32_t rootId = root->instanceId;
    const int32_t columnId = root->selectColumnExpr->columns[1]->instanceId;
    auto* pushed = engine->createTopLevelQueryComponent();
    engine->pushLayerTopLevelQueryComponent(pushed, "Subquery 1");
    const int32_t pushedId = pushed->instanceId;
    // The unique_ptr owns this statement again once it is popped. If the engine deleted it as
    // well, it would be freed twice at the end of the test.
    std::unique_ptr<Component::AbstractTopLevelQueryComponent> popped(engine->createTopLevelQueryComponent());
    engine->pushLayerTopLevelQueryComponent(popped.get(), "Subquery 2");
    engine->popCurrentLayerTopLevelQueryComponent();

    switch (GetParam()) {
    case DeletedFrom::Host:
        engine.destroy();
        break;
    case DeletedFrom::Completion:
        // In this case and the next, the engine goes while its own second parse is still on the
        // call stack, so its layers are freed from inside a handler.
        engine->parseQuery("SELECT c FROM s.t", [&](bool, YXRange) { engine.destroy(); });
        break;
    case DeletedFrom::ElementModifiedHandler:
        engine.log().onNote = [&](const Note& note) {
            if (note.handler == Handler::ElementModified)
                engine.destroy();
        };
        engine->parseQuery("SELECT c FROM s.t", {});
        break;
    }
    ASSERT_TRUE(engine.destroyed());
    EXPECT_FALSE(isLiveInstance(rootId));
    EXPECT_FALSE(isLiveInstance(columnId));
    EXPECT_FALSE(isLiveInstance(pushedId));
    EXPECT_TRUE(isLiveInstance(popped->instanceId));
}

// The last argument turns each value into a readable test name, for which gtest accepts only
// letters, digits and underscores. The final return is there for values outside the enum.
INSTANTIATE_TEST_SUITE_P(Engine, LivenessTeardown,
                         testing::Values(DeletedFrom::Host, DeletedFrom::Completion,
                                         DeletedFrom::ElementModifiedHandler),
                         [](const testing::TestParamInfo<DeletedFrom>& info) -> std::string {
                             switch (info.param) {
                             case DeletedFrom::Host: return "ByTheHost";
                             case DeletedFrom::Completion: return "FromTheCompletion";
                             case DeletedFrom::ElementModifiedHandler: return "FromTheElementModifiedHandler";
                             }
                             return "";
                         });

TEST_F(Liveness, DestructorWaitsForAStepRunningOnAnotherThread)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Inline);
    // Queues one main thread step, which calls the modified handler when the host runs it.
    engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, [](ELEMSQLLimitExpr*) { return true; },
                                               nullptr);
    // `inHandler` reports that the step has begun, and `release` holds it there until the test has
    // looked at the deleter.
    std::atomic<bool> inHandler{false}, release{false}, handlerDone{false};
    engine.log().onNote = [&](const Note&) {
        inHandler = true;
        while (!release)
            std::this_thread::yield();
        handlerDone = true;
    };
    std::thread main([&] { host.runMain(); });
    while (!inHandler)
        std::this_thread::yield();
    std::atomic<bool> deleted{false};
    std::thread deleter([&] {
        engine.destroy();
        deleted = true;
    });
    // Gives the deleter time to get into the destructor; without the pause, the check could pass
    // merely because that thread had not started.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(deleted.load()) << "the destructor waits for the running step";
    // Has to come before the join: the deleter waits for the step, and the step waits for this
    // flag.
    release = true;
    deleter.join();
    main.join();
    EXPECT_TRUE(handlerDone.load());
}

// One delivery step calls the completion and then the modified handler. Deletion starts while the
// completion is held, and it may not take effect between the two calls.
TEST_F(Liveness, DeletionDuringADeliveryWaitsForTheWholeStep)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Inline);
    std::atomic<bool> inCompletion{false}, release{false};
    std::thread background([&] {
        engine->parseQuery("", [&](bool, YXRange) {
            inCompletion = true;
            while (!release)
                std::this_thread::yield();
        });
    });
    while (host.queuedMain() == 0)
        std::this_thread::yield();
    std::thread main([&] { host.runMain(); });
    while (!inCompletion)
        std::this_thread::yield();
    std::thread deleter([&] { engine.destroy(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
    deleter.join();
    main.join();
    background.join();
    // The step that had begun ran to its end on an intact engine.
    EXPECT_EQ(engine.log().count(Handler::ElementModified), 1u);
}

} // namespace

namespace {

// Uses a liveness object without an engine. The handoff returns true only if its step ran, and
// false if the step was dropped or the liveness is marked gone.
TEST(MainThreadHandoff, AStepRunsOnceAndADroppedOneAnswersGone)
{
    using namespace YXTest;
    auto liveness = std::make_shared<YX::YXEngineLiveness>();
    int runs = 0;
    {
        DispatchHost host(Dispatch::Manual, Dispatch::Inline);
        // The handoff blocks its caller until the step is done, so it needs its own thread while
        // this one runs the main queue.
        std::thread waiter([&] {
            EXPECT_TRUE(YX::dispatchMainStepAndWait(liveness, [&](const std::function<bool()>&) { ++runs; }));
        });
        while (host.queuedMain() == 0)
            std::this_thread::yield();
        // A host that runs a copy of the task as well as the task.
        host.duplicateMainQueue();
        // Both copies are run by the host, but they share one step and the second does nothing, so
        // `runs` ends at 1.
        EXPECT_EQ(host.runMain(), 2u);
        waiter.join();
    }
    EXPECT_EQ(runs, 1);
    {
        DispatchHost host(Dispatch::Drop, Dispatch::Inline);
        EXPECT_FALSE(YX::dispatchMainStepAndWait(liveness, [&](const std::function<bool()>&) { ++runs; }));
    }
    // No host is in scope any more, so it is the mark alone that keeps this last step from
    // running.
    liveness->markGone();
    EXPECT_FALSE(YX::dispatchMainStepAndWait(liveness, [&](const std::function<bool()>&) { ++runs; }));
    EXPECT_EQ(runs, 1);
}

} // namespace
