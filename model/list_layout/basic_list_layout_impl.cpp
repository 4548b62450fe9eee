/*
 * Owns the rows of a list layout and leaves what they show to derived layouts. Those make and free
 * rows through insertNewItem and eraseItem, and refresh then sets the flag that depends on the
 * following row. Grouping by brackets is refused unless a derived layout overrides it.
 */
#include "model/list_layout/basic_list_layout_impl.h"

#include <algorithm>
#include <memory>

namespace YX::YXComponentsListLayout_Private {

BasicYXComponentsListLayoutImpl::~BasicYXComponentsListLayoutImpl()
{
    for (Item* item : items_)
        delete item;
}

void BasicYXComponentsListLayoutImpl::refresh()
{
    const size_t n = items_.size();
    // Levels 0, 1, 1, 0 give false, false, true, true; the test for the last row comes first so
    // that items_[i + 1] stays in range.
    for (size_t i = 0; i < n; ++i)
        items_[i]->lastOfLevel = i + 1 == n || items_[i + 1]->level < items_[i]->level;
}

bool BasicYXComponentsListLayoutImpl::canGroupItemsByBracket(const ItemVector&)
{
    return false;
}

void BasicYXComponentsListLayoutImpl::groupItemsByBracket(const ItemVector&, int32_t) {}

bool BasicYXComponentsListLayoutImpl::canUngroupItemsByBracket(const ItemVector&)
{
    return false;
}

void BasicYXComponentsListLayoutImpl::ungroupItemsByBracket(const ItemVector&) {}

int32_t BasicYXComponentsListLayoutImpl::moveUpOffset(Item*)
{
    // Added to the row's position: row 3 gets target 2 and lands just before the row there.
    return -1;
}

int32_t BasicYXComponentsListLayoutImpl::moveDownOffset(Item*)
{
    // Past the next row: moveItem lands a row just before the row at its target.
    return 2;
}

size_t BasicYXComponentsListLayoutImpl::indexOfItem(const Item* item) const
{
    if (!item)
        return npos;
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? npos : static_cast<size_t>(it - items_.begin());
}

BasicYXComponentsListLayoutImpl::Item* BasicYXComponentsListLayoutImpl::insertNewItem(size_t position)
{
    auto item = std::make_unique<Item>();
    // A failed insert leaves the vector unchanged, and the row is freed.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(position, items_.size())), item.get());
    return item.release();
}

// The position must be below the row count, as nothing here checks it.
void BasicYXComponentsListLayoutImpl::eraseItem(size_t position)
{
    Item* item = items_[position];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    delete item;
}

} // namespace YX::YXComponentsListLayout_Private
