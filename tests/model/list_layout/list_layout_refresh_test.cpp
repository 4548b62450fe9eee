// The shared refresh of last-of-level flags and the base's defaults.

#include <gtest/gtest.h>

#include <vector>

#include "model/list_layout/basic_list_layout_impl.h"

namespace {

using YX::YXComponentsListLayoutItem;
using YX::YXComponentsListLayout_Private::BasicYXComponentsListLayoutImpl;

// Rows at given levels; the edits are not used here.
class LevelsImpl final : public BasicYXComponentsListLayoutImpl {
public:
    // Takes the levels by value and moves them in; rows appear only once rebuildItems has run.
    explicit LevelsImpl(std::vector<int32_t> levels) : levels_(std::move(levels)) {}
    // Appends one row per level and does not clear items_ first, so a second call on the same
    // object would double the rows.
    void rebuildItems() override
    {
        for (int32_t level : levels_)
            insertNewItem(items_.size())->level = level;
    }
    // The edits are empty, so the rows under test come from rebuildItems alone.
    ItemVector addItem(YX::Component::AbstractQueryComponent*, int32_t) override { return {}; }
    ItemVector insertItem(YX::Component::AbstractQueryComponent*, int32_t) override { return {}; }
    void moveItem(Item*, size_t) override {}
    void removeItem(Item*) override {}
    void replaceItemComponent(Item*, YX::Component::AbstractQueryComponent*, bool) override {}

private:
    std::vector<int32_t> levels_;
};

// The two lists run in parallel, one flag for each level.
struct RefreshCase {
    std::vector<int32_t> levels;
    std::vector<bool> lastOfLevel;
};

// A row is compared only with the one after it. For levels 0 1 2 1 0, rows 0 and 1 are followed by
// a higher level and get false, rows 2 and 3 by a lower one and get true, and row 4 is the final
// row. In 0 1 1 the first row gets false although no other row has level 0.
TEST(ListLayoutRefresh, LastOfLevelIsTheLastRowOrBeforeALowerLevel)
{
    const RefreshCase cases[] = {
        {{}, {}},
        {{0}, {true}},
        {{0, 0, 0}, {false, false, true}},
        {{0, 1, 1, 0}, {false, false, true, true}},
        {{0, 1, 2, 1, 0}, {false, false, true, true, true}},
        {{2, 1, 0}, {true, true, true}},
        {{0, 1, 1}, {false, false, true}},
        // Levels compare as signed integers.
        {{0, -1, -1}, {true, false, true}},
    };
    for (const RefreshCase& c : cases) {
        LevelsImpl impl(c.levels);
        impl.rebuildItems();
        // Stale flags are overwritten both ways.
        for (YXComponentsListLayoutItem* item : impl.items())
            item->lastOfLevel = true;
        // Every flag was just set to true, so a refresh that only ever sets flags would fail here.
        impl.refresh();
        std::vector<bool> got;
        for (const YXComponentsListLayoutItem* item : impl.items())
            got.push_back(item->lastOfLevel);
        EXPECT_EQ(got, c.lastOfLevel) << "levels of size " << c.levels.size();
    }
}

TEST(ListLayoutRefresh, BaseAnswersForBracketsAndMoveOffsets)
{
    LevelsImpl impl({0, 0});
    impl.rebuildItems();
    // A copy, so that the comparison after the bracket calls is with the rows as they were before.
    const BasicYXComponentsListLayoutImpl::ItemVector selection = impl.items();
    EXPECT_FALSE(impl.canGroupItemsByBracket(selection));
    EXPECT_FALSE(impl.canUngroupItemsByBracket(selection));
    impl.groupItemsByBracket(selection, 0);
    impl.ungroupItemsByBracket(selection);
    EXPECT_EQ(impl.items(), selection);
    EXPECT_EQ(impl.moveUpOffset(selection[1]), -1);
    EXPECT_EQ(impl.moveDownOffset(selection[0]), 2);
    // The base offsets do not look at the item, so even null gets -1 and 2. A lookup of null, by
    // contrast, finds nothing and gives npos.
    EXPECT_EQ(impl.moveUpOffset(nullptr), -1);
    EXPECT_EQ(impl.moveDownOffset(nullptr), 2);
    EXPECT_EQ(impl.indexOfItem(selection[1]), 1u);
    EXPECT_EQ(impl.indexOfItem(nullptr), BasicYXComponentsListLayoutImpl::npos);
}

// The empty braces value-initialise the row, so a new one counts as neither a placeholder nor the
// last of its level until someone sets the flags.
TEST(ListLayoutRefresh, ANewRowHasEveryFieldZero)
{
    const YXComponentsListLayoutItem item{};
    EXPECT_EQ(item.component, nullptr);
    EXPECT_EQ(item.level, 0);
    EXPECT_EQ(item.openingItem, nullptr);
    EXPECT_FALSE(item.placeholder);
    EXPECT_FALSE(item.lastOfLevel);
}

} // namespace
