// Database server, schema and the layer stack, with inline dispatchers.

#include <stdexcept>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/components.h"
#include "model/localized_texts.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using YX::Component::SQL::SQLSelectStmtComponent;

// Only std::runtime_error is caught, so an exception of another type escapes and fails the test.
// Comparing the result with a message thus checks the type and the text together.
std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(EngineServer, FirstServerBuildsTheRootLayerThenNotifies)
{
    TestEngine engine;
    engine->setDatabaseServer(1, 5);

    ASSERT_EQ(engine->topLevelQueryComponentLayerCount(), 1);
    EXPECT_EQ(engine->topLevelQueryComponentLayerName(0), "(Main Query)");
    EXPECT_NE(dynamic_cast<SQLSelectStmtComponent*>(engine->topLevelQueryComponent(0)), nullptr);
    EXPECT_EQ(engine->databaseServer().databaseType, YX::DatabaseTypeMySQL);
    EXPECT_EQ(engine->databaseServer().databaseVersion, 5u);

    // The order matters: the layer note comes first, so a host that hears of the new server
    // already has the new root layer. Its pointer is null because no statement was popped.
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].handler, Handler::LayerChanged);
    EXPECT_EQ(notes[0].pointer, nullptr);
    EXPECT_EQ(notes[1].handler, Handler::DatabaseServerChanged);
    EXPECT_EQ(notes[1].value, 1);
}

TEST(EngineServer, SamePairChangesNothing)
{
    TestEngine engine;
    engine->setDatabaseServer(0, 0); // a new engine already has (0, 0)
    EXPECT_EQ(engine->topLevelQueryComponentLayerCount(), 0);
    engine->setDatabaseServer(1, 5);
    // Kept to compare the address afterwards: the same object means that the second call did not
    // rebuild the stack.
    auto* statement = engine->topLevelQueryComponent(0);
    engine.log().clear();

    engine->setDatabaseServer(1, 5);
    EXPECT_TRUE(engine.log().notes().empty());
    EXPECT_EQ(engine->topLevelQueryComponent(0), statement);
}

TEST(EngineServer, VersionChangeRebuildsWithoutTheKindHandler)
{
    TestEngine engine;
    engine->setDatabaseServer(1, 5);
    engine->pushLayerTopLevelQueryComponent(new SQLSelectStmtComponent, "sub");
    // The ids are read before the change, because the statements are deleted by it and their
    // pointers must not be used afterwards.
    const int32_t rootId = engine->topLevelQueryComponent(0)->instanceId;
    const int32_t subId = engine->topLevelQueryComponent(1)->instanceId;
    engine.log().clear();

    engine->setDatabaseServer(1, 6);
    EXPECT_FALSE(isLiveInstance(rootId)) << "every statement is deleted";
    EXPECT_FALSE(isLiveInstance(subId));
    ASSERT_EQ(engine->topLevelQueryComponentLayerCount(), 1);
    EXPECT_NE(engine->topLevelQueryComponent(0), nullptr);
    auto notes = engine.log().notes();
    // Two layers give way to one new root layer, yet the host gets a single note. The kind stays
    // 1, so no server note follows.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].handler, Handler::LayerChanged);
}

TEST(EngineServer, KindChangeCallsTheKindHandler)
{
    TestEngine engine;
    engine->setDatabaseServer(1, 5);
    engine.log().clear();
    engine->setDatabaseServer(2, 5);
    auto notes = engine.log().notes(Handler::DatabaseServerChanged);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].value, 2);
}

// Each kind either gets a statement under the main query caption, or a root layer with a null
// statement plus one line on standard output. The server handler is called once in both cases.
TEST(EngineServer, KindWithoutStatementGivesRootLayerAndStandardOutputLine)
{
    struct Case {
        uint32_t kind;
        const char* name;
        bool statement;
        bool line;
    };
    const Case cases[] = {
        {1, "(Main Query)", true, false},  {2, "(Main Query)", true, false},  {3, "(Main Query)", true, false},
        {4, "(Main Query)", true, false},  {5, "(Main Query)", true, false},  {6, "(Main Query)", true, false},
        {12, "(Main Query)", true, false}, {13, "(Main Query)", true, false}, {8, "(Root)", false, true},
        {7, "(Root)", false, true},        {14, "(Root)", false, true},
    };
    for (const Case& c : cases) {
        TestEngine engine;
        // Capturing starts after the engine is made, so the comparison sees only what
        // setDatabaseServer prints; for kinds with a statement that must be nothing.
        testing::internal::CaptureStdout();
        engine->setDatabaseServer(c.kind, 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(engine->topLevelQueryComponentLayerName(0), c.name) << c.kind;
        EXPECT_EQ(engine->topLevelQueryComponent(0) != nullptr, c.statement) << c.kind;
        EXPECT_EQ(out, c.line ? "Error: YXEngine::generateTopLevelQueryComponentRootLayerName() \n" : "") << c.kind;
        EXPECT_EQ(engine.log().count(Handler::DatabaseServerChanged), 1u) << c.kind;
    }
}

TEST(EngineServer, RootLayerTakesTheLocalisedCaption)
{
    YX::YXLocalizedTexts::set("MainQuery", "Hauptabfrage");
    TestEngine engine;
    engine->setDatabaseServer(4, 3);
    // The texts are shared by all engines, so the default is put back for later tests. Doing it
    // before the check also shows that the layer keeps the caption it was built with.
    YX::YXLocalizedTexts::set("MainQuery", "Main Query");
    EXPECT_EQ(engine->topLevelQueryComponentLayerName(0), "(Hauptabfrage)");
}

TEST(EngineServer, CreateTopLevelQueryComponentFollowsTheKind)
{
    TestEngine engine;
    // A new engine has kind 0, for which there is no statement to create.
    EXPECT_EQ(engine->createTopLevelQueryComponent(), nullptr);
    engine->setDatabaseServer(13, 8);
    auto* statement = engine->createTopLevelQueryComponent();
    EXPECT_NE(dynamic_cast<SQLSelectStmtComponent*>(statement), nullptr);
    // The created statement belongs to the caller.
    delete statement;
    // Kind 8 prints an error line; the capture keeps it out of the test's output.
    testing::internal::CaptureStdout();
    engine->setDatabaseServer(8, 8);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine->createTopLevelQueryComponent(), nullptr);
}

TEST(EngineSchema, OnlyAChangeNotifies)
{
    TestEngine engine;
    // A new engine's schema is already empty, so this is no change, just like the second "sales"
    // below.
    engine->setCurrentSchema("");
    EXPECT_TRUE(engine.log().notes().empty());
    engine->setCurrentSchema("sales");
    engine->setCurrentSchema("sales");
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].handler, Handler::CurrentSchemaChanged);
    EXPECT_EQ(notes[0].text, "sales");
    EXPECT_EQ(engine->currentSchema(), "sales");
}

TEST(EngineLayers, PushAndPopHandTheStatementAround)
{
    TestEngine engine;
    engine->setDatabaseServer(1, 5);
    engine.log().clear();
    auto* sub = new SQLSelectStmtComponent;
    engine->pushLayerTopLevelQueryComponent(sub, "Subquery 1");
    EXPECT_EQ(engine->topLevelQueryComponentLayerCount(), 2);
    EXPECT_EQ(engine->topLevelQueryComponentLayerName(1), "Subquery 1");
    EXPECT_EQ(engine->topLevelQueryComponent(1), sub);

    engine->popCurrentLayerTopLevelQueryComponent();
    EXPECT_EQ(engine->topLevelQueryComponentLayerCount(), 1);
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].handler, Handler::LayerChanged);
    EXPECT_EQ(notes[0].pointer, nullptr);
    EXPECT_EQ(notes[1].handler, Handler::LayerChanged);
    // A push reports a null pointer, a pop the statement it removed. That pointer is how a host
    // learns which statement it now has to delete.
    EXPECT_EQ(notes[1].pointer, sub);
    EXPECT_TRUE(isLiveInstance(sub->instanceId)) << "the popped statement is the host's, not deleted";
    delete sub;
}

// An engine without layers and one with only its root layer refuse with the same text. The refused
// pop must leave the stack as it was and send no note.
TEST(EngineLayers, PopRefusesTheRootLayerAndAnEmptyStack)
{
    TestEngine engine;
    const std::string text = "popCurrentLayerTopLevelQueryComponent: You cannot pop the root layer";
    EXPECT_EQ(errorOf([&] { engine->popCurrentLayerTopLevelQueryComponent(); }), text);
    engine->setDatabaseServer(1, 5);
    engine.log().clear();
    EXPECT_EQ(errorOf([&] { engine->popCurrentLayerTopLevelQueryComponent(); }), text);
    EXPECT_EQ(engine->topLevelQueryComponentLayerCount(), 1);
    EXPECT_TRUE(engine.log().notes().empty());
}

TEST(EngineLayers, LookupsRejectIndicesOutsideTheStack)
{
    TestEngine engine;
    engine->setDatabaseServer(1, 5);
    // A layer may be pushed without a statement. The valid indices are now 0 and 1, so -1 and 2
    // are the nearest ones outside.
    engine->pushLayerTopLevelQueryComponent(nullptr, "empty");
    const std::string text = "topLevelQueryComponentLayerName: Out of bound";
    for (int32_t index : {-1, 2, 1000}) {
        EXPECT_EQ(errorOf([&] { engine->topLevelQueryComponentLayerName(index); }), text) << index;
        EXPECT_EQ(errorOf([&] { engine->topLevelQueryComponent(index); }), text) << index;
        EXPECT_EQ(errorOf([&] { engine->topLevelQueryComponentElement(YX::TopLevelQueryComponentElementWhere, index); }),
                  text)
            << index;
    }
    EXPECT_EQ(engine->topLevelQueryComponentElement(YX::TopLevelQueryComponentElementWhere, 1), nullptr)
        << "a layer without statement has no elements";
    EXPECT_NE(engine->topLevelQueryComponentElement(YX::TopLevelQueryComponentElementWhere, 0), nullptr);
}

// Tells whether some other thread could take the lock now. The attempt needs a thread of its own:
// the mutex is recursive, so a thread that already holds it would succeed. The join comes before
// the result is read, so a plain bool is enough.
bool lockedElsewhere(std::recursive_mutex& lock)
{
    bool locked = true;
    std::thread([&] {
        if (lock.try_lock()) {
            locked = false;
            lock.unlock();
        }
    }).join();
    return locked;
}

// Each call runs on a second thread while this one holds the model lock. It must not finish until
// the lock is released, and any note it sends must find the lock free.
TEST(EngineLocking, SettersAndLayerCallsWaitForTheModelLockAndNotifyAfterIt)
{
    // The arguments fit the state made in the loop: two layers, so a pop is allowed and index 1
    // exists, and a server and schema that differ from the current ones, so the setters have
    // something to change.
    const std::vector<std::pair<const char*, std::function<void(YX::YXEngine_WIN&)>>> calls{
        {"push", [](YX::YXEngine_WIN& e) { e.pushLayerTopLevelQueryComponent(nullptr, "x"); }},
        {"pop", [](YX::YXEngine_WIN& e) { e.popCurrentLayerTopLevelQueryComponent(); }},
        {"name", [](YX::YXEngine_WIN& e) { e.topLevelQueryComponentLayerName(1); }},
        {"statement", [](YX::YXEngine_WIN& e) { e.topLevelQueryComponent(1); }},
        {"server", [](YX::YXEngine_WIN& e) { e.setDatabaseServer(2, 1); }},
        {"schema", [](YX::YXEngine_WIN& e) { e.setCurrentSchema("s"); }},
        {"root text", [](YX::YXEngine_WIN& e) { e.stringifyRootTopLevelQueryComponent(); }},
    };
    for (const auto& [what, call] : calls) {
        TestEngine engine;
        engine->setDatabaseServer(1, 5);
        engine->pushLayerTopLevelQueryComponent(nullptr, "sub");
        bool lockedInHandler = false;
        // Set after the setup calls, so only the tested call is probed. One note sent under the
        // lock is enough to keep the flag true; a call without notes leaves it false.
        engine.log().onNote = [&](const Note&) {
            lockedInHandler = lockedInHandler || lockedElsewhere(engine->modelLock());
        };
        std::unique_lock<std::recursive_mutex> held(engine->modelLock());
        std::atomic<bool> done{false};
        std::thread other([&] {
            call(*engine);
            done = true;
        });
        // Gives the other thread time to start and reach the lock. A call that took no lock would
        // normally be done by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(done.load()) << what << " waits for the model lock";
        // Must come before the join, or both threads would wait for each other.
        held.unlock();
        other.join();
        EXPECT_FALSE(lockedInHandler) << what << ": notified after the lock was released";
        // The handler refers to locals that are destroyed before the engine, so it is removed
        // while they still exist.
        engine.log().onNote = nullptr;
    }
}

} // namespace

namespace {

// Three ways to get an empty text instead of an error: no layer at all, and kinds 8 and 7, whose
// root layer has no statement.
TEST(EngineRootText, EmptyWithoutLayerOrStringifier)
{
    YXTest::TestEngine engine;
    EXPECT_EQ(engine->stringifyRootTopLevelQueryComponent(), "");
    for (uint32_t kind : {8u, 7u}) {
        testing::internal::CaptureStdout();
        engine->setDatabaseServer(kind, 1);
        EXPECT_EQ(engine->stringifyRootTopLevelQueryComponent(), "") << kind;
        testing::internal::GetCapturedStdout();
    }
}

} // namespace

namespace {

TEST(EngineRootText, RootLayerIsWrittenForTheServerAndSchema)
{
    YXTest::TestEngine engine;
    engine->setDatabaseServer(2, 15);
    engine->setCurrentSchema("s");
    // The updater adds no candidates, so the parse gets no names from a catalog.
    engine->setIdentifierCandidateChildrenUpdater([](YX::IYXIdentifierCandidateAccessor*, YX::YXIdentifierCandidate*) {});
    // The inline dispatchers finish the parse before the next line, so there is no completion to
    // wait for.
    engine->parseQuery("SELECT a FROM s.t", {});
    engine->pushLayerTopLevelQueryComponent(new YX::Component::SQL::SQLSelectStmtComponent, "sub");
    // Layer 0, not the empty top layer; the current schema's qualifier is left out.
    EXPECT_EQ(engine->stringifyRootTopLevelQueryComponent(), "SELECT\n\ta\nFROM\n\tt");
    // Nothing is parsed again: the same statement is written anew, and s.t keeps its qualifier now
    // that s is not the current schema.
    engine->setCurrentSchema("other");
    EXPECT_EQ(engine->stringifyRootTopLevelQueryComponent(), "SELECT\n\ta\nFROM\n\ts.t");
}

} // namespace
