// The flat containers of the writer's ranges: a node's token ranges, held
// inline until they overflow, and the component range map, sorted once.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/components.h"
#include "sql/component_range_map.h"
#include "sql/stringifier.h"
#include "sql/stringify_token_ranges.h"

using namespace YX;
using Component::SQL::SQLAnyExpressionColumnComponent;

namespace {

// Parts come back in iteration order, so comparing the result with a list checks the order as well
// as the contents.
std::vector<int32_t> partsOf(const StringifyTokenRanges& t)
{
    std::vector<int32_t> parts;
    for (const auto& [part, range] : t)
        parts.push_back(part);
    return parts;
}

} // namespace

TEST(StringifyTokenRanges, AscendingPartsAcrossTheInlineLimit)
{
    StringifyTokenRanges t;
    // The parts arrive unsorted, small and large numbers mixed, so insertion order cannot pass for
    // the ascending order expected below.
    const int32_t order[] = {11001, 5, 10002, 0, 10000, 7, 11000, 3};
    for (int32_t p : order)
        t[p] = {p, 1};
    EXPECT_EQ(t.size(), std::size(order));
    EXPECT_EQ(partsOf(t), (std::vector<int32_t>{0, 3, 5, 7, 10000, 10002, 11000, 11001}));
    for (int32_t p : order)
        EXPECT_EQ(t.at(p).start, p);
    EXPECT_EQ(t[42].start, -1); // looked up: added as {-1, 0}
    EXPECT_EQ(t.size(), std::size(order) + 1);
    // at() throws for an absent part, while operator[] above adds it, which is why the size grew
    // from 8 to 9.
    EXPECT_THROW(t.at(43), std::out_of_range);

    // Copies and moves, from the heap and from inline storage.
    StringifyTokenRanges copy(t);
    EXPECT_TRUE(copy == t);
    StringifyTokenRanges moved(std::move(copy));
    EXPECT_TRUE(moved == t);
    EXPECT_TRUE(copy.empty());
    StringifyTokenRanges small;
    small[2] = {2, 2};
    small[1] = {1, 1};
    // moved holds nine entries at this point; assigning a two-entry container has to drop them
    // rather than merge.
    moved = small;
    EXPECT_EQ(partsOf(moved), (std::vector<int32_t>{1, 2}));
    moved[9] = {9, 9};
    EXPECT_EQ(small.size(), 2u); // the copy is its own
    t = std::move(moved);
    EXPECT_EQ(partsOf(t), (std::vector<int32_t>{1, 2, 9}));
}

TEST(ComponentRangeMap, FlattenIntoAFilledMapKeepsTheEntriesAlreadyThere)
{
    // Ranges are keyed by address, and nothing fixes the address order of these three, so the
    // initializer lists below may be unsorted.
    SQLAnyExpressionColumnComponent a, b, c;
    YXQueryComponentStringifier::StringifyResult node;
    node.text = "xy";
    node.component = &b;
    node.tokenRanges[ComponentRangePartComparison] = {1, 1};
    YXQueryComponentStringifier::StringifyResult child;
    child.text = "z";
    child.component = &c;
    node.children.push_back(child);
    node.updateLength();

    // Flattening at base 10 would give b's part 0 the range {10, 3}, but the {100, 1} already
    // present wins. The other keys are added: the token at 10 + 1 = 11, and the child at 10 + 2 =
    // 12, behind the two characters of "xy".
    ComponentRangeMap ranges{{{&b, 0}, {100, 1}}, {{&a, 0}, {200, 2}}};
    std::string text;
    node.flatten(text, ranges, 10);
    EXPECT_EQ(text, "xyz");
    const ComponentRangeMap expected{
        {{&a, 0}, {200, 2}}, {{&b, 0}, {100, 1}}, {{&b, ComponentRangePartComparison}, {11, 1}}, {{&c, 0}, {12, 1}}};
    EXPECT_TRUE(ranges == expected);
    for (auto it = ranges.begin(); std::next(it) != ranges.end(); ++it)
        EXPECT_TRUE(ComponentRangeKeyLess()(it->first, std::next(it)->first));

    EXPECT_TRUE(ranges.emplace({&a, 0}, {1, 1}).second == false);
    EXPECT_EQ(ranges.at({&a, 0}).start, 200);
    // operator[] adds the absent key, so four entries become five; the refused emplace above added
    // nothing.
    EXPECT_EQ(ranges[(ComponentRangeKey{&a, 7})].start, -1);
    EXPECT_EQ(ranges.size(), 5u);
    EXPECT_THROW(ranges.at({&c, 1}), std::out_of_range);
}

TEST(ComponentRangeMap, ALargeRecordSortsLikeASmallOne)
{
    // Enough ranges for the radix path, whose digits widen with the record,
    // with components met more than once (the first range of a key wins) and
    // parts out of order; the components side by side, and apart in memory.
    for (const int nodes : {300, 700, 1500, 3000})
        for (const bool apart : {false, true}) {
            SCOPED_TRACE(std::to_string(nodes) + (apart ? " apart" : " side by side"));
            std::vector<SQLAnyExpressionColumnComponent> together(700);
            std::vector<std::unique_ptr<SQLAnyExpressionColumnComponent>> separate;
            std::vector<std::vector<char>> gaps;
            for (int i = 0; apart && i < 700; ++i) {
                separate.push_back(std::make_unique<SQLAnyExpressionColumnComponent>());
                // The blocks stay alive until the end of the round, so the allocator cannot reuse
                // them for the next component.
                gaps.emplace_back(size_t(64 + (i * 131) % 4096));
            }
            auto component = [&](size_t k) -> SQLAnyExpressionColumnComponent* {
                return apart ? separate[k].get() : &together[k];
            };
            YXQueryComponentStringifier::StringifyResult root;
            std::map<ComponentRangeKey, YXRange, ComponentRangeKeyLess> expected;
            int32_t at = 0;
            for (int i = 0; i < nodes; ++i) {
                YXQueryComponentStringifier::StringifyResult child;
                child.text = std::string(size_t(1 + i % 3), 'x');
                // 7919 and 700 share no factor, so 700 nodes in a row meet each component once, in
                // scattered order. Node i + 700 has the same component and the same part as node
                // i, so with 1500 or 3000 nodes both of its keys are duplicates.
                child.component = component(size_t((i * 7919) % 700));
                const int32_t part = i % 5 == 0 ? -7 : 11000 + i % 2;
                // The token may lie past the text: for i = 3 the text is one character long and
                // the token starts at 1. The expected range is not clamped.
                child.tokenRanges[part] = {i % 2, 1};
                child.updateLength();
                // Flattening records a node's whole range, then its tokens.
                expected.emplace(ComponentRangeKey{child.component, 0}, YXRange{at, child.length});
                expected.emplace(ComponentRangeKey{child.component, part}, YXRange{at + i % 2, 1});
                at += child.length;
                root.children.push_back(std::move(child));
            }
            std::string text;
            ComponentRangeMap ranges;
            // root has no component, so it adds no range of its own and the sizes can match.
            root.flatten(text, ranges, 0);
            // This has to stop the test on a mismatch, because the loop below advances want
            // without checking for the end.
            ASSERT_EQ(ranges.size(), expected.size());
            auto want = expected.begin();
            for (const auto& [key, range] : ranges) {
                EXPECT_EQ(key, want->first);
                EXPECT_EQ(range.start, want->second.start);
                EXPECT_EQ(range.length, want->second.length);
                ++want;
            }
        }
}
