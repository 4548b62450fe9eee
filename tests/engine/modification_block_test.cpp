// Modification blocks: the lock, the element class check and the
// element-modified notification that follows a change.

#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/engine_top_layer_modifier.h"
#include "model/components.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;

// Engine with a database server set and an empty log. A test runs a block on one element of a
// layer and then reads the log. A block that returns true leads to one element-modified
// notification, posted through the main dispatcher after the model lock is released; one that
// returns false or throws leads to none. The address of sender serves as a mark that can be
// recognised in the note.
class ModificationBlock : public testing::Test {
protected:
    void SetUp() override { engine->setDatabaseServer(2, 15); engine.log().clear(); }
    TestEngine engine;
    int sender = 0;
};

// The pushed layer makes 1 the top layer, so the note's layer 0 must come from the block's
// argument and not from whichever layer is on top.
TEST_F(ModificationBlock, AChangeNotifiesOnceWithTheBlocksKindAndLayer)
{
    engine->pushLayerTopLevelQueryComponent(new Component::SQL::SQLSelectStmtComponent, "sub");
    engine.log().clear();
    ELEMSQLLimitExpr* seen = nullptr;
    engine->modifyIn<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, 0, [&](ELEMSQLLimitExpr* limit) {
        seen = limit;
        limit->rowCount = 10;
        return true;
    }, &sender);
    // The block gets the model's own element and not a copy, so its edits take effect directly.
    EXPECT_EQ(seen, engine->topLevelQueryComponentElement(TopLevelQueryComponentElementLimit, 0));
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].handler, Handler::ElementModified);
    EXPECT_EQ(notes[0].elements, (std::set<int32_t>{TopLevelQueryComponentElementLimit}));
    EXPECT_EQ(notes[0].value, 0) << "the block's layer";
    EXPECT_EQ(notes[0].pointer, &sender);
}

// The block's return value decides about the notification, not the fact that it ran. Asking for
// the abstract class also passes the class check for the where element.
TEST_F(ModificationBlock, NoChangeNoNotification)
{
    bool ran = false;
    engine->modifyInTopLayer<ELEMAbstractTopLevelQueryExpr>(TopLevelQueryComponentElementWhere,
                                                            [&](ELEMAbstractTopLevelQueryExpr*) {
                                                                ran = true;
                                                                return false;
                                                            },
                                                            &sender);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(engine.log().notes().empty());
}

// An empty function is refused with an exception, unlike a mismatch of the element class, which is
// merely reported on stderr.
TEST_F(ModificationBlock, EmptyBlockIsAnError)
{
    try {
        engine->modifyInTopLayer<ELEMSQLSourceExpr>(TopLevelQueryComponentElementSource, {}, &sender);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No modification block");
    }
    EXPECT_TRUE(engine.log().notes().empty());
}

// The order-by element exists but is no ELEMSQLConditionExpr, and a layer pushed with a null
// component has no element to offer. Both end the same way: a line on stderr, no exception, no
// call of the block and no notification.
TEST_F(ModificationBlock, WrongElementClassOrNoStatementRunsNoBlock)
{
    struct Case {
        TopLevelQueryComponentElementEnum kind;
        bool withStatement;
    };
    // The order of the cases matters, as the null layer pushed for the second one stays on top and
    // would leave the first without a statement.
    for (Case c : {Case{TopLevelQueryComponentElementOrderBy, true}, Case{TopLevelQueryComponentElementWhere, false}}) {
        if (!c.withStatement)
            engine->pushLayerTopLevelQueryComponent(nullptr, "no statement");
        engine.log().clear();
        bool ran = false;
        testing::internal::CaptureStderr();
        // The assignment is also the return value, so a block run by mistake would report a change
        // and show up in the log as well.
        engine->modifyInTopLayer<ELEMSQLConditionExpr>(c.kind, [&](ELEMSQLConditionExpr*) { return ran = true; },
                                                       &sender);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ran);
        // Searching backwards from position 0 can only match at the start, so this checks the
        // prefix and leaves the rest of the line open.
        EXPECT_EQ(err.rfind("Inconsistent component requested: ", 0), 0u) << err;
        EXPECT_EQ(err.back(), '\n');
        EXPECT_TRUE(engine.log().notes().empty());
    }
}

// The host's exception passes through to the caller unchanged, and the lock must be given up on
// the way out. No change was reported, so nothing is posted.
TEST_F(ModificationBlock, ErrorInABlockReleasesTheLockAndPostsNothing)
{
    EXPECT_THROW(engine->modifyInTopLayer<ELEMSQLColumnExpr>(TopLevelQueryComponentElementGroupBy,
                                                             [](ELEMSQLColumnExpr*) -> bool {
                                                                 throw std::runtime_error("host failed");
                                                             },
                                                             &sender),
                 std::runtime_error);
    bool free = false;
    // Needs another thread: blocks may nest on one thread, so a try from this one would succeed
    // even with the lock still held.
    std::thread([&] {
        if (engine->modelLock().try_lock()) {
            free = true;
            engine->modelLock().unlock();
        }
    }).join();
    EXPECT_TRUE(free);
    EXPECT_TRUE(engine.log().notes().empty());
}

// A kind without an element fails in the lookup, before the class check, and so raises an
// exception where a wrong class would print a line.
TEST_F(ModificationBlock, UnknownKindRaisesTheElementError)
{
    bool ran = false;
    try {
        engine->modifyInTopLayer<ELEMAbstractTopLevelQueryExpr>(static_cast<TopLevelQueryComponentElementEnum>(7),
                                                                [&](ELEMAbstractTopLevelQueryExpr*) { return ran = true; },
                                                                &sender);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unexpected TopLevelQueryComponentElement");
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(engine.log().notes().empty());
}

// A block may start another one on the same thread, which takes the model lock a second time. The
// inner block ends first, so its having notification is logged before the one for the select
// columns, although the outer block began earlier.
TEST_F(ModificationBlock, BlocksNestOnTheSameThread)
{
    engine->modifyInTopLayer<ELEMSQLSelectColumnExpr>(TopLevelQueryComponentElementSelectColumns,
                                                      [&](ELEMSQLSelectColumnExpr*) {
                                                          engine->modifyInTopLayer<ELEMSQLConditionExpr>(
                                                              TopLevelQueryComponentElementHaving,
                                                              [](ELEMSQLConditionExpr*) { return true; }, nullptr);
                                                          return true;
                                                      },
                                                      &sender);
    auto notes = engine.log().notes(Handler::ElementModified);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].elements, (std::set<int32_t>{TopLevelQueryComponentElementHaving}));
    EXPECT_EQ(notes[1].elements, (std::set<int32_t>{TopLevelQueryComponentElementSelectColumns}));
}

// The manual main queue separates the change from its notification: the log stays empty until the
// queue is run.
TEST_F(ModificationBlock, NotificationGoesThroughTheMainDispatcherAfterTheLock)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Inline);
    engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, [](ELEMSQLLimitExpr*) { return true; },
                                               &sender);
    EXPECT_TRUE(engine.log().notes().empty());
    // Starts as true, so the last check also fails if the handler was not called at all.
    bool lockedDuringDelivery = true;
    engine.log().onNote = [&](const Note&) {
        // The lock is probed from a second thread, since the delivering thread could take it again
        // even if it held it.
        std::thread([&] {
            lockedDuringDelivery = !engine->modelLock().try_lock();
            if (!lockedDuringDelivery)
                engine->modelLock().unlock();
        }).join();
    };
    EXPECT_EQ(host.runMain(), 1u);
    EXPECT_EQ(engine.log().count(Handler::ElementModified), 1u);
    EXPECT_FALSE(lockedDuringDelivery);
}

// The change was made and its task still runs, but the engine is looked up at delivery time, and
// without it there is nothing to post to.
TEST_F(ModificationBlock, QueuedNotificationOfADeletedEngineIsNotPosted)
{
    DispatchHost host(Dispatch::Manual, Dispatch::Inline);
    engine->modifyInTopLayer<ELEMSQLLimitExpr>(TopLevelQueryComponentElementLimit, [](ELEMSQLLimitExpr*) { return true; },
                                               &sender);
    engine.destroy();
    EXPECT_EQ(host.runMain(), 1u);
    EXPECT_TRUE(engine.log().notes().empty());
}

// The modifier takes no layer argument. With "sub" pushed the top layer is 1, and both the element
// handed to the block and the layer in the note have to match it.
TEST_F(ModificationBlock, ListLayoutEditsRunAsTopLayerBlocks)
{
    engine->pushLayerTopLevelQueryComponent(new Component::SQL::SQLSelectStmtComponent, "sub");
    engine.log().clear();
    YXEngineTopLayerModifier modifier(engine.get());
    // The call goes through the base class, so it takes the untemplated route that works with the
    // abstract element class.
    YXTopLayerModifier& layouts = modifier;
    ELEMAbstractTopLevelQueryExpr* seen = nullptr;
    layouts.modifyElementInTopLayer(TopLevelQueryComponentElementWhere, [&](ELEMAbstractTopLevelQueryExpr* element) {
        seen = element;
        return true;
    }, &sender);
    EXPECT_EQ(seen, engine->topLevelQueryComponentElement(TopLevelQueryComponentElementWhere, 1));
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].value, 1) << "the top layer";
    EXPECT_EQ(notes[0].elements, (std::set<int32_t>{TopLevelQueryComponentElementWhere}));
}

} // namespace
