// The registry under threads that number, check and release at once: every
// id handed out once, the recursive lock taken again from inside a check,
// and nothing left live.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "model/instance_registry.h"

namespace {

using YX::YXInstanceRegistry;

// Eight threads take 5000 ids each, 40000 recorded in all. The ids numbered inside the checks are
// released on the spot and not recorded, so the recorded ones may have gaps but no repeats.
TEST(InstanceRegistryThreads, ConcurrentNumberingHandsOutEveryIdOnce)
{
    constexpr int kThreads = 8, kIds = 5000;
    // Sized before the threads start and never resized; each thread appends only to its own inner
    // vector, so no lock is needed.
    std::vector<std::vector<int32_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kIds; ++i) {
                const int32_t id = YXInstanceRegistry::registerInstance();
                ids[t].push_back(id);
                if (i % 7 == 0) // a check that numbers and releases inside the lock
                    YXInstanceRegistry::checkInstanceExist(id, [&](bool live) {
                        EXPECT_TRUE(live);
                        YXInstanceRegistry::unregisterInstance(YXInstanceRegistry::registerInstance());
                    });
            }
            // Begins once this thread has finished numbering, while others may still be taking
            // ids.
            for (int32_t id : ids[t])
                YXInstanceRegistry::unregisterInstance(id);
        });
    for (std::thread& t : threads)
        t.join();
    std::vector<int32_t> all;
    for (const auto& v : ids)
        all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    // After sorting, an id handed out twice would sit next to its copy.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (int32_t id : all) {
        // Starts as true so that a callback that never ran also fails the assertion.
        bool live = true;
        YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
        ASSERT_FALSE(live) << id;
    }
}

// Ids released by other threads than the ones that numbered them, while the
// numbering goes on: blocks are emptied, freed and made again under threads
// that number into them.
TEST(InstanceRegistryThreads, IdsReleasedOnOtherThreads)
{
    constexpr int kMakers = 4, kTakers = 4, kIds = 20000;
    std::mutex mutex;
    // `handed` and `released` are both guarded by `mutex`.
    std::deque<int32_t> handed;
    std::vector<int32_t> released;
    std::atomic<int> makersLeft{kMakers};
    std::vector<std::thread> threads;
    for (int t = 0; t < kMakers; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kIds; ++i) {
                // Numbered before the queue's mutex is taken, so that the makers really meet in
                // the registry instead of queueing up in the test.
                const int32_t id = YXInstanceRegistry::registerInstance();
                std::lock_guard<std::mutex> lock(mutex);
                handed.push_back(id);
            }
            // Comes after the maker's last push: a taker that reads zero knows that no more ids
            // will be added.
            --makersLeft;
        });
    for (int t = 0; t < kTakers; ++t)
        threads.emplace_back([&] {
            for (;;) {
                // Stays -1 when the queue had nothing to take.
                int32_t id = -1;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    if (!handed.empty()) {
                        id = handed.front();
                        handed.pop_front();
                        released.push_back(id);
                    }
                }
                if (id < 0) {
                    // The counter is read first and the queue looked at again after it. A maker
                    // may have pushed its last id and finished between the empty look above and
                    // this read; leaving without the second look could strand that id.
                    if (makersLeft.load() == 0) {
                        std::lock_guard<std::mutex> lock(mutex);
                        if (handed.empty())
                            return;
                    }
                    std::this_thread::yield();
                    continue;
                }
                // Only this thread holds the id now, so it must still be live, whatever the others
                // release meanwhile.
                bool live = false;
                YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
                EXPECT_TRUE(live) << id;
                YXInstanceRegistry::unregisterInstance(id);
            }
        });
    for (std::thread& t : threads)
        t.join();
    // 4 makers times 20000 ids gives 80000, each popped once. It also makes sure that the
    // max_element below has a range that is not empty.
    ASSERT_EQ(released.size(), size_t(kMakers) * kIds);
    for (int32_t id : released) {
        bool live = true;
        YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
        ASSERT_FALSE(live) << id;
    }
    const int32_t next = YXInstanceRegistry::registerInstance();
    // Releasing everything does not wind the counter back.
    EXPECT_GT(next, *std::max_element(released.begin(), released.end()));
    YXInstanceRegistry::unregisterInstance(next);
}

} // namespace
