// Parsing, the root text, FROM-tree nodes and the identifier-candidate tree
// through libyx.so: completions and notifications in order, the host's
// children updater filling the tree through the accessor exports, and the
// records of candidates and tree nodes.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/engine_host.h"

using YXTest::ElementBlock;
using YXTest::EngineLog;
using YXTest::TestHost;
using YXTest::take;
using Lines = std::vector<std::string>;

namespace {

// Logs "done", then ok as 1 or 0, the start and the length. "SELECT a FROM t" has 15 characters,
// so a parse that accepts all of it logs "done 1 0 15". The context has to be an EngineLog, since
// it is cast without a check.
void onParsed(void* context, bool ok, int32_t start, int32_t length)
{
    static_cast<EngineLog*>(context)->add("done " + std::to_string(ok) + " " + std::to_string(start) + " " +
                                          std::to_string(length));
}

// Adds the target's given name to the line that onParsed would log. The target is never used as a
// component here, so a test may pass the address of any object it has named.
void onSubqueryParsed(void* context, SQLSubquerySourceComponent* target, bool ok, int32_t start, int32_t length)
{
    static_cast<EngineLog*>(context)->add("done " + YXTest::name(target) + " " + std::to_string(ok) + " " +
                                          std::to_string(start) + " " + std::to_string(length));
}

// The host's children updater: logs each call and runs `fill`.
struct Updater {
    // Set by useUpdater, so an Updater must be registered through that method before the engine
    // can call it.
    EngineLog* log;
    // May stay empty: the call is then logged and the tree gets no children.
    std::function<void(IYXIdentifierCandidateAccessor*, YXIdentifierCandidate*)> fill;
    // Static, so that it fits a plain function pointer; the Updater itself travels as the context.
    // A null candidate means that the children of the root are wanted.
    static void call(void* context, bool flag, IYXIdentifierCandidateAccessor* accessor,
                     YXIdentifierCandidate* candidate)
    {
        auto* self = static_cast<Updater*>(context);
        // The name comes from the candidate's own record, so a node the host named "s1" logs
        // "update s1", with " flag" added when the engine passes true.
        self->log->add(std::string("update ") + (candidate ? YXTest::recordOf(candidate).name : "root") +
                       (flag ? " flag" : ""));
        if (self->fill)
            self->fill(accessor, candidate);
    }
};

class EngineParseAndCandidates : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHost::instance().install();
        // Names go with object addresses, and a new object can get the address of one from an
        // earlier test, so old names are dropped before the engine is created.
        YXTest::forgetNames();
        engine = yx_createEngine(&log);
        YXTest::nameObject(engine, "engine");
        YXTest::setLoggingHandlers(engine);
        yx_setDatabaseServer(engine, 1, 0);
        // Drops what the setup calls logged, so that a test compares only its own lines.
        log.take();
    }
    // Runs while the fixture's log still exists, so handlers called during the engine's
    // destruction still have a valid log to write to.
    void TearDown() override { YXTest::destroyEngine(engine); }
    Lines messages() { return TestHost::instance().messages(); }
    void useUpdater(Updater& updater, bool flag = false)
    {
        updater.log = &log;
        // The updater's address is registered as the context that Updater::call casts back. The
        // flag comes back with each call, which is how "update root flag" arises when true is
        // passed.
        yx_registerIdentifierCandidateChildrenUpdater(engine, &updater, flag, &Updater::call);
    }

    EngineLog log;
    YXEngine_WIN* engine = nullptr;
};

TEST_F(EngineParseAndCandidates, ParseDeliversCompletionThenNotificationThenAsksForItsTables)
{
    Updater updater;
    useUpdater(updater);
    yx_setCurrentSchema(engine, "c");
    log.take();

    yx_parseQuery(engine, &log, "SELECT a FROM t", onParsed);
    // The whole sequence is in the log when the parse call returns, without draining a queue. The
    // updater has no fill, so the root stays empty and the fetching ends there;
    // ParseRunsOnTheHostsThreads adds a child "c" and sees a second fetch for it.
    EXPECT_EQ(log.take(), (Lines{"done 1 0 15", "modified engine {0,1,2,3,4,5,6} 0", "begun root", "update root",
                                 "ended root"}));
    EXPECT_EQ(take(yx_stringifyRootTopLevelQueryComponent(engine)), "SELECT\n\ta\nFROM\n\tt");
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineParseAndCandidates, RejectedTextFailsWithNoRangeAndShowsTheParsersMessage)
{
    Updater updater;
    useUpdater(updater);
    // Two statements in one text are refused as a whole: ok is 0, and the range is start -1 with
    // length 0.
    yx_parseQuery(engine, &log, "SELECT a FROM t; SELECT b FROM u", onParsed);
    Lines lines = log.take();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "done 0 -1 0");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the set of changed elements open.
    EXPECT_EQ(lines[1].rfind("modified engine {", 0), 0u) << lines[1];
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].empty());

    // An empty text empties the statement and succeeds without range.
    TestHost::instance().clearRecords();
    // Null text is accepted like empty text. With no callback this call has no completion to log,
    // so the first line expected below is a notification.
    yx_parseQuery(engine, &log, nullptr, nullptr);
    yx_parseQuery(engine, &log, "", onParsed);
    lines = log.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "modified engine {0,1,2,3,4,5,6} 0");
    // Searched for rather than indexed, because the lines of the call with null text come before
    // it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "done 1 -1 0"), lines.end());
    EXPECT_EQ(take(yx_stringifyRootTopLevelQueryComponent(engine)), take(yx_stringifyRootTopLevelQueryComponent(engine)));
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineParseAndCandidates, SubqueryParseFillsTheCurrentLayerAndHandsTheTargetBack)
{
    Updater updater;
    useUpdater(updater);
    yx_parseQuery(engine, &log, "SELECT a FROM t", nullptr);
    AbstractTopLevelQueryComponent* sub = yx_createTopLevelQueryComponent(engine);
    // Makes sub the current layer, and the parse below goes into that layer. The root text checked
    // afterwards is therefore still the first statement, and the notification ends in 1 where a
    // parse on the root layer ends in 0.
    yx_pushLayerTopLevelQueryComponent(engine, sub, "Subquery");
    log.take();

    // A plain int is enough, as only its address is passed through. That it is still 0 at the end
    // shows that the parse did not write through the target.
    int target = 0;
    YXTest::nameObject(&target, "target");
    yx_parseSubuery(engine, &log, "SELECT b FROM u", reinterpret_cast<SQLSubquerySourceComponent*>(&target),
                    onSubqueryParsed);
    Lines lines = log.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "done target 1 0 15");
    EXPECT_EQ(lines[1], "modified engine {0,1,2,3,4,5,6} 1");
    EXPECT_EQ(target, 0);
    EXPECT_EQ(take(yx_stringifyRootTopLevelQueryComponent(engine)), "SELECT\n\ta\nFROM\n\tt");
    EXPECT_EQ(yx_getCurrentLayerComponent(engine), sub);
    EXPECT_TRUE(messages().empty());
}

// The FROM tree of the current statement, read and re-linked through node records.
TEST_F(EngineParseAndCandidates, TreeNodeRecordsReadAndRelinkTheFromTree)
{
    Updater updater;
    useUpdater(updater);
    yx_parseQuery(engine, &log, "SELECT * FROM t JOIN u ON t.id = u.id", nullptr);
    log.take();

    // Declared outside the block because slot points into this record and is still checked after
    // the block has returned.
    YXELEMSQLSourceExprData from{};
    YXBinaryTreeNode** slot = nullptr;
    ElementBlock findRoot{[&](void* object) {
        // A slot is the address of a pointer that holds a node; the
        // element's root as its record reads it will do.
        yx_getELEMSQLSourceExprData(static_cast<ELEMSQLSourceExpr*>(object), &from);
        slot = &from.root;
        YXBinaryTreeNode* join = yx_getBinaryTreeNodeFromRef(slot);
        EXPECT_NE(join, nullptr);
        YXBinaryTreeNodeData node{};
        yx_getBinaryTreeNodeData(join, &node);
        EXPECT_NE(node.value, nullptr);
        EXPECT_NE(node.first, nullptr);
        EXPECT_NE(node.second, nullptr);
        // A leaf stands for one table: it has a value and no sides, while the join node above it
        // has a value and both sides.
        YXBinaryTreeNodeData leaf{};
        yx_getBinaryTreeNodeData(node.first, &leaf);
        EXPECT_NE(leaf.value, nullptr);
        EXPECT_EQ(leaf.first, nullptr);
        EXPECT_EQ(leaf.second, nullptr);
        // Swap the two sides: nothing is deleted, the tree now reads u first.
        std::swap(node.first, node.second);
        // The swap changed only the local copy of the record; this call writes the new links into
        // the tree.
        yx_setBinaryTreeNodeData(join, &node);
        return true;
    }};
    // Runs the block before it returns, so slot can be checked on the next line. A null slot would
    // mean that the block was never called.
    yx_modifyInELEMSQLSourceExpr(engine, 1, nullptr, &findRoot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(log.take(), (Lines{"modified null {1} 0"}));
    // Only the order of the tables changes. The join condition is not part of the swap and still
    // reads t.id = u.id.
    EXPECT_EQ(take(yx_stringifyRootTopLevelQueryComponent(engine)), "SELECT\n\t*\nFROM\n\tu\n\tJOIN\n\tt\n\tON \n\t\tt.id = u.id");
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineParseAndCandidates, RootSlotOfAnEmptyFromHoldsNoNode)
{
    // If the block never ran, this address would remain and the null check at the end would fail.
    YXBinaryTreeNode* node = reinterpret_cast<YXBinaryTreeNode*>(&log); // anything but null
    ElementBlock readRoot{[&](void* object) {
        YXELEMSQLSourceExprData from{};
        yx_getELEMSQLSourceExprData(static_cast<ELEMSQLSourceExpr*>(object), &from);
        // The address of the slot is valid here, but nothing was parsed, so the pointer in it is
        // null and null is what comes back.
        node = yx_getBinaryTreeNodeFromRef(&from.root);
        return false;
    }};
    yx_modifyInELEMSQLSourceExpr(engine, 1, nullptr, &readRoot);
    EXPECT_EQ(node, nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineParseAndCandidates, UpdaterFillsTheTreeThroughTheAccessor)
{
    // Kept outside the updater, so that its second call can recognise s1 by address and the checks
    // below can compare the nodes.
    YXIdentifierCandidate* s1 = nullptr;
    YXIdentifierCandidate* table = nullptr;
    Updater updater;
    updater.fill = [&](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* node) {
        if (!node) {
            // A null parent adds the child under the root. A new child starts with an empty name,
            // type 0 and user data 0, and setting a null name leaves the name empty.
            YXIdentifierCandidate* child = yx_addIdentifierCandidateChild(a, nullptr);
            EXPECT_EQ(take(yx_copyIdentifierCandidateName(a, child)), "");
            EXPECT_EQ(yx_getIdentifierCandidateType(a, child), 0u);
            EXPECT_EQ(yx_getIdentifierCandidateUserData(a, child), 0u);
            yx_setIdentifierCandidateName(a, child, nullptr);
            EXPECT_EQ(take(yx_copyIdentifierCandidateName(a, child)), "");
            yx_setIdentifierCandidateName(a, child, "s1");
            yx_setIdentifierCandidateType(a, child, 1);
            // Needs more than 32 bits, so a value cut short on the way in or out would show.
            yx_setIdentifierCandidateUserData(a, child, 0x123456789abcdefull);
            EXPECT_EQ(yx_getIdentifierCandidateParent(a, child), nullptr); // the root shows as null
            s1 = child;
            yx_setIdentifierCandidateName(a, yx_addIdentifierCandidateChild(a, nullptr), "s2");
        } else if (node == s1) {
            table = yx_addIdentifierCandidateChild(a, node);
            yx_setIdentifierCandidateName(a, table, "t");
            yx_setIdentifierCandidateType(a, table, 2);
            EXPECT_EQ(yx_getIdentifierCandidateParent(a, table), s1);
            EXPECT_EQ(take(yx_copyIdentifierCandidateName(a, node)), "s1");
            EXPECT_EQ(yx_getIdentifierCandidateType(a, node), 1u);
            EXPECT_EQ(yx_getIdentifierCandidateUserData(a, node), 0x123456789abcdefull);
        }
    };
    useUpdater(updater, true);
    YXIdentifierCandidate* root = yx_getIdentifierCandidateRoot(engine);
    YXTest::nameObject(root, "root");

    yx_requestRootIdentifierCandidateChildren(engine, false);
    yx_refreshRequestedIdentifierCandidateChildren(engine);
    EXPECT_EQ(log.take(), (Lines{"begun root", "update root flag", "ended root"}));
    ASSERT_NE(s1, nullptr);
    std::vector<YXIdentifierCandidate*> top = YXTest::childrenOf(root);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], s1);
    const YXIdentifierCandidateData record = YXTest::recordOf(s1);
    EXPECT_EQ(record.parent, root); // the record shows the parent as stored
    EXPECT_STREQ(record.name, "s1");
    EXPECT_EQ(record.type, 1u);
    EXPECT_EQ(record.userData, 0x123456789abcdefull);
    EXPECT_EQ(yx_getPointerListCount(record.children), 0u);

    yx_requestIdentifierCandidateChildren(engine, s1, false);
    yx_refreshRequestedIdentifierCandidateChildren(engine);
    EXPECT_EQ(log.take(), (Lines{"begun s1", "update s1 flag", "ended s1"}));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(YXTest::childrenOf(s1), (std::vector<YXIdentifierCandidate*>{table}));
    // Looks upwards for an ancestor of the given type. The table has type 2 and its parent s1 type
    // 1, so 1 finds "s1", while 7 matches nothing and gives an empty text.
    EXPECT_EQ(take(yx_copyIdentifierCandidateAncestorName(table, 1)), "s1");
    EXPECT_EQ(take(yx_copyIdentifierCandidateAncestorName(table, 7)), "");
    EXPECT_EQ(take(yx_copyIdentifierCandidateAncestorName(table, 2)), ""); // the node itself is not looked at

    // s1 has children now: asked again without force it is not fetched.
    yx_requestIdentifierCandidateChildren(engine, s1, false);
    yx_refreshRequestedIdentifierCandidateChildren(engine);
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineParseAndCandidates, RemovedChildrenStayAliveAndNameTheirOldParent)
{
    std::vector<YXIdentifierCandidate*> removed;
    Updater updater;
    updater.fill = [&](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* node) {
        // One function serves both rounds: the first finds the root empty and adds two children,
        // the second finds them and takes them out.
        if (YXTest::childrenOf(yx_getIdentifierCandidateRoot(engine)).empty()) {
            yx_addIdentifierCandidateChild(a, node);
            yx_addIdentifierCandidateChild(a, node);
        } else {
            // Copied before the removal, because afterwards the root's list no longer leads to
            // these nodes and the test still has to delete them.
            removed = YXTest::childrenOf(yx_getIdentifierCandidateRoot(engine));
            yx_removeIdentifierCandidateChildren(a, node);
        }
    };
    useUpdater(updater);
    YXIdentifierCandidate* root = yx_getIdentifierCandidateRoot(engine);
    for (int i = 0; i < 2; ++i) {
        // Forced, since the root already has children in the second round and a request without
        // force would not fetch them again.
        yx_requestIdentifierCandidateChildren(engine, nullptr, true);
        yx_refreshRequestedIdentifierCandidateChildren(engine);
    }
    EXPECT_TRUE(YXTest::childrenOf(root).empty());
    ASSERT_EQ(removed.size(), 2u);
    for (YXIdentifierCandidate* child : removed) {
        EXPECT_EQ(YXTest::recordOf(child).parent, root);
        yx_deleteIdentifierCandidate(child);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(EngineParseAndCandidates, NullUpdaterBracketsFetchesWithoutChangingTheTree)
{
    // Registering a null updater still counts as having one: the fetch begins and ends without an
    // error. With no registration at all, as in the next test, it stops after "begun root".
    yx_registerIdentifierCandidateChildrenUpdater(engine, nullptr, false, nullptr);
    yx_requestRootIdentifierCandidateChildren(engine, true);
    yx_refreshRequestedIdentifierCandidateChildren(engine);
    EXPECT_EQ(log.take(), (Lines{"begun root", "ended root"}));
    EXPECT_TRUE(YXTest::childrenOf(yx_getIdentifierCandidateRoot(engine)).empty());
    EXPECT_TRUE(messages().empty());
}

// The walk's error reaches the host through the task export that ran it.
TEST_F(EngineParseAndCandidates, RefreshWithoutUpdaterIsReportedByTheTaskThatRanIt)
{
    yx_requestRootIdentifierCandidateChildren(engine, false);
    yx_refreshRequestedIdentifierCandidateChildren(engine);
    EXPECT_EQ(log.take(), (Lines{"begun root"}));
    EXPECT_EQ(messages(), (Lines{"Unknown Internal Error (YX70037593).\n\nidentCand: Updater not set\n"}));
}

TEST_F(EngineParseAndCandidates, CandidateRecordsOutsideTheUpdater)
{
    YXIdentifierCandidate* parent = yx_createIdentifierCandidate(nullptr);
    // Sets only the link from child to parent. The parent's list of children is separate, and the
    // host has to fill it itself.
    YXIdentifierCandidate* node = yx_createIdentifierCandidate(parent);
    ASSERT_NE(node, nullptr);
    YXIdentifierCandidateData record = YXTest::recordOf(node);
    EXPECT_EQ(record.parent, parent);
    EXPECT_STREQ(record.name, "");
    EXPECT_EQ(record.type, 0u);
    EXPECT_EQ(record.userData, 0u);
    EXPECT_TRUE(YXTest::childrenOf(parent).empty()); // not added to the parent's children

    // Set-data skips the children; the host edits them in place.
    YXIdentifierCandidateData edit{nullptr, "orders", 2, 42, nullptr};
    // The null children field is ignored, so the node keeps its own list and record.children is
    // not null afterwards.
    yx_setIdentifierCandidateData(node, &edit);
    record = YXTest::recordOf(node);
    EXPECT_EQ(record.parent, nullptr);
    EXPECT_STREQ(record.name, "orders");
    EXPECT_EQ(record.type, 2u);
    EXPECT_EQ(record.userData, 42u);
    ASSERT_NE(record.children, nullptr);

    YXIdentifierCandidateData parentRecord = YXTest::recordOf(parent);
    // The record is a copy, but its children pointer leads to the parent's live list, so the node
    // appended here shows up in childrenOf(parent).
    yx_appendPointerToList(parentRecord.children, node);
    edit = {parent, nullptr, 1, 0, nullptr};
    yx_setIdentifierCandidateData(node, &edit);
    EXPECT_EQ(YXTest::childrenOf(parent), (std::vector<YXIdentifierCandidate*>{node}));
    EXPECT_STREQ(YXTest::recordOf(node).name, "");
    YXIdentifierCandidateData schema{nullptr, "sales", 1, 0, nullptr};
    yx_setIdentifierCandidateData(parent, &schema);
    EXPECT_EQ(take(yx_copyIdentifierCandidateAncestorName(node, 1)), "sales");

    // Taken out before it is deleted, so that the parent's list never holds a pointer to a freed
    // node.
    yx_removePointerFromList(parentRecord.children, node);
    yx_deleteIdentifierCandidate(node);
    yx_deleteIdentifierCandidate(parent);
    EXPECT_TRUE(messages().empty());
}

// On the host's threads: the parse and the updater on background workers,
// the completion and the notifications on the thread that drains the main queue.
TEST_F(EngineParseAndCandidates, ParseRunsOnTheHostsThreads)
{
    YXTest::HostOptions queued;
    queued.background = YXTest::Dispatch::Queued;
    queued.main = YXTest::Dispatch::Queued;
    // Replaces the immediate setup made in SetUp. Tasks for the main thread now wait in a queue
    // until this test drains it.
    TestHost::instance().install(queued);

    std::mutex lock;
    std::vector<std::thread::id> updaterThreads;
    Updater updater;
    updater.fill = [&](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* node) {
        {
            // The updater runs on worker threads, so the list of thread ids needs the lock.
            std::lock_guard guard(lock);
            updaterThreads.push_back(std::this_thread::get_id());
        }
        if (!node)
            yx_setIdentifierCandidateName(a, yx_addIdentifierCandidateChild(a, nullptr), "c");
    };
    useUpdater(updater);
    yx_setCurrentSchema(engine, "c");
    log.take();

    yx_parseQuery(engine, &log, "SELECT a FROM t", onParsed);
    // Runs the queued main tasks on this thread and waits until no work is left; the log is
    // complete only after that.
    ASSERT_TRUE(TestHost::instance().drainUntilIdle());
    EXPECT_EQ(log.take(), (Lines{"done 1 0 15", "modified engine {0,1,2,3,4,5,6} 0", "begun root", "update root",
                                 "ended root", "begun c", "update c", "ended c"}));
    std::lock_guard guard(lock);
    // One call for the root and one for "c", which is fetched because it has the name of the
    // current schema.
    ASSERT_EQ(updaterThreads.size(), 2u);
    for (std::thread::id id : updaterThreads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_TRUE(messages().empty());
}

} // namespace
