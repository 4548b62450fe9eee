// The identifier-candidate tree: accessor, requests, the refresh and its
// walk, with inline dispatchers (everything on the test's thread).

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/catalog.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;

// Every test gets a fresh engine whose updater fills nodes from `catalog`. The tests queue
// requests, refresh, and then compare the logged begun, fill and ended steps with the expected
// walk.
class Candidates : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads `catalog` when it is called, so a test that erases or replaces entries
        // changes what the next fetch finds without registering the updater again.
        engine->setIdentifierCandidateChildrenUpdater(
            engine.log().updater([this](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
                fillFromCatalog(catalog, a, c);
            }));
    }

    // The fetches as "begun path", "fill path", "ended path" in the order
    // they happened.
    std::vector<std::string> fetchTrace()
    {
        // Paths are worked out here and not when a note was taken, so the noted candidates must
        // still exist. Each note's pointer is cast before its handler is looked at, which makes
        // this usable only for logs of candidate notes. The root has an empty path, hence expected
        // entries such as "begun " with a trailing space.
        YXEngineIdentifierCandidateAccessor accessor(engine->identifierCandidateRoot());
        std::vector<std::string> trace;
        for (const Note& note : engine.log().notes()) {
            auto* candidate = static_cast<YXIdentifierCandidate*>(note.pointer);
            const std::string path = candidatePath(&accessor, candidate);
            if (note.handler == Handler::ChildrenUpdateBegun)
                trace.push_back("begun " + path);
            else if (note.handler == Handler::Updater)
                trace.push_back("fill " + path);
            else if (note.handler == Handler::ChildrenUpdateEnded)
                trace.push_back("ended " + path);
        }
        return trace;
    }

    // Looks at direct children only and returns the first match, or null if there is none. `node`
    // is dereferenced unchecked, so in a nested call the inner lookup has to succeed.
    YXIdentifierCandidate* child(YXIdentifierCandidate* node, const std::string& name)
    {
        for (YXIdentifierCandidate* c : node->children)
            if (c->name == name)
                return c;
        return nullptr;
    }

    TestEngine engine;
    // Keys are paths joined with slashes, "" being the root, and values are the name and type of
    // each child. A node without an entry, such as s/v, gets no children from its fill.
    Catalog catalog{{"", {{"s", 1}, {"c", 1}}}, {"s", {{"t", 2}, {"v", 3}}}, {"s/t", {{"id", 7}, {"name", 7}}},
                    {"c", {{"u", 2}}},          {"c/u", {{"uid", 7}}}};
};

// A name can only be looked up among fetched children, so the root is filled to find s, and s to
// find t. The target t is empty too and is fetched last: three fetches with three notes each.
TEST_F(Candidates, PathRequestOnAnEmptyTreeFetchesEachLevelInTurn)
{
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended ", "begun s", "fill s", "ended s",
                                                      "begun s/t", "fill s/t", "ended s/t"}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
    for (const Note& note : engine.log().notes())
        EXPECT_EQ(note.thread, std::this_thread::get_id());
}

// The name is missing in two ways: first the root gets no children at all, then it gets only x.
// Both times the walk stops after the root's fetch, reports no error and gives its request back.
TEST_F(Candidates, UnknownNameEndsTheRequestQuietly)
{
    catalog.erase("");
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended "}));
    // The first refresh left the root empty, so this new walk fetches it again and now sees the
    // changed catalog.
    catalog = {{"", {{"x", 1}}}};
    engine.log().clear();
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended "}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

// A node that a fetch of this walk left without children is not asked about
// again for the walk's later requests (a parse queues one per table); a new
// walk asks again, and so do a forced request and a request for the root.
TEST_F(Candidates, NodeLeftEmptyIsAskedOncePerWalk)
{
    catalog.erase("");
    // All three requests start at the root. The first one to be walked fetches it and finds
    // nothing, and the other two do not repeat the fetch, so there is one group of notes and not
    // three.
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"c", "u"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended "}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);

    engine.log().clear();
    // Although queued first, the path request is walked after the two root requests because its
    // path is longer. Each root request fetches, even though the first has just left the root
    // empty.
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->requestRootIdentifierCandidateChildren(false);
    engine->requestRootIdentifierCandidateChildren(false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended ", "begun ", "fill ", "ended "}))
        << "two root requests, then the path request finds the root asked about";

    // A target left empty and then asked for with force is fetched again.
    catalog = {{"", {{"s", 1}}}};
    // The catalog now has s but no entry for its children. The first request fetches the root and
    // then s, which stays empty; the second skips s as already asked about; the forced third
    // fetches it once more. That makes one root fetch and two of s.
    engine.log().clear();
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, true);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended ", "begun s", "fill s", "ended s",
                                                      "begun s", "fill s", "ended s"}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

TEST_F(Candidates, RootIsAlwaysFetchedOtherTargetsOnlyWhenEmptyOrForced)
{
    // This first refresh fills both the root and s, so that the requests below meet nodes that
    // already have children.
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    engine.log().clear();

    // The root is fetched again without force, while s still has children after that and is left
    // alone.
    engine->requestRootIdentifierCandidateChildren(false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended "}));

    engine.log().clear();
    // Force applies to the target: s is fetched in spite of its children, but the filled root on
    // the way to it is not.
    engine->requestIdentifierCandidateChildren(child(engine->identifierCandidateRoot(), "s"), true);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun s", "fill s", "ended s"}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

// The order is by path length, and paths of equal length keep their queue order: [s, t] comes
// before [c, u], which sorting by name would reverse. [s] fetches the root and s, so [s, t] only
// has t left to fetch, while [c, u] needs both c and u.
TEST_F(Candidates, ShorterPathsAreWalkedFirst)
{
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"c", "u"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended ", "begun s", "fill s", "ended s",
                                                      "begun s/t", "fill s/t", "ended s/t", "begun c", "fill c",
                                                      "ended c", "begun c/u", "fill c/u", "ended c/u"}));
}

TEST_F(Candidates, RequestByCandidateQueuesItsPath)
{
    // Fills the tree down to t, so that there is a candidate to pass in below.
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    engine.log().clear();
    YXIdentifierCandidate* t = child(child(engine->identifierCandidateRoot(), "s"), "t");
    ASSERT_NE(t, nullptr);
    // Force is needed because t already has children. The null candidate on the next line stands
    // for the root, and its request is walked first although it is queued second, since its path
    // is shorter.
    engine->requestIdentifierCandidateChildren(t, true);
    engine->requestIdentifierCandidateChildren(nullptr, false);
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_EQ(fetchTrace(), (std::vector<std::string>{"begun ", "fill ", "ended ", "begun s/t", "fill s/t",
                                                      "ended s/t"}));
}

// An empty updater is noticed only when a fetch needs it, after the begun handler has run. The
// error reaches the caller of the refresh, and the walk must still release its lock and its
// requests on the way out.
TEST_F(Candidates, MissingUpdaterFailsAfterBegunAndDropsTheRest)
{
    engine->setIdentifierCandidateChildrenUpdater({});
    engine->requestRootIdentifierCandidateChildren(false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    try {
        engine->refreshRequestedIdentifierCandidateChildren(false);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "identCand: Updater not set");
    }
    // The one note shows that no ended step follows the failure and that the second request, for
    // [s], is not tried. The counter is back to 0 for both.
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].handler, Handler::ChildrenUpdateBegun);
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
    // The lock is tried from another thread because the owning thread cannot test it: a recursive
    // mutex would let its owner in again, and for a plain one the attempt is undefined. A failed
    // ASSERT_TRUE returns from the lambda, so unlock runs only if the lock was taken.
    std::thread([&] {
        ASSERT_TRUE(engine->liveness()->candidateTreeLock().try_lock()) << "the tree lock is released";
        engine->liveness()->candidateTreeLock().unlock();
    }).join();
    // The queue was emptied by that refresh.
    engine.log().clear();
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_TRUE(engine.log().notes().empty());
}

// An empty queue does not stop the refresh from posting: exactly one background task arrives, and
// running it calls no handler.
TEST_F(Candidates, RefreshWithoutRequestsStillHandsOnATask)
{
    // The first argument sets how main thread tasks are treated, the second does so for background
    // tasks. Manual holds tasks until the test runs them.
    DispatchHost host(Dispatch::Inline, Dispatch::Manual);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    EXPECT_EQ(host.runBackground(), 1u);
    EXPECT_TRUE(engine.log().notes().empty());
}

// Requests are counted from the moment a refresh takes them from the queue, even before the walk
// starts, so the counter goes from 0 to 2 while the background task is still held.
TEST_F(Candidates, CounterCoversTakenRequestsUntilTheirWalkEnds)
{
    DispatchHost host(Dispatch::Inline, Dispatch::Manual);
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->requestIdentifierCandidateChildrenByPath({"s"}, false);
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0) << "queued, not yet taken";
    engine->refreshRequestedIdentifierCandidateChildren(true);
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 2);
    std::vector<int32_t> seenAtEnded;
    // Samples the counter inside the ended handler. It reads 2 after the root and after s, both
    // fetched for [s], and 1 after t, so a request is given back only after its last ended step.
    engine.log().onNote = [&](const Note& note) {
        if (note.handler == Handler::ChildrenUpdateEnded)
            seenAtEnded.push_back(engine->pendingIdentifierCandidateRequestCount());
    };
    host.runBackground();
    // [s] needs two fetches, [s, t] one: each request counts once.
    EXPECT_EQ(seenAtEnded, (std::vector<int32_t>{2, 2, 1}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

// A walk that never runs cannot count its requests down itself, so destroying the task has to do
// it.
TEST_F(Candidates, DroppedWalkGivesItsRequestsBack)
{
    {
        // The task is dropped on posting, so the counter is already 0 when the refresh returns.
        DispatchHost host(Dispatch::Inline, Dispatch::Drop);
        engine->requestRootIdentifierCandidateChildren(false);
        engine->requestIdentifierCandidateChildrenByPath({"s"}, true);
        engine->refreshRequestedIdentifierCandidateChildren(true);
        EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
    }
    {
        // Here the task is held, so its request stays counted until the host and its queue are
        // destroyed at the end of the block.
        DispatchHost host(Dispatch::Inline, Dispatch::Manual);
        engine->requestRootIdentifierCandidateChildren(false);
        engine->refreshRequestedIdentifierCandidateChildren(true);
        EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 1);
    } // the host ends with the walk never run
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
    EXPECT_TRUE(engine.log().notes().empty());
}

// The walk waits for its begun step on the main thread, but that step is dropped. The waiter has
// to learn this and end the walk, giving both requests back.
TEST_F(Candidates, NullMainDispatcherEndsTheWalkWithoutWaitingForever)
{
    DispatchHost host(Dispatch::Drop, Dispatch::Inline);
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->requestRootIdentifierCandidateChildren(false);
    // The time limit is there because a lost wake-up would otherwise hang the whole test run.
    expectFinishesWithin(std::chrono::seconds(10), [&] { engine->refreshRequestedIdentifierCandidateChildren(true); });
    EXPECT_TRUE(engine.log().notes().empty()) << "no begun step ran, so no updater call either";
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

// The accessor works on a bare root without an engine. A null node stands for that root in the
// calls that create, count, fetch or remove children.
TEST(CandidateAccessor, EditsTheTreeBelowTheNodeOrTheRoot)
{
    YXIdentifierCandidate root;
    YXEngineIdentifierCandidateAccessor accessor(&root);
    YXIdentifierCandidate* schema = accessor.createChild(nullptr);
    accessor.setName(schema, "sales");
    accessor.setType(schema, 1);
    YXIdentifierCandidate* table = accessor.createChild(schema);
    accessor.setName(table, "orders");
    accessor.setType(table, 2);
    // The value takes 40 bits, so storing it in a 32-bit field would cut it to 0xFFFFFFFF and fail
    // the check below.
    accessor.setUserData(table, 0xFFFFFFFFFFull);

    EXPECT_EQ(schema->parent, &root);
    EXPECT_EQ(accessor.childCount(nullptr), 1);
    EXPECT_EQ(accessor.childAt(nullptr, 0), schema);
    EXPECT_EQ(accessor.childAt(nullptr, 1), nullptr) << "index equal to the count";
    EXPECT_EQ(accessor.childAt(nullptr, -1), nullptr);
    EXPECT_EQ(accessor.getParent(schema), nullptr) << "the root is not handed out";
    EXPECT_EQ(accessor.getParent(table), schema);
    EXPECT_EQ(accessor.getName(table), "orders");
    EXPECT_EQ(accessor.getType(table), 2u);
    EXPECT_EQ(accessor.getUserData(table), 0xFFFFFFFFFFull);
    // The search starts at the parent: from the table it finds the schema of type 1, and without a
    // match it gives an empty string.
    EXPECT_EQ(table->ancestorNameOfType(1), "sales");
    EXPECT_EQ(table->ancestorNameOfType(7), "");
    EXPECT_EQ(schema->ancestorNameOfType(1), "") << "the node itself is not looked at";

    // Only a direct child can be removed: the table lies below the schema, so removing it from the
    // root returns false and changes nothing.
    EXPECT_FALSE(accessor.removeChild(nullptr, table));
    EXPECT_TRUE(accessor.removeChild(schema, table));
    EXPECT_EQ(accessor.childCount(schema), 0);
    accessor.removeAllChildren(nullptr);
    EXPECT_EQ(accessor.childCount(nullptr), 0);
    // Removal only unlinks a node. Both are still valid here, and the test has to delete them.
    delete table;
    delete schema;
}

// Without a searcher the result is empty. Once registered, the searcher gets the table and the set
// of other tables, and its pairs come back to the caller.
TEST(ForeignKeySearcher, AnswersThroughTheRegisteredSearcher)
{
    TestEngine engine;
    const YXIdentifierObjectPath orders{"s", "orders"}, customers{"s", "customers"};
    EXPECT_TRUE(engine->searchForeignKeys(orders, {customers}).empty());
    engine->setForeignKeySearcher([](const YXIdentifierObjectPath& table, const YXIdentifierObjectPathSet& tables) {
        // Builds one link for each other table, so the single customers path gives exactly one
        // pair, from orders.customer_id to customers.id.
        YXIdentifierFieldPathPairSet links;
        for (const YXIdentifierObjectPath& other : tables)
            links.insert({{table, "customer_id"}, {other, "id"}});
        return links;
    });
    auto links = engine->searchForeignKeys(orders, {customers});
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.begin()->first.fieldName, "customer_id");
    EXPECT_EQ(links.begin()->second.objectPath.objectName, "customers");
}

} // namespace
