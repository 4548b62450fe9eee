// YXEngine_WIN's routing of notifications to the host's handlers.

#include <exception>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/notifications.h"
#include "support/test_engine.h"

namespace {

using namespace YXTest;
using namespace YX;

// The handlers run inside postNotification, so the log can be read straight after the posts and
// its notes stand in posting order.
TEST(NotifyHost, PostedComponentNotificationsReachTheirHandlers)
{
    TestEngine engine;
    int component = 0, sender = 0;
    YXUserInfo updated{{"sender", YXVariant::fromPointer(&sender)}, {"component", YXVariant::fromPointer(&component)}};
    engine->postNotification(ComponentIdentifierUpdatedNotification, &updated);
    // The copy keeps both pointers, so the two focus posts differ from each other only in
    // "focused": 1 arrives as true and is logged as 1, 0 as false and is logged as 0.
    YXUserInfo focus = updated;
    focus["focused"] = YXVariant::fromInteger(1);
    engine->postNotification(ComponentFocusChangedNotification, &focus);
    focus["focused"] = YXVariant::fromInteger(0);
    engine->postNotification(ComponentFocusChangedNotification, &focus);

    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].handler, Handler::ComponentIdentifierUpdated);
    EXPECT_EQ(notes[0].pointer, &component);
    EXPECT_EQ(notes[1].handler, Handler::ComponentFocusChanged);
    EXPECT_EQ(notes[1].value, 1);
    EXPECT_EQ(notes[2].value, 0);
}

TEST(NotifyHost, UnsetHandlerIsNotCalledAndReadsNothing)
{
    TestEngine engine;
    YXEngineNotificationHandlers none;
    // Replaces the log's table, which the TestEngine constructor installed. The null info in the
    // next two posts shows that no entry is looked up for an unset handler: a lookup would end in
    // out_of_range, as it does for the server change below.
    engine->setNotificationHandlers(none);
    engine->postNotification(ComponentIdentifierUpdatedNotification, nullptr);
    engine->postNotification(TopLevelQueryComponentElementModifiedNotification, nullptr);
    EXPECT_TRUE(engine.log().notes().empty());
    // The server-changed entry is read even without a handler.
    EXPECT_THROW(engine->postNotification(DatabaseServerChangedNotification, nullptr), std::out_of_range);
}

TEST(NotifyHost, MissingKeyAndUnknownName)
{
    TestEngine engine;
    // The size promises two elements but only "elements[0]" is there, so building the set fails on
    // "elements[1]". Sender and layer are present to make that the one missing key.
    YXUserInfo partial{{"sender", YXVariant::fromPointer(nullptr)}, {"layer", YXVariant::fromInteger(0)},
                       {"elements.size", YXVariant::fromInteger(2)}, {"elements[0]", YXVariant::fromInteger(3)}};
    try {
        engine->postNotification(TopLevelQueryComponentElementModifiedNotification, &partial);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    // The error comes before the handler is called, so a half-read element list never reaches the
    // host.
    EXPECT_TRUE(engine.log().notes().empty());
    // logic_error and runtime_error are siblings under std::exception. Catching both first leaves
    // the last clause only errors that are neither, so an out_of_range would fail here too.
    try {
        engine->postNotification("SomethingElseNotification", nullptr);
        FAIL() << "no error";
    } catch (const std::logic_error&) {
        FAIL() << "a general error, not a logic error";
    } catch (const std::runtime_error&) {
        FAIL() << "a general error, not a runtime error";
    } catch (const std::exception&) {
    }
}

TEST(NotifyHost, ElementModifiedGivesANewSetOfTheListedKinds)
{
    TestEngine engine;
    int sender = 0;
    // Size 2 limits the reading to indices 0 and 1, giving kinds 6 and 1; the 4 at index 2 must be
    // ignored. The set sorts them to {1, 6}.
    YXUserInfo info{{"sender", YXVariant::fromPointer(&sender)}, {"layer", YXVariant::fromInteger(3)},
                    {"elements.size", YXVariant::fromInteger(2)}, {"elements[0]", YXVariant::fromInteger(6)},
                    {"elements[1]", YXVariant::fromInteger(1)},   {"elements[2]", YXVariant::fromInteger(4)}};
    engine->postNotification(TopLevelQueryComponentElementModifiedNotification, &info);
    // A negative size counts as no elements: the handler is still called, with an empty set. The
    // log's handler deletes every set it gets, so this second post also needs a set of its own.
    info["elements.size"] = YXVariant::fromInteger(-1);
    engine->postNotification(TopLevelQueryComponentElementModifiedNotification, &info);
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].elements, (std::set<int32_t>{1, 6}));
    EXPECT_EQ(notes[0].value, 3);
    EXPECT_EQ(notes[0].pointer, &sender);
    EXPECT_TRUE(notes[1].elements.empty());
}

TEST(NotifyHost, HandlerMayReplaceTheTableDuringItsOwnCall)
{
    // The table is copied for each notification and not held across the
    // handler: replacing it from inside one neither deadlocks nor changes
    // the call under way; the next notification sees the new table.
    TestEngine engine;
    // onNote runs inside the elementModified handler, after the note is stored. The empty table it
    // installs has no handler, so the second post below leaves no note.
    engine.log().onNote = [&](const Note&) { engine->setNotificationHandlers({}); };
    YXUserInfo info{{"sender", YXVariant::fromPointer(nullptr)}, {"layer", YXVariant::fromInteger(0)},
                    {"elements.size", YXVariant::fromInteger(1)}, {"elements[0]", YXVariant::fromInteger(2)}};
    engine->postNotification(TopLevelQueryComponentElementModifiedNotification, &info);
    engine->postNotification(TopLevelQueryComponentElementModifiedNotification, &info);
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].elements, (std::set<int32_t>{2}));
}

TEST(NotifyHost, ParsingUnsupportedGoesToTheMessageDisplay)
{
    TestEngine engine;
    YXUserInfo info{{"message", YXVariant::fromText("Unsupported database type")}};
    // The handler table has no slot for this notification. Its "message" text goes through the
    // process-wide showMessage hook, which the engine's log has taken over.
    engine->postNotification(ParsingQueryUnsupportedNotification, &info);
    auto notes = engine.log().notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].handler, Handler::Message);
    EXPECT_EQ(notes[0].text, "Unsupported database type");
}

} // namespace
