/*
 * Checks that an IntSet stays sorted and free of duplicates, through single and range inserts, by
 * comparing what iteration yields with a plain vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/int_set.h"

namespace YX {
namespace {

std::vector<int32_t> entriesOf(const IntSet& set)
{
    return {set.begin(), set.end()};
}

TEST(IntSet, HoldsEachValueOnceInAscendingOrderWhateverOrderTheyCameIn)
{
    IntSet set;
    // 4, 1 and 6 each come twice, so nine inserts leave six entries.
    for (int32_t value : {4, 1, 6, 1, -3, 4, 0, 6, 2})
        set.insert(value);
    EXPECT_EQ(entriesOf(set), (std::vector<int32_t>{-3, 0, 1, 2, 4, 6}));
    EXPECT_EQ(set.size(), 6u);
}

TEST(IntSet, InsertTellsWhetherTheValueWasNew)
{
    IntSet set;
    EXPECT_TRUE(set.insert(3));
    EXPECT_TRUE(set.insert(5));
    EXPECT_FALSE(set.insert(3));
    EXPECT_FALSE(set.insert(5));
    // 4 belongs between the two values already held, not at the end.
    EXPECT_TRUE(set.insert(4));
    EXPECT_EQ(entriesOf(set), (std::vector<int32_t>{3, 4, 5}));
}

TEST(IntSet, CountFindsOnlyWhatARangeInserted)
{
    IntSet set;
    EXPECT_EQ(set.count(0), 0u);
    const std::vector<int32_t> values{7, 2, 9, 2};
    set.insert(values.begin(), values.end());
    // Probes below, between and above the held values; 2 was given twice but counts once.
    for (int32_t value = 0; value <= 10; ++value)
        EXPECT_EQ(set.count(value), value == 2 || value == 7 || value == 9 ? 1u : 0u) << value;
}

} // namespace
} // namespace YX
