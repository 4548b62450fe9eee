// The forwarders that registration installs, the task block, the localisable
// texts and the system's own error texts, on the model module itself: the
// library's own users of the slots (parser, engine, diagram) are not there yet.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/host_service_hooks.h"
#include "model/localized_texts.h"
#include "model/system_errors.h"

using YX::YXHostServiceHooks;
using YX::YXLocalizedTexts;

namespace {

// What the C callbacks below saw.
struct Seen {
    // Task blocks as the callbacks received them. They are merely stored; a test runs one by
    // passing it to runTaskBlock.
    std::vector<void*> background, main;
    std::vector<std::string> quoted, messages;
    std::vector<void*> reserved;
    // What onQuote hands back; null stands for a host that gives no answer.
    const char* quoteAnswer = nullptr;
    bool dark = false;
};
// A global, because these C callbacks get no context argument through which a test could pass its
// own record.
Seen seen;

void onBackground(void* task) { seen.background.push_back(task); }
void onMain(void* task) { seen.main.push_back(task); }
// Logs the arguments as "name/type/version" and answers through the last parameter, as its return
// type is void.
void onQuote(const char* name, int32_t type, int32_t version, const char** quoted)
{
    seen.quoted.push_back(std::string(name) + "/" + std::to_string(type) + "/" + std::to_string(version));
    *quoted = seen.quoteAnswer;
}
bool onDark() { return seen.dark; }
// Keeps the first argument too, so that a test can check that it was null.
void onMessage(void* reserved, const char* message)
{
    seen.reserved.push_back(reserved);
    seen.messages.push_back(message);
}

class HostServiceHooks : public ::testing::Test {
protected:
    // Clears the record of the callbacks. The registered services are process-wide and are not
    // reset here.
    void SetUp() override { seen = Seen(); }
    void registerAll()
    {
        // The last two of the seven services play no part in these tests and stay null.
        YXHostServiceHooks::registerHostServices(&onBackground, &onMain, &onQuote, &onDark, &onMessage, nullptr, nullptr);
    }
    void registerNone() { YXHostServiceHooks::registerHostServices(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }
};

TEST_F(HostServiceHooks, ForwardersReachTheRegisteredCallbacks)
{
    registerAll();
    int runs = 0;
    YXHostServiceHooks::dispatchBackground.load()([&] { ++runs; });
    // The two tasks add 1 and 10, so a sum of 11 shows that each ran exactly once; a task run
    // twice would give 12 or 21.
    YXHostServiceHooks::dispatchMain.load()([&] { runs += 10; });
    ASSERT_EQ(seen.background.size(), 1u);
    ASSERT_EQ(seen.main.size(), 1u);
    EXPECT_EQ(runs, 0); // only when the host passes the block back
    // Run in the opposite order to their dispatch, as the blocks do not depend on each other.
    YXHostServiceHooks::runTaskBlock(seen.main[0]);
    YXHostServiceHooks::runTaskBlock(seen.background[0]);
    EXPECT_EQ(runs, 11);

    seen.quoteAnswer = "\"Order Lines\"";
    EXPECT_EQ(YXHostServiceHooks::quoteIdentifier.load()("Order Lines", 3, 150000), "\"Order Lines\"");
    EXPECT_EQ(seen.quoted, std::vector<std::string>{"Order Lines/3/150000"});
    seen.quoteAnswer = nullptr; // a null answer is the empty name
    EXPECT_EQ(YXHostServiceHooks::quoteIdentifier.load()("x", 1, 0), "");

    seen.dark = true;
    EXPECT_TRUE(YXHostServiceHooks::isDarkAppearance.load()());
    YXHostServiceHooks::showMessage.load()("hello");
    EXPECT_EQ(seen.messages, std::vector<std::string>{"hello"});
    EXPECT_EQ(seen.reserved, std::vector<void*>{nullptr});
}

TEST_F(HostServiceHooks, NullCallbacksDropQuoteEmptyAndStayLight)
{
    // Real callbacks come first, so that the empty records below show them replaced and not just
    // never set.
    registerAll();
    registerNone(); // replaces all seven; the slots stay on the forwarders
    EXPECT_EQ(YXHostServiceHooks::dispatchMain.load(), &YXHostServiceHooks::hostDispatchMain);
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    // The task holds its own copy of alive. Once the local one is reset, watch can expire only if
    // both dropped tasks were destroyed.
    YXHostServiceHooks::dispatchBackground.load()([alive] { ++*alive; });
    YXHostServiceHooks::dispatchMain.load()([alive] { ++*alive; });
    alive.reset();
    EXPECT_TRUE(watch.expired()); // dropped: destroyed, never run, no block left behind
    EXPECT_TRUE(seen.background.empty());
    EXPECT_TRUE(seen.main.empty());
    EXPECT_EQ(YXHostServiceHooks::quoteIdentifier.load()("Order Lines", 1, 0), "");
    EXPECT_FALSE(YXHostServiceHooks::isDarkAppearance.load()());
    YXHostServiceHooks::showMessage.load()("dropped");
    EXPECT_TRUE(seen.messages.empty());
}

TEST_F(HostServiceHooks, AnEmptyTaskIsNotHandedOver)
{
    registerAll();
    YXHostServiceHooks::dispatchMain.load()(YX::YXTask());
    EXPECT_TRUE(seen.main.empty());
}

TEST_F(HostServiceHooks, TaskBlockIsReleasedWhenItsTaskThrows)
{
    registerAll();
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    YXHostServiceHooks::dispatchMain.load()([alive] { throw std::runtime_error("boom"); });
    alive.reset();
    ASSERT_EQ(seen.main.size(), 1u);
    // The stored block still owns the task and its copy, so nothing is released before the host
    // passes the block back.
    EXPECT_FALSE(watch.expired());
    // The exception travels through runTaskBlock to the caller, and the block is released on the
    // way out.
    EXPECT_THROW(YXHostServiceHooks::runTaskBlock(seen.main[0]), std::runtime_error);
    EXPECT_TRUE(watch.expired());
}

TEST(LocalizedTexts, KeysAreExact)
{
    using K = YXLocalizedTexts::Key;
    struct Case {
        const char* key;
        K slot;
    };
    // Pairs the key text a host sends with the slot it has to change.
    const Case cases[] = {
        {"MsgYXUnsupportSyntax", K::MsgYXUnsupportSyntax},
        {"MsgYXUnsupportMultiStatement", K::MsgYXUnsupportMultiStatement},
        {"MsgYXUnsupportStatementType", K::MsgYXUnsupportStatementType},
        {"Subquery", K::Subquery},
        {"Expression", K::Expression},
        {"MainQuery", K::MainQuery},
    };
    for (const auto& c : cases) {
        std::string key = c.key;
        // Read, not assumed, because an earlier test may have changed the text: the threaded test
        // on these settings leaves Subquery at "Sub 199".
        std::string before = YXLocalizedTexts::text(c.slot);
        // Near misses: a space after or before, the first letter missing, and the first letter in
        // the other case. Flipping bit 0x20 turns 'M' into 'm', so "MainQuery" becomes
        // "mainQuery". Each has to be refused and leave the slot alone.
        for (std::string near : {key + " ", " " + key, key.substr(1), std::string(1, char(key[0] ^ 0x20)) + key.substr(1)})
            EXPECT_FALSE(YXLocalizedTexts::set(near, "wrong")) << near;
        EXPECT_EQ(YXLocalizedTexts::text(c.slot), before) << key;
        EXPECT_TRUE(YXLocalizedTexts::set(key, "local " + key));
        EXPECT_EQ(YXLocalizedTexts::text(c.slot), "local " + key);
    }
    EXPECT_TRUE(YXLocalizedTexts::set("MainQuery", "")); // an empty text replaces too
    EXPECT_EQ(YXLocalizedTexts::text(K::MainQuery), "");
    // Changing MainQuery last did not touch its neighbour, which still holds the text from the
    // loop.
    EXPECT_EQ(YXLocalizedTexts::text(K::Subquery), "local Subquery");
}

// Settings written on one thread while background threads read them: the
// storage is published safely (the thread sanitizer build runs this).
TEST_F(HostServiceHooks, SettingsReadFromOtherThreadsWhileSet)
{
    using K = YXLocalizedTexts::Key;
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                std::string t = YXLocalizedTexts::text(K::Subquery);
                // A whole text is the default or one written below; a mix of two would fail.
                // GoogleTest groups tests by suite, so by default this one runs before
                // LocalizedTexts puts "local Subquery" into the same slot.
                EXPECT_TRUE(t == "Subquery" || t.rfind("Sub ", 0) == 0) << t;
                (void)YX::YXDoubleClickInterval::get();
                (void)YXHostServiceHooks::isDarkAppearance.load()();
                (void)YXHostServiceHooks::quoteIdentifier.load()("n", 1, 0);
            }
        });
    for (int i = 0; i < 200; ++i) {
        YXLocalizedTexts::set("Subquery", "Sub " + std::to_string(i));
        YX::YXDoubleClickInterval::set(i);
        YXHostServiceHooks::registerHostServices(nullptr, nullptr, nullptr, &onDark, nullptr, nullptr, nullptr);
    }
    // Has to come before the joins, or the readers would loop for ever.
    stop = true;
    for (auto& r : readers)
        r.join();
    // The loop ends with i = 199, and with the readers gone the last text written has to stand.
    EXPECT_EQ(YXLocalizedTexts::text(K::Subquery), "Sub 199");
}

TEST(DoubleClickInterval, StoredUnchanged)
{
    // Negative values are neither refused nor clamped.
    YX::YXDoubleClickInterval::set(-7);
    EXPECT_EQ(YX::YXDoubleClickInterval::get(), -7);
}

TEST(SystemErrors, TheSystemsOwnTexts)
{
    // Two elements make 1 the last valid index and 2 the first that throws.
    std::vector<int> v{1, 2};
    EXPECT_EQ(YX::checkedAt(v, 1), 2);
    // checkedAt returns a reference into the vector, so an element can be written through it.
    YX::checkedAt(v, 0) = 5;
    EXPECT_EQ(v[0], 5);
    try {
        YX::checkedAt(v, 2);
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        FAIL();
    } catch (const std::out_of_range& e) {
        // Compared exactly, because the texts of the C++ library's own at() differ from one
        // implementation to the next.
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }
    std::map<int, std::string> m{{1, "a"}};
    EXPECT_EQ(YX::checkedFind(m, 1), "a");
    try {
        // Key 2 is absent, and the lookup has to throw instead of inserting an empty entry as
        // operator[] would.
        YX::checkedFind(m, 2);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

} // namespace
