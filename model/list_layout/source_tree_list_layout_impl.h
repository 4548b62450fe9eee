#pragma once
// The FROM-tree list: a list layout over the slot that holds a FROM tree's
// root. Rows follow the tree in order: a join node gives the rows of its
// first side, its join row, then the rows of its second side, all at one
// level; a bracket gives an opening row, the rows of its inside one level
// deeper and a closing row; a table, subquery or expression gives a source
// row; an empty place gives a placeholder row.
//
// The layout keeps a chain of joins within one level nested in the first
// child (a join's second side is a source or a bracket), so a, b and c
// joined in this order are the join of (the join of a and b) and c.
// Every row but a closing row maps to the slot that holds its node.

#include <cstdint>
#include <vector>

#include "model/components/source_components.h"
#include "model/list_layout/components_list_layout_impl.h"
#include "model/list_layout/slot_list_layout_impl.h"
#include "model/source_tree_node.h"
#include "model/source_tree_search.h"

namespace YX::YXComponentsListLayout_Private {

using YXSourceTreeSlot = YXSourceTreeNode**;

template <>
class YXComponentsListLayoutImpl<YXSourceTreeSlot> final : public YXSlotListLayoutImpl<YXSourceTreeSlot> {
public:
    // Refers to the slot of the FROM tree's root (not owned); rows come with
    // rebuildItems.
    explicit YXComponentsListLayoutImpl(YXSourceTreeSlot root) : root_(root) {}

    // Both run the matching obtain… test on a copy of the selection.
    bool canGroupItemsByBracket(const ItemVector& selection) override;
    // Brackets a run of rows of one level; the index is not used.
    void groupItemsByBracket(const ItemVector& selection, int32_t index) override;
    bool canUngroupItemsByBracket(const ItemVector& selection) override;
    void ungroupItemsByBracket(const ItemVector& selection) override;
    void rebuildItems() override;
    // A table, subquery, expression or bracket source goes in before the row
    // at index (with the join in front of that row), or at the end for -1 or
    // an index past the rows; an empty place there takes it without a join.
    // Joins come with join type 0, except one made at the start of a level,
    // which is a comma join (type 1). A bracket source comes as an empty
    // bracket. Any other component is refused.
    ItemVector insertItem(Component::AbstractQueryComponent* component, int32_t index) override;
    // The rows of a FROM tree are not moved: does nothing.
    void moveItem(Item* item, size_t index) override;
    // Removes the row's block (a join row stands for the row after it, a
    // closing row for its bracket) with the join above it, and deletes them.
    void removeItem(Item* item) override;
    // Puts another source of the row's kind (a table, subquery or expression
    // for a source row, a join for a join row, a bracket for an opening row)
    // in the row's node; a component of another kind is refused.
    void replaceItemComponent(Item* item, Component::AbstractQueryComponent* component, bool deleteOld) override;

    // Whether the selection is a run of rows that can be put into brackets,
    // or a bracket that can be taken away; both may widen a single bracket
    // row to its whole block.
    virtual bool obtainGroupItemsByBracket(ItemVector& selection);
    virtual bool obtainUngroupItemsByBracket(ItemVector& selection);

private:
    enum class RowKind { Source, Join, Bracket, Other };
    static RowKind kindOf(const Component::AbstractQueryComponent* component);
    static bool isJoinRow(const Item* item) { return kindOf(item->component) == RowKind::Join; }
    static bool isOpeningRow(const Item* item) { return kindOf(item->component) == RowKind::Bracket; }

    // Takes the row's block and the join above it out of the tree and the
    // rows; the join's other side takes the join's place. The detached node,
    // or null when nothing was detached.
    YXSourceTreeNode* removeItem_internal(Item* item);
    // The branch from the root to the node whose value is `value`.
    std::vector<YXBinaryTreeBranchStep> branchTo(const Component::AbstractQueryComponent* value) const;
    // The component of the node of the block that ends (or starts) with the
    // row at `position`: a closing row stands for its bracket.
    Component::AbstractQueryComponent* blockComponent(size_t position) const;
    // The first and the last row of the subtree held by `slot`, or npos.
    size_t firstRowOf(YXSourceTreeSlot slot) const;
    size_t lastRowOf(YXSourceTreeSlot slot) const;
    // How a run of rows goes into a bracket: the slot P whose subtree goes
    // in, and, when a join at Q joins the rows before the run to its first
    // source, that join, which stays outside.
    struct BracketPlan {
        YXSourceTreeSlot p = nullptr;
        YXSourceTreeSlot q = nullptr;
        bool moveUp = false;
    };
    // Whether the run [first, last] is exactly what the plan puts into the
    // bracket; false for a run that no subtree holds.
    bool planBracket(size_t first, size_t last, BracketPlan& plan) const;
    // Widens a selection of one bracket row to its whole block.
    bool widenToBracket(ItemVector& selection, size_t position) const;

    YXSourceTreeSlot root_; // not owned
};

using YXSourceTreeListLayoutImpl = YXComponentsListLayoutImpl<YXSourceTreeSlot>;

} // namespace YX::YXComponentsListLayout_Private
