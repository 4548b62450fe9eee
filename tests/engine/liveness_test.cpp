// Engines deleted while their tasks are queued or inside a host callback:
// queued steps find the engine gone, post nothing and wake their waiter.

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/main_thread_handoff.h"
#include "model/components.h"
#include "support/catalog.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;

// Engine with a small catalog, used to delete the engine at a chosen moment of a parse or a walk.
// The log belongs to the TestEngine and can still be read after engine.destroy(), which is how the
// tests show that nothing was posted late. Where the order of events matters, manual dispatchers
// hold the tasks, and the tests wait for a queued step or a flag before they go on.
class Liveness : public testing::Test {
protected:
    void SetUp() override
    {
        engine->setDatabaseServer(4, 3);
        engine->setIdentifierCandidateChildrenUpdater(
            engine.log().updater([this](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
                fillFromCatalog(catalog, a, c);
            }));
        // Drops what the setup itself logged, so that a test can expect an empty log.
        engine.log().clear();
    }
    TestEngine engine;
    Catalog catalog{{"", {{"s", 1}}}, {"s", {{"t", 2}}}};
};

// The parse and the walk are both queued when the engine goes. The two tasks are still run, so
// they must check for the engine before they touch it.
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

// The engine goes after the parse has queued its delivery and before that delivery runs. The
// delivery must still wake the parse, or the join below would never return.
TEST_F(Liveness, DeliveryOfADeletedEngineWakesTheParseWhichEnds)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Manual);
    engine->parseQuery("SELECT a FROM t", engine.log().completion());
    // The parse blocks until its delivery has run on the main queue. It needs a thread of its own,
    // as the test's thread has to run that queue.
    std::thread background([&] { host.runBackground(); });
    while (host.queuedMain() == 0)
        std::this_thread::yield();
    engine.destroy();
    // Must come before the join: the background thread is waiting for this very step.
    EXPECT_EQ(host.runMain(), 1u);
    background.join();
    EXPECT_TRUE(engine.log().notes().empty());
    EXPECT_EQ(host.runBackground(), 0u) << "no refresh after a delivery that found the engine gone";
}

TEST_F(Liveness, BegunStepOfADeletedEngineEndsTheWalk)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Manual);
    // A shared pointer taken before the deletion keeps the request counter readable when the
    // engine is gone.
    auto liveness = engine->liveness();
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    std::thread background([&] { host.runBackground(); });
    while (host.queuedMain() == 0)
        std::this_thread::yield();
    engine.destroy();
    EXPECT_EQ(host.runMain(), 1u);
    background.join();
    EXPECT_TRUE(engine.log().notes().empty());
    EXPECT_EQ(liveness->pendingRequestCount().load(), 0);
}

// With inline dispatchers the destructor runs inside the step that delivers the completion, on the
// same thread. It cannot wait for that step to end, as it does for a step on another thread, and
// what follows in the parse must find the engine gone.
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

// The begun handler deletes the engine between the begun step and the updater call. The walk has
// to look again after the step: no updater, no ended note, and its request is taken off the
// counter.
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

// A handler is held inside its step by the release flag while a third thread deletes the engine.
// The destructor must not return before the handler does, as the step still uses the engine.
TEST_F(Liveness, DestructorWaitsForAStepRunningOnAnotherThread)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Inline);
    engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, [](ELEMSQLLimitExpr*) { return true; },
                                               nullptr);
    std::atomic<bool> inHandler{false}, release{false}, handlerDone{false};
    engine.log().onNote = [&](const Note&) {
        inHandler = true;
        while (!release)
            std::this_thread::yield();
        handlerDone = true;
    };
    std::thread main([&] { host.runMain(); });
    // The deletion must not start before the step does, otherwise the step would find the engine
    // gone and the handler would not be called.
    while (!inHandler)
        std::this_thread::yield();
    std::atomic<bool> deleted{false};
    std::thread deleter([&] {
        engine.destroy();
        deleted = true;
    });
    // Gives a destructor that does not wait enough time to return and set the flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(deleted.load()) << "the destructor waits for the running step";
    // Has to precede both joins, since the handler and through it the destructor wait for this
    // flag.
    release = true;
    deleter.join();
    main.join();
    EXPECT_TRUE(handlerDone.load());
}

// The parse's delivery does more than call the completion: it also posts an element-modified
// notification. Deleting the engine while the completion is held must wait for the whole step, so
// that notification still arrives.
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

// The call returns true when the step has run and false when it was dropped or the engine is
// marked gone. A task that is run a second time must not run the step again, so two tasks run but
// the count stays at 1.
TEST(MainThreadHandoff, AStepRunsOnceAndADroppedOneAnswersGone)
{
    using namespace YXTest;
    auto liveness = std::make_shared<YX::YXEngineLiveness>();
    // A plain int is enough, because the step runs on the thread that calls runMain(), which is
    // the test's own, and not on the waiter's.
    int runs = 0;
    {
        DispatchHost host(Dispatch::Manual, Dispatch::Inline);
        std::thread waiter([&] {
            EXPECT_TRUE(YX::dispatchMainStepAndWait(liveness, [&](const std::function<bool()>&) { ++runs; }));
        });
        while (host.queuedMain() == 0)
            std::this_thread::yield();
        // A host that runs a copy of the task as well as the task.
        host.duplicateMainQueue();
        EXPECT_EQ(host.runMain(), 2u);
        waiter.join();
    }
    EXPECT_EQ(runs, 1);
    {
        DispatchHost host(Dispatch::Drop, Dispatch::Inline);
        EXPECT_FALSE(YX::dispatchMainStepAndWait(liveness, [&](const std::function<bool()>&) { ++runs; }));
    }
    // No host is in place any more, so this refusal comes from the liveness mark and not from a
    // dispatcher.
    liveness->markGone();
    EXPECT_FALSE(YX::dispatchMainStepAndWait(liveness, [&](const std::function<bool()>&) { ++runs; }));
    EXPECT_EQ(runs, 1);
}

} // namespace
