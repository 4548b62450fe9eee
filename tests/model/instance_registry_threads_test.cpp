// The registry under threads that number, check and release at once: every
// id handed out once, the recursive lock taken again from inside a check,
// and nothing left live.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "model/instance_registry.h"

namespace {

using YX::YXInstanceRegistry;

TEST(InstanceRegistryThreads, ConcurrentNumberingHandsOutEveryIdOnce)
{
    constexpr int kThreads = 8, kIds = 5000;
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
            for (int32_t id : ids[t])
                YXInstanceRegistry::unregisterInstance(id);
        });
    for (std::thread& t : threads)
        t.join();
    std::vector<int32_t> all;
    for (const auto& v : ids)
        all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (int32_t id : all) {
        bool live = true;
        YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
        ASSERT_FALSE(live) << id;
    }
}

} // namespace
