// The test host's dispatchers: what later tests rely on to run the
// library's tasks deterministically.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host/library_task_block.h"
#include "host/test_host.h"

using YXTest::Dispatch;
using YXTest::HostOptions;
using YXTest::HostService;
using YXTest::TestHost;

namespace {

// Sets only the two dispatch modes; the other options keep their defaults, with two worker threads
// and all callbacks registered.
HostOptions dispatching(Dispatch background, Dispatch main)
{
    HostOptions o;
    o.background = background;
    o.main = main;
    return o;
}

TEST(TestHost, InlineDispatchRunsAtOnce)
{
    TestHost& host = TestHost::instance();
    host.install();
    int runs = 0;
    // The task runs before the callback returns, so the count reaches 2 below without a drain.
    TestHost::onDispatchMain(YXTest::libraryTaskBlock([&] { ++runs; }));
    TestHost::onDispatchBackground(YXTest::libraryTaskBlock([&] { ++runs; }));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(host.pendingTasks(), 0u);
    auto calls = host.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].service, HostService::DispatchMain);
    EXPECT_EQ(calls[1].service, HostService::DispatchBackground);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
}

TEST(TestHost, MainQueueRunsInOrderOnTheDrainingThread)
{
    TestHost& host = TestHost::instance();
    host.install(dispatching(Dispatch::Inline, Dispatch::Queued));
    std::vector<int> order;
    // i is captured by value because the tasks run only after the loop has ended.
    for (int i = 0; i < 3; ++i)
        TestHost::onDispatchMain(YXTest::libraryTaskBlock([&order, i] {
            order.push_back(i);
            if (i == 0) // work queued meanwhile runs in the same drain
                TestHost::onDispatchMain(YXTest::libraryTaskBlock([&order] { order.push_back(9); }));
        }));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(host.pendingTasks(), 3u);
    // Task 0 appends its extra task while 1 and 2 are still waiting, so 9 runs last and the drain
    // counts 4 tasks, not 3.
    EXPECT_EQ(host.drainMain(), 4u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

TEST(TestHost, BackgroundWorkersHandBackToTheMainQueue)
{
    TestHost& host = TestHost::instance();
    HostOptions options = dispatching(Dispatch::Queued, Dispatch::Queued);
    options.backgroundThreads = 3;
    host.install(options);
    // Guards the two containers below, since up to three workers insert their thread ids at the
    // same time.
    std::mutex lock;
    std::set<std::thread::id> backgroundThreads;
    std::vector<std::thread::id> mainThreads;
    const int tasks = 30;
    for (int i = 0; i < tasks; ++i)
        TestHost::onDispatchBackground(YXTest::libraryTaskBlock([&] {
            {
                std::lock_guard guard(lock);
                backgroundThreads.insert(std::this_thread::get_id());
            }
            TestHost::onDispatchMain(YXTest::libraryTaskBlock([&] {
                std::lock_guard guard(lock);
                mainThreads.push_back(std::this_thread::get_id());
            }));
        }));
    // Returns true only once the 30 background tasks and the 30 main tasks they dispatch have run,
    // so the containers can be read without the lock from here on.
    ASSERT_TRUE(host.drainUntilIdle());
    EXPECT_EQ(host.pendingTasks(), 0u);
    // How many workers took part is left open, as scheduling decides that; what matters is that
    // this thread ran no background task.
    EXPECT_FALSE(backgroundThreads.count(std::this_thread::get_id()));
    ASSERT_EQ(mainThreads.size(), size_t(tasks));
    for (auto id : mainThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(host.calls(HostService::DispatchBackground).size(), size_t(tasks));
}

TEST(TestHost, ManualBackgroundRunsOnlyWhenDrained)
{
    TestHost& host = TestHost::instance();
    host.install(dispatching(Dispatch::Manual, Dispatch::Inline));
    std::atomic<int> runs{0};
    TestHost::onDispatchBackground(YXTest::libraryTaskBlock([&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(host.drainBackground(), 1u);
    EXPECT_EQ(runs, 1);
    TestHost::onDispatchBackground(YXTest::libraryTaskBlock([&] { ++runs; }));
    // With a Manual background, drainUntilIdle() empties that queue itself, so the count goes from
    // 1 to 2 without a worker.
    EXPECT_TRUE(host.drainUntilIdle());
    EXPECT_EQ(runs, 2);
}

TEST(TestHost, InstallRunsAwayWhatAnEarlierTestLeftQueued)
{
    TestHost& host = TestHost::instance();
    host.install(dispatching(Dispatch::Manual, Dispatch::Queued));
    int runs = 0;
    TestHost::onDispatchBackground(YXTest::libraryTaskBlock([&] { ++runs; }));
    TestHost::onDispatchMain(YXTest::libraryTaskBlock([&] { ++runs; }));
    // Runs both leftovers before clearing the records, which is why runs is 2 while the list of
    // calls is empty.
    host.install();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(host.pendingTasks(), 0u);
    EXPECT_TRUE(host.calls().empty());
}

TEST(TestHost, QuoterAnswersAndKeepsItsTexts)
{
    TestHost& host = TestHost::instance();
    host.install();
    const char* quoted = nullptr;
    TestHost::onQuoteIdentifier("a b", 1, 0, &quoted);
    EXPECT_STREQ(quoted, "a b");
    host.setQuoter([](const std::string& name, int32_t, int32_t) -> std::optional<std::string> {
        if (name.empty())
            return std::nullopt;
        return "`" + name + "`";
    });
    TestHost::onQuoteIdentifier("x", 1, 0, &quoted);
    const char* first = quoted;
    TestHost::onQuoteIdentifier("y", 1, 0, &quoted);
    // Read after a second answer was stored: each answer has its own string, so the older pointer
    // still shows the first name.
    EXPECT_STREQ(first, "`x`");
    EXPECT_STREQ(quoted, "`y`");
    TestHost::onQuoteIdentifier("", 1, 0, &quoted);
    // The quoter's nullopt overwrites the pointer left over from the previous call.
    EXPECT_EQ(quoted, nullptr);
    // The calls were for "a b", "x", "y" and the empty name. The last counts too, because a call
    // is recorded before its answer is worked out.
    EXPECT_EQ(host.calls(HostService::QuoteIdentifier).size(), 4u);
}

} // namespace
