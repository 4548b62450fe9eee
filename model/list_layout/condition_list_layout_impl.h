#pragma once
// The condition list: a list layout over the slot that holds the first
// condition of a chain (WHERE, HAVING, or a join's ON). Each comparison or
// value condition is a row; a bracketed condition is an opening row, the
// rows of its inner chain one level deeper and a closing row; an empty chain
// shows a placeholder row. A condition of another kind gets no row and stays
// in the chain.
//
// Every row maps to the slot that holds its condition (the head slot, the
// `next` field of the condition before it, or a bracket's `inner`); a
// closing row maps to its inner chain's tail slot, where a condition added
// at the end of the bracket goes. Conditions keep their connector and
// negation wherever they move.

#include <cstddef>
#include <cstdint>

#include "model/components/condition_components.h"
#include "model/list_layout/components_list_layout_impl.h"
#include "model/list_layout/slot_list_layout_impl.h"

namespace YX::YXComponentsListLayout_Private {

using YXConditionSlot = Component::SQL::SQLAbstractConditionComponent**;

template <>
class YXComponentsListLayoutImpl<YXConditionSlot> final : public YXSlotListLayoutImpl<YXConditionSlot> {
public:
    // Refers to the chain's head slot (not owned; null: no rows); rows come
    // with rebuildItems.
    explicit YXComponentsListLayoutImpl(YXConditionSlot head) : head_(head) {}

    // Whether the selected rows can be gathered into a new bracket: rows of
    // this layout, each with a condition, a selected bracket with all its rows.
    bool canGroupItemsByBracket(const ItemVector& selection) override;
    // Gathers the selected conditions, in list order, into a new bracket
    // (connector AND) at the row at index (-1: the first given row's place).
    void groupItemsByBracket(const ItemVector& selection, int32_t index) override;
    bool canUngroupItemsByBracket(const ItemVector& selection) override;
    // Dissolves the bracket of a selection that is one bracket row or runs
    // from an opening row to its closing row; any other selection is refused
    // with "invalid vector subscript" before anything changes.
    void ungroupItemsByBracket(const ItemVector& selection) override;
    void rebuildItems() override;
    // Links a comparison, value or bracketed condition in before the row at
    // index, or at the end for a negative index or one past the rows; any
    // other component is refused.
    ItemVector insertItem(Component::AbstractQueryComponent* component, int32_t index) override;
    // Lands the row's condition (a bracket with its whole block) just before
    // the row at min(index, row count); the rows travel with it.
    void moveItem(Item* item, size_t index) override;
    // Unlinks the row's condition (a bracket with its inner chain) and deletes it.
    void removeItem(Item* item) override;
    // Puts another condition in the row's place, taking over what followed
    // the old one. When either is a bracket, the rows of the old block are
    // made again from the new condition, the row itself staying its first.
    void replaceItemComponent(Item* item, Component::AbstractQueryComponent* component, bool deleteOld) override;
    // A closing row moves its whole block above the row before it, an
    // opening row below the row after it.
    int32_t moveUpOffset(Item* item) override;
    int32_t moveDownOffset(Item* item) override;

private:
    using Condition = Component::SQL::SQLAbstractConditionComponent;
    enum class RowKind { Condition, Bracket, Other };
    static RowKind kindOf(const Component::AbstractQueryComponent* component);
    static bool isOpeningRow(const Item* item) { return kindOf(item->component) == RowKind::Bracket; }

    // Where a condition inserted at a row position goes: the position of its
    // rows, their level, the slot it is linked into, and the placeholder row
    // it takes (npos: none).
    struct Place {
        size_t position;
        int32_t level;
        YXConditionSlot slot;
        size_t consumed;
    };
    Place placeAt(size_t position) const;

    // Makes the rows of the chain that starts with `first`, held by `slot`:
    // of the whole chain, or of that one condition only.
    void buildItems(PendingRows& rows, Condition* first, YXConditionSlot slot, int32_t level, bool oneCondition);
    // Links `condition` at `place` and lists its rows there (the first one
    // standing for it, the others keeping their slots; levels shift with the
    // first). Allocates nothing once room for the rows is reserved.
    void linkAt(const Place& place, Condition* condition, const ItemVector& rows);
    // Whether taking the rows [from, last] away leaves their level empty.
    bool leavesLevelEmpty(size_t from, size_t last) const;
    // Unlinks the condition of the rows [from, last] and takes the rows off
    // the list (freed when `freeRows`, else kept with their map entries); a
    // level left empty gets a placeholder row taken from `spares`.
    Condition* detach(size_t from, size_t last, bool freeRows, PendingRows& spares);
    // The condition of the item's block taken out of the chain and the rows,
    // or null when the item stands for none.
    Condition* removeItem_internal(Item* item, bool freeRows);
    // The selected rows in list order with whole bracket blocks, when they
    // can be gathered.
    bool selectedInListOrder(const ItemVector& selection, ItemVector& ordered) const;

    YXConditionSlot head_; // not owned
};

using YXConditionListLayoutImpl = YXComponentsListLayoutImpl<YXConditionSlot>;

} // namespace YX::YXComponentsListLayout_Private
