// The engine on real threads: a main thread with a FIFO queue and a pool of
// background threads. Also run under ThreadSanitizer. Every test that could
// deadlock runs under a timeout that fails it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/components.h"
#include "support/catalog.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;
using namespace std::chrono_literals;

// Runs the engine with one main thread and three background threads and checks on which thread, in
// what order and how often its notifications arrive. The tests queue parses, edits or candidate
// requests, wait until the host is idle and then read the log. Handlers that take the model lock
// or delete the engine are hooked in through the log's onNote, which runs on the thread that
// delivers. A pending-request counter that is not back at zero once the host is idle shows a walk
// that ended without giving its count back. The last two tests build a host of their own, one of
// them without main-thread delivery.
class ThreadedEngine : public testing::Test {
protected:
    void SetUp() override
    {
        host.runOnMainAndWait([&] {
            engine->setDatabaseServer(2, 15);
            engine->setCurrentSchema("c");
        });
        // The lambda captures the fixture and runs on the background threads, several of which may
        // read the catalog at once; this is why the catalog is const.
        engine->setIdentifierCandidateChildrenUpdater(
            engine.log().updater([this](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
                fillFromCatalog(catalog, a, c);
            }));
        // Whatever the set-up itself logged must not count in the tests, which compare exact
        // numbers.
        engine.log().clear();
    }

    void TearDown() override
    {
        // Queued tasks finish before the engine goes, and the second wait lets tasks end that the
        // deletion met or left behind. Some tests have destroyed the engine already, so destroy()
        // has to bear a second call.
        ASSERT_TRUE(host.waitUntilIdle());
        host.runOnMainAndWait([&] { engine.destroy(); });
        ASSERT_TRUE(host.waitUntilIdle());
    }

    // Members are destroyed in reverse order, so the host must be declared before the engine to
    // outlive it.
    DispatchHost host{Dispatch::Thread, Dispatch::Thread, 3};
    TestEngine engine;
    // A key is the path of a node joined with slashes, and the empty key is the root: "s/t" holds
    // the children of t below s, here the single field a.
    const Catalog catalog{{"", {{"s", 1}, {"c", 1}}}, {"s", {{"t", 2}}}, {"c", {{"u", 2}}}, {"s/t", {{"a", 7}}}};
};

TEST_F(ThreadedEngine, ParseRunsInTheBackgroundAndDeliversOnTheMainThread)
{
    std::atomic<bool> parsedOffMain{false};
    engine->parseQuery("SELECT * FROM s.t JOIN u ON t.a = u.b", engine.log().completion());
    ASSERT_TRUE(host.waitUntilIdle());
    auto notes = engine.log().notes();
    // A lower bound, because fetching the candidates of s.t and u may add notes after the first
    // two. It is an ASSERT since the lines below index into the list.
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0].handler, Handler::Completion);
    EXPECT_EQ(notes[0].value, 1);
    EXPECT_EQ(notes[1].handler, Handler::ElementModified);
    for (const Note& note : notes) {
        if (note.handler == Handler::Updater)
            EXPECT_NE(note.thread, host.mainThreadId()) << "the updater runs on the background dispatcher";
        else
            EXPECT_EQ(note.thread, host.mainThreadId());
    }
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

TEST_F(ThreadedEngine, ParseWaitsForTheModelLockOffTheCallersThread)
{
    // The mutex is recursive, so a parse run on this thread would get the lock and go through.
    // Only a parse on another thread has to wait here.
    std::unique_lock<std::recursive_mutex> held(engine->modelLock());
    engine->parseQuery("SELECT a FROM s.t", engine.log().completion());
    // Time enough for a parse that ignored the lock to deliver its completion. A slow machine can
    // make this check pass too easily but cannot make it fail.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(engine.log().count(Handler::Completion), 0u) << "the parse waits on a background thread";
    // The lock has to go before the wait: the blocked parse would otherwise keep the host from
    // ever becoming idle.
    held.unlock();
    ASSERT_TRUE(host.waitUntilIdle());
    EXPECT_EQ(engine.log().count(Handler::Completion), 1u);
}

TEST_F(ThreadedEngine, BegunUpdaterEndedStrictlyInTurn)
{
    // Five rounds with two paths each ask for ten fetches at the least, which is the bound checked
    // below; the nodes above a path may add more.
    for (int i = 0; i < 5; ++i) {
        engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, true);
        engine->requestIdentifierCandidateChildrenByPath({"c", "u"}, true);
        engine->refreshRequestedIdentifierCandidateChildren(true);
    }
    ASSERT_TRUE(host.waitUntilIdle());
    std::vector<Handler> expected{Handler::ChildrenUpdateBegun, Handler::Updater, Handler::ChildrenUpdateEnded};
    size_t step = 0, fetches = 0;
    // step is the place within begun, updater, ended and returns to 0 after an ended note, which
    // then counts as one fetch: six notes in turn leave step 0 and fetches 2. Two walks running
    // into each other would show a second begun where the updater is expected.
    for (const Note& note : engine.log().notes()) {
        ASSERT_EQ(note.handler, expected[step]) << "at fetch " << fetches;
        step = (step + 1) % 3;
        fetches += step == 0;
    }
    // Any other value means that the log stops in the middle of a fetch, with a begun update never
    // ended.
    EXPECT_EQ(step, 0u);
    EXPECT_GE(fetches, 10u);
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

TEST_F(ThreadedEngine, HandlerTakingTheModelLockDuringADeliveryWhileAnotherParseRuns)
{
    // Every delivery's handler takes the model lock (as an edit or the host's
    // own lock call would) and edits the statement, while further parses
    // rebuild it under the same lock on the background threads.
    engine.log().onNote = [&](const Note& note) {
        if (note.handler != Handler::ElementModified && note.handler != Handler::Completion)
            return;
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
        engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, [](ELEMSQLLimitExpr* limit) {
            limit->rowCount = 1;
            // False reports that nothing changed, so this edit sends no notification. With true,
            // each handler call would cause the next, and the host would never become idle.
            return false;
        }, nullptr);
        // Sleeping with the lock held makes the background parses queue up for it, so that
        // deliveries and parses really overlap.
        std::this_thread::sleep_for(1ms);
    };
    expectFinishesWithin(60s, [&] {
        // Of the 40 parses, the 14 whose i is divisible by 3 take the join and the other 26 the
        // WHERE statement, so the statement changes its shape under the handlers.
        for (int i = 0; i < 40; ++i)
            engine->parseQuery(i % 3 ? "SELECT a, b FROM s.t WHERE a = 1" : "SELECT * FROM s.t JOIN u ON t.a = u.b",
                               engine.log().completion());
        // The inner limit is shorter than the outer one, so a host that is merely slow fails here
        // as an ordinary assertion before the outer timeout ends the whole program.
        ASSERT_TRUE(host.waitUntilIdle(50s));
    });
    EXPECT_EQ(engine.log().count(Handler::Completion), 40u);
    EXPECT_EQ(engine.log().count(Handler::ElementModified), 40u);
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

TEST_F(ThreadedEngine, HandlerTakingTheModelLockWhileABackgroundEditCreatesComponents)
{
    // A background block holds the model lock and creates components (which
    // takes the registry lock); each change is delivered on the main thread,
    // where the handler takes the model lock and creates components as well.
    engine.log().onNote = [&](const Note& note) {
        if (note.handler != Handler::ElementModified)
            return;
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
        // Creating a component takes the registry lock while the model lock is held, the same
        // order as in the editors below. The reverse order on either side could deadlock.
        delete new Component::SQL::SQLFieldColumnComponent;
    };
    expectFinishesWithin(60s, [&] {
        std::vector<std::thread> editors;
        for (int t = 0; t < 3; ++t)
            editors.emplace_back([&] {
                for (int i = 0; i < 100; ++i)
                    engine->modifyInTopLayer<ELEMSQLSelectColumnExpr>(
                        TopLevelQueryComponentElementSelectColumns,
                        [](ELEMSQLSelectColumnExpr* list) {
                            // The component is deleted and taken out of the list within the same
                            // block, so no other holder of the lock ever meets the dangling
                            // pointer.
                            list->columns.push_back(new Component::SQL::SQLFieldColumnComponent);
                            delete list->columns.back();
                            list->columns.pop_back();
                            // The list is as it was, but true reports a change all the same: three
                            // editors with 100 rounds each give the 300 notifications expected
                            // below.
                            return true;
                        },
                        nullptr);
            });
        // Joined before the wait, because the host could be idle for a moment while an editor has
        // yet to post its next change.
        for (std::thread& editor : editors)
            editor.join();
        ASSERT_TRUE(host.waitUntilIdle(50s));
    });
    EXPECT_EQ(engine.log().count(Handler::ElementModified), 300u);
}

TEST_F(ThreadedEngine, EditsFromAnotherThreadMeetParses)
{
    expectFinishesWithin(60s, [&] {
        std::thread editor([&] {
            for (int i = 0; i < 200; ++i) {
                // Whether the list is empty depends on which parses have run by then, so the
                // number of notifications is open and the test counts completions only.
                engine->modifyInTopLayer<ELEMSQLSelectColumnExpr>(
                    TopLevelQueryComponentElementSelectColumns,
                    [](ELEMSQLSelectColumnExpr* list) { return !list->columns.empty(); }, nullptr);
                engine->topLevelQueryComponentLayerName(0);
                engine->stringifyRootTopLevelQueryComponent();
            }
        });
        for (int i = 0; i < 20; ++i)
            engine->parseQuery("SELECT a FROM s.t", engine.log().completion());
        editor.join();
        ASSERT_TRUE(host.waitUntilIdle(50s));
    });
    EXPECT_EQ(engine.log().count(Handler::Completion), 20u);
}

TEST_F(ThreadedEngine, HandlersClearedAndSetAgainFromAnotherThreadWhileParsesDeliver)
{
    // Every delivery reads the table once: a table cleared between the test
    // of a handler and its call neither calls through null nor leaves the
    // element set it built behind (the leak checker and ThreadSanitizer
    // watch this one).
    std::atomic<bool> stop{false};
    std::atomic<int> replaced{0};
    std::thread setter([&] {
        while (!stop) {
            // A delivery that falls between these two calls finds an empty table and is not
            // logged. Each round ends with the full table set.
            engine->setNotificationHandlers({});
            engine->setNotificationHandlers(NotificationLog::handlers());
            ++replaced;
        }
    });
    expectFinishesWithin(60s, [&] {
        for (int i = 0; i < 200; ++i) {
            engine->parseQuery(i % 2 ? "SELECT a, b FROM s.t WHERE a = 1" : "SELECT * FROM s.t JOIN u ON t.a = u.b",
                               engine.log().completion());
            engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit,
                                                       [](ELEMSQLLimitExpr*) { return true; }, nullptr);
        }
        ASSERT_TRUE(host.waitUntilIdle(50s));
    });
    // Reached only when the body has finished, as a timeout ends the program; the setter is
    // therefore always joined before its std::thread is destroyed.
    stop = true;
    setter.join();
    // Without a single replacement the test would have proved nothing.
    EXPECT_GT(replaced.load(), 0);
    EXPECT_EQ(engine.log().count(Handler::Completion), 200u) << "completions are the parse's, not handlers";
    // 200 parses and 200 edits send at most one each, and those delivered while the table was
    // empty are missing.
    EXPECT_LE(engine.log().count(Handler::ElementModified), 400u);
    for (const Note& note : engine.log().notes()) {
        if (note.handler == Handler::Updater)
            continue;
        EXPECT_EQ(note.thread, host.mainThreadId()) << static_cast<int>(note.handler);
    }
}

TEST_F(ThreadedEngine, EngineDeletedWithTasksStillQueued)
{
    // Taken while the engine exists, so that the counter can still be read after the deletion.
    auto liveness = engine->liveness();
    expectFinishesWithin(60s, [&] {
        for (int i = 0; i < 20; ++i) {
            engine->parseQuery("SELECT * FROM s.t JOIN u ON t.a = u.b", engine.log().completion());
            engine->requestRootIdentifierCandidateChildren(true);
            engine->refreshRequestedIdentifierCandidateChildren(true);
        }
        // A short head start, so that the deletion can meet tasks that are running as well as
        // tasks still queued.
        std::this_thread::sleep_for(2ms);
        // Deliveries run on the main thread too, so a deletion made there cannot fall into the
        // middle of one.
        host.runOnMainAndWait([&] { engine.destroy(); });
        ASSERT_TRUE(host.waitUntilIdle(50s));
    });
    const size_t seen = engine.log().notes().size();
    EXPECT_EQ(liveness->pendingRequestCount().load(), 0);
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(engine.log().notes().size(), seen) << "nothing arrives after the engine is gone";
}

TEST_F(ThreadedEngine, EngineDeletedByAHandlerWhileParsesAreInFlight)
{
    // The main thread is held until every parse is queued, so that the test
    // thread never meets the deleted engine.
    std::promise<void> gate;
    // The queued task holds its own copy of the shared future and does not depend on this
    // variable.
    std::shared_future<void> open = gate.get_future().share();
    host.postToMain([open] { open.wait(); });
    engine.log().onNote = [&](const Note& note) {
        // Runs inside the delivery itself, so the engine must get through the rest of that
        // delivery without touching its deleted self.
        if (note.handler == Handler::ElementModified && !engine.destroyed())
            engine.destroy();
    };
    expectFinishesWithin(60s, [&] {
        for (int i = 0; i < 10; ++i)
            engine->parseQuery("SELECT a FROM s.t", engine.log().completion());
        // Opened only after the last parseQuery has returned: a handler that ran earlier would
        // leave the loop calling through a null engine.
        gate.set_value();
        ASSERT_TRUE(host.waitUntilIdle(50s));
    });
    // The first parse delivers its completion and then the change whose handler deletes the
    // engine; the other nine deliver nothing.
    EXPECT_EQ(engine.log().count(Handler::ElementModified), 1u);
    EXPECT_EQ(engine.log().count(Handler::Completion), 1u);
}

TEST_F(ThreadedEngine, MissingUpdaterEndsTheWalkAndGivesTheCounterBack)
{
    // An empty function takes the place of the updater installed by SetUp.
    engine->setIdentifierCandidateChildrenUpdater({});
    for (int i = 0; i < 5; ++i) {
        engine->requestRootIdentifierCandidateChildren(false);
        engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
        engine->refreshRequestedIdentifierCandidateChildren(true);
    }
    expectFinishesWithin(60s, [&] { ASSERT_TRUE(host.waitUntilIdle(50s)); });
    EXPECT_EQ(engine.log().count(Handler::ChildrenUpdateBegun), 5u) << "one begun step per walk, then the error";
    EXPECT_EQ(engine.log().count(Handler::ChildrenUpdateEnded), 0u);
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

TEST(ThreadedDispatch, MainQueueIsFifoAndTakesTasksFromTasks)
{
    DispatchHost host(Dispatch::Thread, Dispatch::Thread, 2);
    std::mutex lock;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    auto note = [&](const char* what) {
        std::lock_guard<std::mutex> guard(lock);
        order.push_back(what);
        threads.push_back(std::this_thread::get_id());
    };
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    host.postToMain([open] { open.wait(); }); // until a and b are both queued
    host.postToMain([&] {
        // b is already queued when a runs, so c lands behind it and the order is a, b, c. Without
        // the gate, a could run first and put c ahead of b.
        note("a");
        host.postToMain([&] { note("c"); });
    });
    host.postToMain([&] { note("b"); });
    gate.set_value();
    YXHostServiceHooks::dispatchBackground.load()(
        [&] { YXHostServiceHooks::dispatchMain.load()([&] { note("from background"); }); });
    ASSERT_TRUE(host.waitUntilIdle());
    ASSERT_EQ(order.size(), 4u);
    // The note posted from the background thread may fall anywhere among the others, so it is
    // taken out before the order is compared.
    auto background = std::find(order.begin(), order.end(), "from background");
    ASSERT_NE(background, order.end());
    order.erase(background);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    for (std::thread::id id : threads)
        EXPECT_EQ(id, host.mainThreadId());
}

TEST(ThreadedDispatch, NullMainDispatcherWakesTheBackgroundTask)
{
    DispatchHost host(Dispatch::Drop, Dispatch::Thread, 2);
    TestEngine engine;
    engine->setDatabaseServer(1, 8);
    engine->setIdentifierCandidateChildrenUpdater(engine.log().updater());
    engine.log().clear();
    expectFinishesWithin(30s, [&] {
        engine->parseQuery("SELECT a FROM t", engine.log().completion());
        engine->requestRootIdentifierCandidateChildren(false);
        engine->refreshRequestedIdentifierCandidateChildren(true);
        ASSERT_TRUE(host.waitUntilIdle(20s)) << "both background tasks ended";
    });
    // With no main thread to deliver on, neither the completion nor a begun step is logged, and
    // the walk ends before it asks the updater.
    EXPECT_TRUE(engine.log().notes().empty());
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

} // namespace
