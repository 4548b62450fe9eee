// The query parser's own containers: the first-entry maps of a parse and the
// per-thread pool of walk stacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sql/parser/first_entry_map.h"
#include "sql/parser/frame_stack.h"

namespace YX::Test {
namespace {

using QueryParserDetail::FirstEntryMap;
using QueryParserDetail::FrameStack;

TEST(QueryParserContainers, FirstEntryKeepsItsNameAcrossTheSwitchToAHashTable)
{
    // Well past the names kept in place, with a name entered again before and
    // after the switch.
    // The map keeps the names as given: they live as long as it does.
    std::vector<int> values(40);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("n" + std::to_string(i));
    FirstEntryMap<int> map;
    for (int i = 0; i < 40; ++i) {
        map.emplace(names[size_t(i)], &values[i]);
        map.emplace("n0", &values[39]);
        map.emplace(names[size_t(i / 2)], &values[39 - i]);
        ASSERT_EQ(map.size(), size_t(i + 1));
        for (int k = 0; k <= i; ++k)
            ASSERT_EQ(map.find("n" + std::to_string(k)), &values[k]) << i << " " << k;
        EXPECT_EQ(map.find("n" + std::to_string(i + 1)), nullptr);
        EXPECT_FALSE(map.contains(""));
    }
}

TEST(QueryParserContainers, ThousandsOfNamesOfEveryLengthStayFindableAndKeepTheirFirstEntry)
{
    // Enough names to grow the table many times; names of every length up to
    // past the size that gets a block of its own, the empty name, names that
    // differ only after a NUL or in their length.
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i)
        names.push_back("s" + std::to_string(i));
    names.push_back("");
    names.push_back(std::string("t\0", 2));
    names.push_back(std::string("t\0\0", 3));
    names.push_back(std::string(5000, 'x'));
    names.push_back(std::string(5000, 'x') + "y");
    for (size_t n = 1; n <= 40; ++n)
        names.push_back(std::string(n, 'q'));
    std::vector<int> values(names.size()), later(names.size());
    FirstEntryMap<int> map;
    for (size_t i = 0; i < names.size(); ++i) {
        map.emplace(names[i], &values[i]);
        map.emplace(names[i / 2], &later[i]); // taken already: ignored
    }
    ASSERT_EQ(map.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(map.find(names[i]), &values[i]) << i;
    EXPECT_EQ(map.find("s20000"), nullptr);
    EXPECT_EQ(map.find(std::string(4999, 'x')), nullptr);
    EXPECT_EQ(map.find("t"), nullptr);
}

TEST(QueryParserContainers, OnlyNameAndExactByteNames)
{
    int a = 0, b = 0;
    FirstEntryMap<int> map;
    EXPECT_TRUE(map.empty());
    map.emplace("T", &a);
    EXPECT_EQ(map.onlyName(), "T");
    const std::string tx("t\0x", 3);
    map.emplace(tx, &b); // names are compared as bytes: no folding
    EXPECT_EQ(map.find("T"), &a);
    EXPECT_EQ(map.find("t"), nullptr);
    EXPECT_EQ(map.find(std::string("t\0x", 3)), &b);
    EXPECT_EQ(map.size(), 2u);
}

TEST(QueryParserContainers, NamesOfOneLengthThatDifferInOneByteAreTold)
{
    // Every place of names of every short length, in the names kept in place.
    int value = 0, other = 0;
    for (size_t n = 1; n <= 24; ++n) {
        const std::string base(n, 'a');
        for (size_t at = 0; at < n; ++at) {
            std::string variant = base;
            variant[at] = 'b';
            FirstEntryMap<int> map;
            map.emplace(base, &value);
            EXPECT_EQ(map.find(variant), nullptr) << n << " " << at;
            EXPECT_TRUE(map.emplace(variant, &other)) << n << " " << at;
            EXPECT_EQ(map.find(variant), &other) << n << " " << at;
            EXPECT_EQ(map.find(base), &value) << n << " " << at;
        }
    }
}

struct Counted {
    static int live;
    std::unique_ptr<int> owned = std::make_unique<int>(1);
    Counted() { ++live; }
    Counted(Counted&& other) noexcept : owned(std::move(other.owned)) { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;

TEST(QueryParserContainers, WalkStacksAreReusedNestedAndEmptiedOnTheWayOut)
{
    if (!YX::QueryParserDetail::kPoolWalkStacks)
        GTEST_SKIP() << "this build keeps no pool of walk stacks";
    const void* reused = nullptr;
    {
        FrameStack<Counted> walk;
        walk.frames().resize(16);
        reused = walk.frames().data();
    }
    EXPECT_EQ(Counted::live, 0);
    {
        FrameStack<Counted> again; // the stack that the last walk gave back
        EXPECT_EQ(again.frames().data(), reused);
        EXPECT_TRUE(again.frames().empty());
        FrameStack<Counted> nested; // a walk inside a walk has a stack of its own
        nested.frames().emplace_back();
        again.frames().emplace_back();
        EXPECT_NE(nested.frames().data(), again.frames().data());
    } // frames left by an unfinished walk are destroyed with it
    EXPECT_EQ(Counted::live, 0);
    {
        FrameStack<Counted> deep; // a very deep walk's stack is not kept
        deep.frames().resize(5000);
    }
    {
        FrameStack<Counted> after;
        EXPECT_LT(after.frames().capacity(), 5000u);
    }
    // Every thread has its own pool: a new thread's holds no stack yet.
    std::thread other([] {
        FrameStack<Counted> walk;
        EXPECT_EQ(walk.frames().capacity(), 0u);
    });
    other.join();
    {
        FrameStack<Counted> mine;
        EXPECT_GT(mine.frames().capacity(), 0u);
    }
    EXPECT_EQ(Counted::live, 0);
}

} // namespace
} // namespace YX::Test
