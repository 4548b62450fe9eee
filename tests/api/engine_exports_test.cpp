// Engines through libyx.so as a host drives them: life, server and schema
// with the handler log, layers and their errors, modification blocks through
// the element callback, the model lock and the two posted notifications.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/engine_host.h"

using YXTest::ElementBlock;
using YXTest::EngineLog;
using YXTest::HostService;
using YXTest::TestHost;
using YXTest::take;
using Lines = std::vector<std::string>;

namespace {

// Drives one engine per test through the exports and compares two records exactly: the lines its
// notification handlers write to the log, and the error messages the test host collects. The
// fixture creates the engine with the log as its context and installs the logging handlers, so a
// call's effects can be read from the log right after it. Taking the log empties it, which is why
// tests take it once after their setup calls. Most tests set a database server first, because a
// new engine has no layer to work on.
std::string error(const char* code, const std::string& text)
{
    return std::string("Unknown Internal Error (") + code + ").\n\n" + text + "\n";
}

class EngineExports : public ::testing::Test {
protected:
    // The host is installed before the engine is created, and old names are dropped before new
    // ones are given, since a later object may get the address of an earlier one.
    void SetUp() override
    {
        TestHost::instance().install();
        YXTest::forgetNames();
        engine = yx_createEngine(&log);
        ASSERT_NE(engine, nullptr);
        YXTest::nameObject(engine, "engine");
        YXTest::setLoggingHandlers(engine);
    }
    // A test that destroys the engine itself sets the pointer to null, so it is not destroyed
    // twice here.
    void TearDown() override
    {
        if (engine)
            YXTest::destroyEngine(engine);
    }
    Lines messages() { return TestHost::instance().messages(); }

    // Handed to the engine as its context, so it must live until the engine is destroyed. TearDown
    // runs before the fixture's members go, which keeps that order.
    EngineLog log;
    YXEngine_WIN* engine = nullptr;
};

TEST_F(EngineExports, NewEngineHasNoLayerUntilItsServerIsSet)
{
    // Without any layer the index is -1, and the texts are empty strings rather than null.
    EXPECT_EQ(yx_getCurrentLayerIndex(engine), -1);
    EXPECT_EQ(yx_getCurrentLayerComponent(engine), nullptr);
    EXPECT_EQ(take(yx_stringifyRootTopLevelQueryComponent(engine)), "");
    EXPECT_EQ(yx_getDatabaseType(engine), 0u);
    EXPECT_EQ(yx_getDatabaseVersion(engine), 0u);
    EXPECT_EQ(take(yx_currentSchema(engine)), "");
    EXPECT_NE(yx_getIdentifierCandidateRoot(engine), nullptr);

    yx_setDatabaseServer(engine, 1, 5);
    // The layer line comes before the server line. Its name is that of a popped statement, so it
    // reads null when a layer is set up or pushed.
    EXPECT_EQ(log.take(), (Lines{"layer null", "server 1"}));
    EXPECT_EQ(yx_getCurrentLayerIndex(engine), 0);
    EXPECT_NE(yx_getCurrentLayerComponent(engine), nullptr);
    EXPECT_EQ(yx_topLevelQueryComponent(engine, 0), yx_getCurrentLayerComponent(engine));
    EXPECT_EQ(take(yx_topLevelQueryComponentLayerName(engine, 0)), "(Main Query)");
    EXPECT_EQ(yx_getDatabaseType(engine), 1u);
    EXPECT_EQ(yx_getDatabaseVersion(engine), 5u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineExports, ServerChangeRebuildsTheRootAndReportsOnlyAChangedKind)
{
    yx_setDatabaseServer(engine, 1, 5);
    AbstractTopLevelQueryComponent* first = yx_getCurrentLayerComponent(engine);
    log.take();

    // Same kind and version: no notification, and the root statement is the same object as before.
    yx_setDatabaseServer(engine, 1, 5);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(yx_getCurrentLayerComponent(engine), first);

    // Going from version 5 to 6 within kind 1 gives a new layer line but no server line, which is
    // kept for a change of kind.
    yx_setDatabaseServer(engine, 1, 6);
    EXPECT_EQ(log.take(), (Lines{"layer null"}));
    EXPECT_EQ(yx_getDatabaseVersion(engine), 6u);

    yx_setDatabaseServer(engine, 2, 6);
    EXPECT_EQ(log.take(), (Lines{"layer null", "server 2"}));
    EXPECT_EQ(yx_getCurrentLayerIndex(engine), 0);

    // A kind without statement: a root layer "(Root)" holding none.
    yx_setDatabaseServer(engine, 8, 0);
    EXPECT_EQ(log.take(), (Lines{"layer null", "server 8"}));
    EXPECT_EQ(take(yx_topLevelQueryComponentLayerName(engine, 0)), "(Root)");
    EXPECT_EQ(yx_getCurrentLayerComponent(engine), nullptr);
    // For this kind no statement can be created either; the null result comes without an error
    // message.
    EXPECT_EQ(yx_createTopLevelQueryComponent(engine), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineExports, SchemaChangesAreReportedOnce)
{
    yx_setCurrentSchema(engine, "sales");
    // Setting the schema it already has is silent, so two calls leave one line.
    yx_setCurrentSchema(engine, "sales");
    EXPECT_EQ(log.take(), (Lines{"schema sales"}));
    EXPECT_EQ(take(yx_currentSchema(engine)), "sales");
    // Null is taken as the empty schema, a change from "sales", and is therefore reported.
    yx_setCurrentSchema(engine, nullptr);
    EXPECT_EQ(log.take(), (Lines{"schema "}));
    EXPECT_EQ(take(yx_currentSchema(engine)), "");
}

TEST_F(EngineExports, LayersPushPopAndRejectWhatIsOutOfBound)
{
    yx_setDatabaseServer(engine, 1, 0);
    log.take();
    // Creating a statement does not put it on the stack; the current layer is still the root until
    // the push.
    AbstractTopLevelQueryComponent* sub = yx_createTopLevelQueryComponent(engine);
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub, yx_getCurrentLayerComponent(engine));
    YXTest::nameObject(sub, "sub");

    yx_pushLayerTopLevelQueryComponent(engine, sub, "Subquery 1");
    // A layer may hold no statement and have no name. It still counts, so the index goes to 2 and
    // its name reads as "".
    yx_pushLayerTopLevelQueryComponent(engine, nullptr, nullptr);
    EXPECT_EQ(log.take(), (Lines{"layer null", "layer null"}));
    EXPECT_EQ(yx_getCurrentLayerIndex(engine), 2);
    EXPECT_EQ(yx_getCurrentLayerComponent(engine), nullptr);
    EXPECT_EQ(take(yx_topLevelQueryComponentLayerName(engine, 1)), "Subquery 1");
    EXPECT_EQ(take(yx_topLevelQueryComponentLayerName(engine, 2)), "");
    EXPECT_EQ(yx_topLevelQueryComponent(engine, 1), sub);
    EXPECT_TRUE(messages().empty());

    // Layers 0 to 2 exist, so 3 and -1 are the nearest indexes outside on either side. The failed
    // read gives "<null>", unlike the "" of the unnamed layer 2.
    EXPECT_EQ(take(yx_topLevelQueryComponentLayerName(engine, 3)), "<null>");
    EXPECT_EQ(take(yx_topLevelQueryComponentLayerName(engine, -1)), "<null>");
    EXPECT_EQ(yx_topLevelQueryComponent(engine, 3), nullptr);
    const std::string bound = "topLevelQueryComponentLayerName: Out of bound";
    // Both exports report the same text, so only the code tells them apart: YX96118518 for the
    // name, YX37290035 for the statement.
    EXPECT_EQ(messages(), (Lines{error("YX96118518", bound), error("YX96118518", bound), error("YX37290035", bound)}));
    TestHost::instance().clearRecords();

    yx_popCurrentLayerTopLevelQueryComponent(engine);
    yx_popCurrentLayerTopLevelQueryComponent(engine);
    // Each line names the statement taken off, not the one now current: first the null layer at
    // index 2, then sub at index 1.
    EXPECT_EQ(log.take(), (Lines{"layer null", "layer sub"}));
    EXPECT_EQ(yx_getCurrentLayerIndex(engine), 0);

    // Only the root is left at index 0. The refused pop changes no index and sends no layer
    // notification.
    yx_popCurrentLayerTopLevelQueryComponent(engine);
    EXPECT_EQ(messages(), (Lines{"Unknown Internal Error (YX29319533).\n\npopCurrentLayerTopLevelQueryComponent: "
                                 "You cannot pop the root layer\n"}));
    EXPECT_EQ(yx_getCurrentLayerIndex(engine), 0);
    EXPECT_TRUE(log.take().empty());

    // The popped statement is the host's; handing it back to the stack lets
    // the engine delete it with the others.
    ASSERT_EQ(log.popped, (std::vector<AbstractTopLevelQueryComponent*>{sub}));
    yx_pushLayerTopLevelQueryComponent(engine, sub, "again");
}

TEST_F(EngineExports, ModificationBlockRunsTheHostBlockOnTheCurrentElement)
{
    yx_setDatabaseServer(engine, 1, 0);
    log.take();
    int sender = 0;
    YXTest::nameObject(&sender, "sender");

    std::vector<void*> objects;
    // Starts at a value that is neither a layer index nor the -1 of an engine without layers, so a
    // block that never ran would show.
    int32_t indexInside = -2;
    ElementBlock changes{[&](void* object) {
        objects.push_back(object);
        indexInside = yx_getCurrentLayerIndex(engine); // the engine may be called again inside
        return true;
    }};
    yx_modifyInELEMSQLSourceExpr(engine, 1, &sender, &changes);
    // The line holds the sender, the set of changed elements and the layer index: element 1 on
    // layer 0.
    EXPECT_EQ(log.take(), (Lines{"modified sender {1} 0"}));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0], nullptr);
    EXPECT_EQ(indexInside, 0);

    // The same element through the class of any element.
    yx_modifyInELEMAbstractTopLevelQueryExpr(engine, 1, nullptr, &changes);
    EXPECT_EQ(log.take(), (Lines{"modified null {1} 0"}));
    EXPECT_EQ(objects.back(), objects[0]);

    // Returning false means nothing was changed, so the block runs but no modification is
    // reported.
    ElementBlock unchanged{[&](void*) { return false; }};
    yx_modifyInELEMSQLSelectColumnExpr(engine, 0, &sender, &unchanged);
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineExports, EachModificationBlockExportTakesItsOwnElementClass)
{
    yx_setDatabaseServer(engine, 1, 0);
    log.take();
    using Export = void (*)(YXEngine_WIN*, int32_t, void*, void*);
    // One call of an export with an element number, and whether the block is expected to run for
    // it.
    struct Case {
        Export fn;
        int32_t element;
        bool runs;
    };
    // Every typed export is tried with an element it takes and one it does not. Conditions take 2
    // and 4, columns 3 and 5, and the others one each: 0 for select columns, 1 for sources, 6 for
    // limits. The export for any element closes the table with 6.
    const Case cases[] = {
        {yx_modifyInELEMSQLSelectColumnExpr, 0, true}, {yx_modifyInELEMSQLSelectColumnExpr, 1, false},
        {yx_modifyInELEMSQLSourceExpr, 1, true},       {yx_modifyInELEMSQLSourceExpr, 2, false},
        {yx_modifyInELEMSQLConditionExpr, 2, true},    {yx_modifyInELEMSQLConditionExpr, 4, true},
        {yx_modifyInELEMSQLConditionExpr, 3, false},   {yx_modifyInELEMSQLColumnExpr, 3, true},
        {yx_modifyInELEMSQLColumnExpr, 5, true},       {yx_modifyInELEMSQLColumnExpr, 6, false},
        {yx_modifyInELEMSQLLimitExpr, 6, true},        {yx_modifyInELEMSQLLimitExpr, 0, false},
        {yx_modifyInELEMAbstractTopLevelQueryExpr, 6, true},
    };
    for (const Case& c : cases) {
        bool ran = false;
        // The assignment both records the run and returns true, so a block that runs must also
        // leave a modified line.
        ElementBlock block{[&](void*) { return ran = true; }};
        c.fn(engine, c.element, nullptr, &block);
        EXPECT_EQ(ran, c.runs) << "element " << c.element;
        EXPECT_EQ(log.take(), c.runs ? Lines{"modified null {" + std::to_string(c.element) + "} 0"} : Lines{})
            << "element " << c.element;
    }
    // An element of another class is skipped without an error message.
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineExports, ModificationBlockWithoutCallbackOrBlockRunsNoHostCode)
{
    yx_setDatabaseServer(engine, 1, 0);
    log.take();
    // With a null block the host's element callback is not called at all, rather than being called
    // with null.
    yx_modifyInELEMSQLSourceExpr(engine, 1, nullptr, nullptr);
    EXPECT_TRUE(TestHost::instance().calls(HostService::Element).empty());

    YXTest::HostOptions noElement;
    noElement.element = false;
    // Installs the host again without its element callback. The engine from SetUp stays, and now a
    // valid block cannot be run, which passes without a notification or an error.
    TestHost::instance().install(noElement);
    bool ran = false;
    ElementBlock block{[&](void*) { return ran = true; }};
    yx_modifyInELEMSQLSourceExpr(engine, 1, nullptr, &block);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineExports, ModificationBlockErrorsAreReportedWithTheExportsCode)
{
    yx_setDatabaseServer(engine, 1, 0);
    log.take();
    ElementBlock block{[&](void*) { return true; }};
    // The elements run from 0 to 6, so 9 names none. That is an error, unlike an existing element
    // of the wrong class, which is skipped silently.
    yx_modifyInELEMAbstractTopLevelQueryExpr(engine, 9, nullptr, &block);
    EXPECT_EQ(messages(), (Lines{error("YX62235066", "Unexpected TopLevelQueryComponentElement")}));
    EXPECT_TRUE(log.take().empty());
}

TEST_F(EngineExports, HostLockIsRecursiveAndAnUnmatchedUnlockIsRefused)
{
    yx_lockEngine(engine);
    yx_lockEngine(engine);
    // Joining at once fixes the order: this refusal is the first message, and the two locks of the
    // test thread are still held afterwards.
    std::thread([&] { yx_unlockEngine(engine); }).join(); // another thread holds nothing
    yx_unlockEngine(engine);
    yx_unlockEngine(engine);
    // The two unlocks before this one matched the two locks, so this third one is the second
    // refusal.
    yx_unlockEngine(engine);
    const std::string refused = error("YX25099434", "unlockEngine: The calling thread holds no lock of the engine");
    EXPECT_EQ(messages(), (Lines{refused, refused}));

    // Inside a block the thread holds the block's lock, not one of its own.
    yx_setDatabaseServer(engine, 1, 0);
    // Drops the two refusals above, so that the next comparison sees only the one from inside the
    // block.
    TestHost::instance().clearRecords();
    ElementBlock block{[&](void*) {
        yx_unlockEngine(engine);
        return false;
    }};
    yx_modifyInELEMSQLSourceExpr(engine, 1, nullptr, &block);
    EXPECT_EQ(messages(), (Lines{refused}));

    // Free again for another thread.
    bool locked = false;
    // If a lock were still held by the test thread, this thread would wait in yx_lockEngine and
    // the join would never return. The join also makes it correct to read locked afterwards.
    std::thread([&] {
        yx_lockEngine(engine);
        locked = true;
        yx_unlockEngine(engine);
    }).join();
    EXPECT_TRUE(locked);
}

TEST_F(EngineExports, DeletingAnEngineReleasesTheHostsLock)
{
    // Two levels are held when the engine is destroyed, and neither is unlocked first. The
    // deletion must cope with that without a message.
    yx_lockEngine(engine);
    yx_lockEngine(engine);
    YXTest::destroyEngine(engine);
    // Keeps TearDown from destroying the engine a second time.
    engine = nullptr;
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineExports, PostedNotificationsReachTheirHandlersDuringTheCall)
{
    int component = 0;
    YXTest::nameObject(&component, "component");
    // Only the address matters: it points to a plain int, so the engine has to pass it on without
    // reading through it.
    auto* c = reinterpret_cast<AbstractQueryComponent*>(&component);
    yx_postComponentIdentifierUpdated(engine, c, nullptr);
    yx_postComponentFocusChanged(engine, c, true, nullptr);
    yx_postComponentFocusChanged(engine, nullptr, false, &component);
    // The lines are there without any draining of a queue, in the order of the posts. The last
    // digit of a focus line is the flag.
    EXPECT_EQ(log.take(), (Lines{"identifier component", "focus component 1", "focus null 0"}));

    // With every handler null, posts and even a server change, which otherwise logs a layer and a
    // server line, pass without a line or an error.
    yx_setEngineNotificationHandlers(engine, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    yx_postComponentIdentifierUpdated(engine, c, nullptr);
    yx_postComponentFocusChanged(engine, c, true, nullptr);
    yx_setDatabaseServer(engine, 1, 0);
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(messages().empty());
}

} // namespace
