// The parse road with inline and manual dispatchers: the background parse,
// the main-thread delivery in its order, then the candidate requests.

#include <atomic>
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

// The elements reported when a parse delivers a whole statement, be it parsed, emptied or
// rejected. An engine without a parser reports an empty set instead.
const std::set<int32_t> kAllKinds{0, 1, 2, 3, 4, 5, 6};

// Reduces notes to their handlers, so that one comparison checks both the order and that nothing
// else was recorded.
std::vector<Handler> handlersOf(const std::vector<Note>& notes)
{
    std::vector<Handler> kept;
    for (const Note& note : notes)
        kept.push_back(note.handler);
    return kept;
}

// Gives each test an engine with a server already chosen and an empty log. The dispatchers are the
// inline defaults unless a test creates a DispatchHost, so parseQuery normally does everything
// before it returns.
class ParseRoad : public testing::Test {
protected:
    void SetUp() override
    {
        engine->setDatabaseServer(1, 8);
        // This updater only records itself and adds no children, so a walk stops at the root.
        // Tests that need to go deeper install one that fills from a catalog.
        engine->setIdentifierCandidateChildrenUpdater(engine.log().updater());
        // Choosing the server notifies the host too; clearing here lets tests index notes from 0.
        engine.log().clear();
    }
    TestEngine engine;
};

TEST_F(ParseRoad, SuccessDeliversCompletionThenElementModified)
{
    const std::string sql = "SELECT a FROM t";
    engine->parseQuery(sql, engine.log().completion());
    auto notes = engine.log().notes();
    // Only a lower bound, because the request for table t adds updater and children-update notes
    // after these two.
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0].handler, Handler::Completion);
    EXPECT_EQ(notes[0].value, 1);
    EXPECT_EQ(notes[0].rangeStart, 0);
    // The range covers the whole text: start 0, length 15 for this statement.
    EXPECT_EQ(notes[0].rangeLength, static_cast<int32_t>(sql.size()));
    EXPECT_EQ(notes[1].handler, Handler::ElementModified);
    EXPECT_EQ(notes[1].elements, kAllKinds);
    EXPECT_EQ(notes[1].value, 0) << "layer count - 1";
    EXPECT_EQ(notes[1].pointer, engine.get()) << "the engine is the sender";
    EXPECT_EQ(engine.log().count(Handler::Message), 0u);
}

TEST_F(ParseRoad, EmptyTextEmptiesTheStatementAndSucceeds)
{
    // Plants a row limit of 5 so that the reset by the empty parse is visible. The log is not
    // cleared afterwards, so the exact two-note check below also shows that this edit recorded
    // nothing.
    engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, [](ELEMSQLLimitExpr* limit) {
        limit->rowCount = 5;
        return false;
    }, nullptr);
    engine->parseQuery("", engine.log().completion());
    EXPECT_EQ(handlersOf(engine.log().notes()), (std::vector<Handler>{Handler::Completion, Handler::ElementModified}));
    auto completion = engine.log().notes(Handler::Completion).at(0);
    EXPECT_EQ(completion.value, 1);
    // Start -1 with length 0 is the empty range. It comes with success here and with failure in
    // the tests below, so only the ok value tells the two apart.
    EXPECT_EQ(completion.rangeStart, -1);
    EXPECT_EQ(completion.rangeLength, 0);
    EXPECT_EQ(engine.log().notes(Handler::ElementModified).at(0).elements, kAllKinds);
    auto* limit = static_cast<ELEMSQLLimitExpr*>(engine->topLevelQueryComponentElement(TopLevelQueryComponentElementLimit, 0));
    EXPECT_EQ(limit->rowCount, -1);
}

TEST_F(ParseRoad, RejectedTextFailsAndShowsTheMessage)
{
    engine->parseQuery("UPDATE t SET a = 1", engine.log().completion());
    auto notes = engine.log().notes();
    // The message comes last, after the completion and the element notification. A rejected text
    // still reports every kind as modified.
    ASSERT_EQ(handlersOf(notes), (std::vector<Handler>{Handler::Completion, Handler::ElementModified, Handler::Message}));
    EXPECT_EQ(notes[0].value, 0);
    EXPECT_EQ(notes[0].rangeStart, -1);
    EXPECT_EQ(notes[0].rangeLength, 0);
    EXPECT_EQ(notes[1].elements, kAllKinds);
    EXPECT_EQ(notes[2].text, "Yorvex only supports select-statement");
}

TEST_F(ParseRoad, SyntaxErrorCarriesTheParsersMessage)
{
    engine->parseQuery("SELECT FROM WHERE", engine.log().completion());
    auto messages = engine.log().notes(Handler::Message);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests the prefix alone and
    // leaves the parser's own wording after it open.
    EXPECT_EQ(messages[0].text.rfind("Yorvex does not support this syntax:\n\n", 0), 0u) << messages[0].text;
    EXPECT_EQ(engine.log().notes(Handler::Completion).at(0).value, 0);
}

TEST_F(ParseRoad, KindsWithoutParserReportTheirText)
{
    struct Case {
        uint32_t kind;
        uint32_t version;
        const char* message;
        int64_t layer;
    };
    // The layer is the layer count minus 1. Kind 0 with version 0 gives -1, an engine with no
    // layer at all, while kind 0 with version 1 has one layer and gives 0.
    for (Case c : {Case{8, 1, "Unsupported database type", 0}, Case{0, 1, "Unspecified database type", 0},
                   Case{0, 0, "Unspecified database type", -1}}) {
        // A fresh engine for each case, as the fixture's already has a server. Creating it points
        // the message hook at its own log, and destroying it restores the default display, so the
        // fixture's log receives no messages from then on.
        TestEngine other;
        // Anything printed while the server is set is captured and thrown away, to keep it out of
        // the test output.
        testing::internal::CaptureStdout();
        other->setDatabaseServer(c.kind, c.version);
        testing::internal::GetCapturedStdout();
        other.log().clear();
        other->parseQuery("SELECT 1", other.log().completion());
        auto notes = other.log().notes();
        ASSERT_EQ(handlersOf(notes),
                  (std::vector<Handler>{Handler::Completion, Handler::ElementModified, Handler::Message}))
            << c.kind;
        EXPECT_EQ(notes[0].value, 0);
        EXPECT_EQ(notes[0].rangeStart, -1);
        EXPECT_TRUE(notes[1].elements.empty()) << "posted even with no changed element";
        EXPECT_EQ(notes[1].value, c.layer);
        EXPECT_EQ(notes[2].text, c.message);
    }
}

TEST_F(ParseRoad, ParsedTablesAreRequestedAfterTheDelivery)
{
    // The schema for names without a qualifier: u is looked up as c/u, while s.t keeps its own
    // schema.
    engine->setCurrentSchema("c");
    Catalog catalog{{"", {{"s", 1}, {"c", 1}}}, {"s", {{"t", 2}}}, {"c", {{"u", 2}}}};
    engine->setIdentifierCandidateChildrenUpdater(
        engine.log().updater([&](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
            fillFromCatalog(catalog, a, c);
        }));
    // Drops the notes of the schema change and the set-up, so that index 1 below is the parse's
    // element notification.
    engine.log().clear();
    engine->parseQuery("SELECT * FROM s.t JOIN u ON t.a = u.b", engine.log().completion());

    auto paths = engine->collectIdentifierObjectPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].schema, "s");
    EXPECT_EQ(paths[0].objectName, "t");
    EXPECT_EQ(paths[1].schema, "c");
    EXPECT_EQ(paths[1].objectName, "u");

    YXEngineIdentifierCandidateAccessor accessor(engine->identifierCandidateRoot());
    std::vector<std::string> begun;
    for (const Note& note : engine.log().notes(Handler::ChildrenUpdateBegun))
        begun.push_back(candidatePath(&accessor, static_cast<YXIdentifierCandidate*>(note.pointer)));
    // A walk goes down one level at a time, since a node can be found only once its parent has
    // been filled. The root is filled once and serves both tables, so c follows s/t without the
    // root being begun again.
    EXPECT_EQ(begun, (std::vector<std::string>{"", "s", "s/t", "c", "c/u"}));
    EXPECT_EQ(engine.log().notes().at(1).handler, Handler::ElementModified) << "requests follow the delivery";
    for (const Note& note : engine.log().notes())
        EXPECT_EQ(note.thread, std::this_thread::get_id()) << "inline hooks: all before parseQuery returned";
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

// A request that the host queued before the parse is taken by the parse's
// refresh together with the parse's own, ahead of them, and each is walked
// once.
TEST_F(ParseRoad, RequestsQueuedBeforeTheParseAreWalkedWithItsOwn)
{
    engine->setCurrentSchema("c");
    Catalog catalog{{"", {{"s", 1}, {"c", 1}}}, {"s", {{"t", 2}}}, {"c", {{"u", 2}}}};
    engine->setIdentifierCandidateChildrenUpdater(
        engine.log().updater([&](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
            fillFromCatalog(catalog, a, c);
        }));
    // Stays queued until a refresh takes it; here that is the refresh at the end of the parse.
    engine->requestIdentifierCandidateChildrenByPath({"c", "u"}, false);
    engine.log().clear();
    engine->parseQuery("SELECT * FROM s.t", engine.log().completion());

    YXEngineIdentifierCandidateAccessor accessor(engine->identifierCandidateRoot());
    std::vector<std::string> begun;
    for (const Note& note : engine.log().notes(Handler::ChildrenUpdateBegun))
        begun.push_back(candidatePath(&accessor, static_cast<YXIdentifierCandidate*>(note.pointer)));
    // The earlier request comes first, so c/u precedes s/t although the statement names only s.t.
    // Both share the one fill of the root.
    EXPECT_EQ(begun, (std::vector<std::string>{"", "c", "c/u", "s", "s/t"}));
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);

    // Nothing stays queued for the next refresh.
    engine.log().clear();
    // Tables have no children here and would be asked about again, so a request left in the queue
    // would show up as a begun update.
    engine->refreshRequestedIdentifierCandidateChildren(false);
    EXPECT_TRUE(engine.log().notes(Handler::ChildrenUpdateBegun).empty());
}

// Parse after parse, the requests of each are made in those of the walk
// before (fewer, as many or more of them, with names longer and shorter than
// before): each walk asks for exactly its statement's tables.
TEST_F(ParseRoad, EachParseRequestsItsOwnTables)
{
    engine->setCurrentSchema("c");
    Catalog catalog{{"", {{"s", 1}, {"c", 1}}},
                    {"s", {{"a_table_name_longer_than_sixteen", 2}, {"t", 2}}},
                    {"c", {{"u", 2}, {"v", 2}}}};
    engine->setIdentifierCandidateChildrenUpdater(
        engine.log().updater([&](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
            fillFromCatalog(catalog, a, c);
        }));
    struct ParseCase {
        const char* sql;
        // The root and the schemas keep what the first walk gave them; the
        // tables have no children, so each is asked about again.
        std::vector<std::string> begun;
    };
    const std::string longName = "s/a_table_name_longer_than_sixteen";
    // The order matters, because all cases share one candidate tree. The first fills the root, s
    // and c, so later ones list tables only. The number of tables goes 2, 3, 0, 1, with long and
    // short names changing places, so a name or request left over from the walk before would show.
    const ParseCase cases[] = {
        {"SELECT * FROM s.a_table_name_longer_than_sixteen, u", {"", "s", longName, "c", "c/u"}},
        {"SELECT * FROM s.t, v, s.a_table_name_longer_than_sixteen", {"s/t", "c/v", longName}},
        {"SELECT 1", {}},
        {"SELECT * FROM s.t", {"s/t"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.sql);
        engine.log().clear();
        engine->parseQuery(c.sql, engine.log().completion());
        YXEngineIdentifierCandidateAccessor accessor(engine->identifierCandidateRoot());
        std::vector<std::string> begun;
        for (const Note& note : engine.log().notes(Handler::ChildrenUpdateBegun))
            begun.push_back(candidatePath(&accessor, static_cast<YXIdentifierCandidate*>(note.pointer)));
        EXPECT_EQ(begun, c.begun);
        EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
    }
}

TEST_F(ParseRoad, CollectedSchemaFallsBackToTheCurrentOne)
{
    engine->setCurrentSchema("main");
    // The source tree is built by hand to get qualifiers of exact shapes without a parse. The
    // casts rely on the top layer being a select statement.
    auto* statement = static_cast<Component::SQL::SQLSelectStmtComponent*>(engine->topLevelQueryComponent(0));
    auto* join = new Component::SQL::SQLJoinSourceNodeComponent;
    auto* a = new Component::SQL::SQLIdentifierSourceComponent;
    // Only the last qualifier part names the schema. It is empty here, so the current schema
    // "main" is used and "db" does not count.
    a->qualifierPath = {"db", ""};
    a->objectName = "a";
    auto* b = new Component::SQL::SQLIdentifierSourceComponent;
    // The last part "y" is the schema; "x" before it is ignored.
    b->qualifierPath = {"x", "y"};
    b->objectName = "b";
    auto* root = new YXSourceTreeNode;
    root->value = join;
    root->first = new YXSourceTreeNode;
    root->first->value = a;
    root->second = new YXSourceTreeNode;
    root->second->value = b;
    statement->sourceExpr->root = root;

    auto paths = engine->collectIdentifierObjectPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].schema, "main") << "an empty last qualifier part";
    EXPECT_EQ(paths[1].schema, "y");
    // Only the top layer is looked at: with a null component on top nothing is collected, though
    // the join is still there in the layer below.
    engine->pushLayerTopLevelQueryComponent(nullptr, "none");
    EXPECT_TRUE(engine->collectIdentifierObjectPaths().empty());
}

TEST_F(ParseRoad, RunsOnTheBackgroundDispatcherAndDeliversOnTheMain)
{
    // Created after SetUp, which therefore still ran inline. Being a local, it is destroyed before
    // the fixture's engine and puts the inline defaults back.
    DispatchHost host(Dispatch::Manual, Dispatch::Manual);
    engine->parseQuery("SELECT a FROM t", engine.log().completion());
    EXPECT_TRUE(engine.log().notes().empty());
    // The background task hands the delivery over and waits for it: run it
    // on a thread of its own (with the refresh it queues) and the main-thread
    // steps here until it is done.
    std::atomic<bool> done{false};
    // Running the background queue on this thread would deadlock: its task would wait for a
    // main-thread step that only this thread can run.
    std::thread background([&] {
        host.runBackground();
        done = true;
    });
    while (!done)
        host.runMain();
    background.join();
    // Runs main tasks that were queued after the loop's last runMain but before `done` was set.
    host.runMain();
    auto notes = engine.log().notes();
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0].handler, Handler::Completion);
    EXPECT_EQ(notes[1].handler, Handler::ElementModified);
    // The fixture's updater gives the root no children, so the walk cannot find a way down to t
    // and ends after one node.
    EXPECT_EQ(engine.log().count(Handler::ChildrenUpdateBegun), 1u) << "the root, for the request of t";
    for (const Note& note : notes) {
        if (note.handler == Handler::Updater)
            EXPECT_NE(note.thread, std::this_thread::get_id()) << "the updater runs with the walk";
        else
            EXPECT_EQ(note.thread, std::this_thread::get_id());
    }
}

TEST_F(ParseRoad, NullMainDispatcherLeavesTheParseUndeliveredWithoutHanging)
{
    // The background side runs inline and waits for a delivery that is destroyed without running.
    // That destruction has to end the wait, or parseQuery would never return; the time limit is
    // there to catch that.
    DispatchHost host(Dispatch::Drop, Dispatch::Inline);
    expectFinishesWithin(std::chrono::seconds(10), [&] { engine->parseQuery("SELECT a FROM t", engine.log().completion()); });
    EXPECT_TRUE(engine.log().notes().empty());
    // An undelivered parse must leave no request for t in the queue either.
    EXPECT_EQ(engine->pendingIdentifierCandidateRequestCount(), 0);
}

TEST_F(ParseRoad, NullBackgroundDispatcherNeverParses)
{
    // The main side would run whatever it got, so the silence comes from the background side
    // alone. The caller is not even told of a failure: the completion is never called.
    DispatchHost host(Dispatch::Inline, Dispatch::Drop);
    engine->parseQuery("SELECT a FROM t", engine.log().completion());
    EXPECT_TRUE(engine.log().notes().empty());
}

} // namespace
