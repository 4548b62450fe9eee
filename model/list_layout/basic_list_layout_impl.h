#pragma once
// The base of the list-layout implementations: the owned rows in display
// order and the operations every kind of layout answers. The clause that an
// implementation edits is referred to, never owned.

#include <cstddef>
#include <cstdint>

#include "model/list_layout/list_layout_item.h"

namespace YX::YXComponentsListLayout_Private {

class BasicYXComponentsListLayoutImpl {
public:
    using Item = YXComponentsListLayoutItem;
    using ItemVector = YXComponentsListLayoutItemVector;

    BasicYXComponentsListLayoutImpl(const BasicYXComponentsListLayoutImpl&) = delete;
    BasicYXComponentsListLayoutImpl& operator=(const BasicYXComponentsListLayoutImpl&) = delete;

    // Frees every row; deletes no component.
    virtual ~BasicYXComponentsListLayoutImpl();

    // Sets every row's last-of-level flag.
    virtual void refresh();
    virtual bool canGroupItemsByBracket(const ItemVector& selection);
    virtual void groupItemsByBracket(const ItemVector& selection, int32_t index);
    virtual bool canUngroupItemsByBracket(const ItemVector& selection);
    virtual void ungroupItemsByBracket(const ItemVector& selection);
    // Makes the rows of the clause; runs once, on a fresh implementation.
    virtual void rebuildItems() = 0;
    // Both return the rows they made, in display order; the rows stay ours.
    virtual ItemVector addItem(Component::AbstractQueryComponent* component, int32_t index) = 0;
    virtual ItemVector insertItem(Component::AbstractQueryComponent* component, int32_t index) = 0;
    virtual void moveItem(Item* item, size_t index) = 0;
    virtual void removeItem(Item* item) = 0;
    virtual void replaceItemComponent(Item* item, Component::AbstractQueryComponent* component, bool deleteOld) = 0;
    // Index offsets, from the row's own position, that move it one step
    // up or down with moveItem.
    virtual int32_t moveUpOffset(Item* item);
    virtual int32_t moveDownOffset(Item* item);

    const ItemVector& items() const { return items_; }
    // The row's position by identity, or npos.
    size_t indexOfItem(const Item* item) const;
    bool containsItem(const Item* item) const { return indexOfItem(item) != npos; }

    static constexpr size_t npos = static_cast<size_t>(-1);

protected:
    BasicYXComponentsListLayoutImpl() = default;

    // A new row (every field zero or false) inserted at `position` (at most
    // the end); a failed allocation leaves the rows as they were.
    Item* insertNewItem(size_t position);
    // Removes the row at `position` and frees it.
    void eraseItem(size_t position);

    ItemVector items_; // owned rows
};

} // namespace YX::YXComponentsListLayout_Private
