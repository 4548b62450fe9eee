#pragma once
// What the FROM-tree and the condition lists share: each row maps to the
// slot (the address of the pointer) that holds its node or its condition, so
// that an edit relinks the clause in place; add puts a component at the end
// of the level that holds a row.
//
// Edits are made in two steps so that a failing allocation leaves the clause
// and the rows as they were: first everything is made that can fail (rows
// with their map entries, nodes, components, room in the row vector), held
// by a PendingRows until it is listed; then the links and the rows change
// without allocating.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/list_layout/basic_list_layout_impl.h"

namespace YX::YXComponentsListLayout_Private {

template <typename Slot>
class YXSlotListLayoutImpl : public BasicYXComponentsListLayoutImpl {
public:
    // When index is a row: at the end of the level that holds that row (the
    // bracket's inside, or the whole list), before the first row after it of a
    // lower level; otherwise as insertItem with that index.
    ItemVector addItem(Component::AbstractQueryComponent* component, int32_t index) override
    {
        const size_t n = items_.size();
        if (index >= 0 && static_cast<size_t>(index) < n) {
            const int32_t level = items_[static_cast<size_t>(index)]->level;
            size_t p = static_cast<size_t>(index);
            while (p < n && items_[p]->level >= level)
                ++p;
            return insertItem(component, static_cast<int32_t>(p));
        }
        return insertItem(component, index);
    }

    // The slot that the row maps to; null for a row without slot or of
    // another layout.
    Slot slotOf(const Item* item) const
    {
        auto it = slots_.find(item);
        return it == slots_.end() ? nullptr : it->second;
    }

protected:
    YXSlotListLayoutImpl() = default;

    // Rows made ahead of a change, with their map entries, and not yet
    // listed: the ones still held when it goes are freed.
    class PendingRows {
    public:
        explicit PendingRows(YXSlotListLayoutImpl& owner) : owner_(owner) {}
        PendingRows(const PendingRows&) = delete;
        PendingRows& operator=(const PendingRows&) = delete;
        ~PendingRows()
        {
            for (Item* item : rows_)
                owner_.freeRow(item);
        }

        // A new row mapped to `slot`; the row is held here.
        Item* make(Slot slot, Component::AbstractQueryComponent* component, int32_t level)
        {
            if (rows_.size() == rows_.capacity())
                rows_.reserve(rows_.empty() ? 4 : rows_.size() * 2);
            Item* item = owner_.newRow(slot);
            item->component = component;
            item->level = level;
            rows_.push_back(item);
            return item;
        }
        Item* makePlaceholder(Slot slot, int32_t level)
        {
            Item* item = make(slot, nullptr, level);
            item->placeholder = true;
            return item;
        }

        const ItemVector& rows() const { return rows_; }
        size_t size() const { return rows_.size(); }
        bool empty() const { return rows_.empty(); }
        // Hands the last held row over (a spare one taken for use).
        Item* take()
        {
            Item* item = rows_.back();
            rows_.pop_back();
            return item;
        }
        // Hands every held row over, in the order they were made.
        ItemVector release()
        {
            ItemVector rows;
            rows.swap(rows_);
            return rows;
        }

    private:
        YXSlotListLayoutImpl& owner_;
        ItemVector rows_;
    };

    // Room for `more` further rows, so that listing them allocates nothing.
    void reserveRows(size_t more) { items_.reserve(items_.size() + more); }
    // Lists rows at `position`; allocates nothing when room was reserved.
    template <typename It>
    void listRows(size_t position, It first, It last)
    {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), first, last);
    }
    void listRows(size_t position, const ItemVector& rows) { listRows(position, rows.begin(), rows.end()); }
    void listRow(size_t position, Item* item)
    {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), item);
    }
    // Takes the rows [from, to) off the list; frees them (with their map
    // entries) when `free`, else they keep their entries for listing again.
    void unlistRows(size_t from, size_t to, bool free)
    {
        if (free)
            for (size_t i = from; i < to; ++i)
                freeRow(items_[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from),
                     items_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    void mapRow(const Item* item, Slot slot) { slots_.find(item)->second = slot; }

    // The listed row, closing rows aside, that maps to `slot`, or npos.
    size_t positionMappedTo(Slot slot) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (!items_[i]->openingItem && slotOf(items_[i]) == slot)
                return i;
        return npos;
    }
    // The position of the closing row of the opening row at `position`, or
    // `position` itself for any other row.
    size_t blockEnd(size_t position) const
    {
        const Item* opening = items_[position];
        for (size_t i = position + 1; i < items_.size(); ++i)
            if (items_[i]->openingItem == opening)
                return i;
        return position;
    }
    static bool isClosing(const Item* item) { return item->openingItem != nullptr; }
    // The positions of the selection's rows, ascending, when they are rows
    // of this layout forming one run without repeats; else empty.
    std::vector<size_t> runPositions(const ItemVector& selection) const
    {
        std::vector<size_t> positions;
        positions.reserve(selection.size());
        for (const Item* item : selection) {
            const size_t p = indexOfItem(item);
            if (p == npos)
                return {};
            positions.push_back(p);
        }
        std::sort(positions.begin(), positions.end());
        for (size_t i = 1; i < positions.size(); ++i)
            if (positions[i] != positions[0] + i)
                return {};
        return positions;
    }

    void freeRow(Item* item)
    {
        slots_.erase(item);
        delete item;
    }

    std::unordered_map<const Item*, Slot> slots_; // row -> slot

private:
    Item* newRow(Slot slot)
    {
        auto item = std::make_unique<Item>();
        slots_.emplace(item.get(), slot);
        return item.release();
    }
};

} // namespace YX::YXComponentsListLayout_Private
