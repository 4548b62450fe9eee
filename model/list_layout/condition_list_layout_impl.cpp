/*
 * Lists a condition chain as rows and keeps chain and rows in step through every edit. Each row is
 * mapped to its slot, the pointer field through which the chain reaches its place, so an edit
 * rewrites that field and then maps the following row to its new one. Insertion goes through
 * placeAt and linkAt, removal through detach, and a move is a detach followed by a linkAt with the
 * same rows. A bracket is an opening row, its inner rows one level deeper and a closing row
 * without a component; an inner or outer chain with no condition shows a placeholder. Rows are
 * allocated before the chain is touched, so a failure leaves both unchanged.
 */
#include "model/list_layout/condition_list_layout_impl.h"

#include <algorithm>
#include <vector>

#include "model/component_type_test.h"
#include "model/list_layout/list_layout_refusal.h"

namespace YX::YXComponentsListLayout_Private {

using Component::AbstractQueryComponent;
using Component::TypeTest;
using namespace Component::SQL;

using Impl = YXComponentsListLayoutImpl<YXConditionSlot>;

// Null and types not listed here come out as Other. insertItem and replaceItemComponent refuse
// that kind, while buildItems passes over it without a row but still follows its next.
Impl::RowKind Impl::kindOf(const AbstractQueryComponent* component)
{
    if (!component)
        return RowKind::Other;
    const TypeTest type(const_cast<AbstractQueryComponent*>(component));
    if (type.as<SQLBracketedConditionComponent>())
        return RowKind::Bracket;
    if (type.as<SQLCompareConditionComponent>() || type.as<SQLConditionValueComponent>())
        return RowKind::Condition;
    return RowKind::Other;
}

// Walks the chain in order, carrying the slot that leads to the current condition. For A, (B, C),
// D it makes six rows at levels 0, 0, 1, 1, 0, 0, the closing row being mapped to the next field
// of C. With oneCondition it stops after the first condition and its block and does not list what
// follows in the chain.
void Impl::buildItems(PendingRows& rows, Condition* first, YXConditionSlot slot, int32_t level, bool oneCondition)
{
    // Without recursion: the brackets entered and not yet closed.
    struct Open {
        Item* opening;
        SQLBracketedConditionComponent* bracket;
        int32_t level;
    };
    std::vector<Open> open;
    Condition* c = first;
    bool chainStart = true;
    for (;;) {
        if (!c) {
            // Only a chain that was empty from its start gets a placeholder. In an empty bracket
            // the placeholder and the closing row share one slot, the bracket's inner field.
            if (chainStart)
                rows.makePlaceholder(slot, level);
            if (open.empty())
                return;
            const Open o = open.back();
            open.pop_back();
            rows.make(slot, nullptr, o.level)->openingItem = o.opening; // the inner chain's tail slot
            level = o.level;
            if (oneCondition && open.empty())
                return;
            slot = &o.bracket->next;
            c = *slot;
            chainStart = false;
            continue;
        }
        chainStart = false;
        const RowKind kind = kindOf(c);
        if (kind == RowKind::Bracket) {
            auto* bracket = static_cast<SQLBracketedConditionComponent*>(c);
            open.push_back({rows.make(slot, c, level), bracket, level});
            ++level;
            slot = &bracket->inner;
            c = bracket->inner;
            chainStart = true;
            continue;
        }
        if (kind == RowKind::Condition)
            rows.make(slot, c, level);
        if (oneCondition && open.empty())
            return;
        // Also reached for a condition without a row, so two neighbouring rows need not be
        // neighbours in the chain. This is why edits compare slots before mapping the following
        // row anew.
        slot = &c->next;
        c = c->next;
    }
}

// Adds behind the rows already listed and clears none, so it is meant for a fresh implementation,
// as setupWith uses it. Without a head slot there are no rows, not even a placeholder.
void Impl::rebuildItems()
{
    if (!head_)
        return;
    PendingRows rows(*this);
    buildItems(rows, *head_, head_, 0, false);
    reserveRows(rows.size());
    listRows(items_.size(), rows.release());
}

// Turns a row position into the slot, level and list position for a new condition; positions past
// the end mean the end. A placeholder at the position or just before it is reported as consumed,
// so in an empty bracket the rows 1 and 2 both lead to its inside.
Impl::Place Impl::placeAt(size_t position) const
{
    const size_t n = items_.size();
    const size_t p = std::min(position, n);
    if (p < n && items_[p]->placeholder)
        return {p, items_[p]->level, slotOf(items_[p]), p};
    if (p > 0 && items_[p - 1]->placeholder)
        return {p - 1, items_[p - 1]->level, slotOf(items_[p - 1]), p - 1};

    const bool atStart = p == 0 || isOpeningRow(items_[p - 1]);
    const bool atEnd = p == n || isClosing(items_[p]);
    int32_t level = 0;
    // At the end of a level the row before decides. For opening, B, closing, position 2 gives
    // level 1 from B, inside the bracket, and position 3 gives level 0 from the closing row,
    // behind it.
    if (atEnd && !atStart)
        level = items_[p - 1]->level;
    else if (p < n)
        level = items_[p]->level + (isClosing(items_[p]) ? 1 : 0);

    YXConditionSlot slot = head_;
    if (p < n) {
        slot = slotOf(items_[p]);
    } else if (n > 0) {
        // No row follows that could supply the slot, so it is the next field of the last
        // condition; a closing row has no component, and its opening row stands in.
        const Item* lastRow = items_[n - 1];
        auto* c = static_cast<Condition*>(isClosing(lastRow) ? lastRow->openingItem->component : lastRow->component);
        slot = &c->next;
    }
    return {p, level, slot, npos};
}

// Puts a condition and its finished rows at a place found by placeAt. The consumed placeholder
// goes first, so that position p then holds the row that followed it, and that row is mapped
// before the new rows push it back.
void Impl::linkAt(const Place& place, Condition* condition, const ItemVector& rows)
{
    const size_t p = place.position;
    if (place.consumed != npos)
        unlistRows(place.consumed, place.consumed + 1, true);
    condition->next = *place.slot;
    *place.slot = condition;
    // The row that follows now stands after the linked condition.
    if (p < items_.size() && slotOf(items_[p]) == place.slot)
        mapRow(items_[p], &condition->next);
    mapRow(rows.front(), place.slot);
    // One shift for the whole block keeps its inner depth: levels 2, 3, 2 moved to level 0 become
    // 0, 1, 0.
    const int32_t shift = place.level - rows.front()->level;
    for (Item* row : rows)
        row->level += shift;
    listRows(p, rows);
}

Impl::ItemVector Impl::insertItem(AbstractQueryComponent* component, int32_t index)
{
    if (kindOf(component) == RowKind::Other)
        refuseListLayoutEdit("insertItem: The component is no comparison, value or bracketed condition");
    auto* condition = static_cast<Condition*>(component);
    // A negative index becomes npos, which placeAt cuts down to the end of the list.
    const Place place = placeAt(index < 0 ? npos : static_cast<size_t>(index));
    if (!place.slot)
        refuseListLayoutEdit("insertItem: The list is bound to no condition chain");
    PendingRows rows(*this);
    buildItems(rows, condition, place.slot, place.level, true);
    reserveRows(rows.size());
    ItemVector made = rows.release();
    linkAt(place, condition, made);
    return made;
}

// Looks at the neighbouring rows alone: the range empties its level when it lies between an
// opening row or the list's start and a closing row or the list's end.
bool Impl::leavesLevelEmpty(size_t from, size_t last) const
{
    const bool atStart = from == 0 || isOpeningRow(items_[from - 1]);
    const bool atEnd = last + 1 == items_.size() || isClosing(items_[last + 1]);
    return atStart && atEnd;
}

// Takes the condition at `from` out of the chain and its rows out of the list; the caller then
// owns the condition. `spares` must hold a placeholder whenever leavesLevelEmpty is true for the
// range, which callers see to beforehand. Slot and level are read first because the rows may be
// freed here.
Impl::Condition* Impl::detach(size_t from, size_t last, bool freeRows, PendingRows& spares)
{
    Item* const first = items_[from];
    auto* const condition = static_cast<Condition*>(first->component);
    const YXConditionSlot slot = slotOf(first);
    const int32_t level = first->level;
    const bool empties = leavesLevelEmpty(from, last);

    *slot = condition->next;
    if (last + 1 < items_.size() && slotOf(items_[last + 1]) == &condition->next)
        mapRow(items_[last + 1], slot);
    // Cut off so that the detached condition no longer leads into the clause.
    condition->next = nullptr;
    unlistRows(from, last + 1, freeRows);
    if (empties) {
        Item* placeholder = spares.take();
        placeholder->level = level;
        mapRow(placeholder, slot);
        listRow(from, placeholder); // the rows taken off left room for it
    }
    return condition;
}

Impl::Condition* Impl::removeItem_internal(Item* item, bool freeRows)
{
    size_t p = indexOfItem(item);
    if (p == npos || item->placeholder)
        return nullptr;
    // A closing row stands for its whole bracket, so the work starts from the opening row.
    if (isClosing(item)) {
        p = indexOfItem(item->openingItem);
        if (p == npos)
            return nullptr;
    }
    const Item* first = items_[p];
    // If the slot no longer holds this row's condition, chain and rows have come apart and nothing
    // is touched.
    const YXConditionSlot slot = slotOf(first);
    if (kindOf(first->component) == RowKind::Other || !slot || *slot != first->component)
        return nullptr;
    const size_t last = blockEnd(p);
    PendingRows spares(*this);
    if (leavesLevelEmpty(p, last))
        spares.makePlaceholder(nullptr, 0);
    return detach(p, last, freeRows, spares);
}

void Impl::removeItem(Item* item)
{
    // A refused removal returns null, and deleting null does nothing.
    delete removeItem_internal(item, true);
}

void Impl::moveItem(Item* item, size_t index)
{
    const size_t p = indexOfItem(item);
    if (p == npos || item->placeholder)
        return;
    const size_t n = items_.size();
    const size_t t = std::min(index, n);
    const size_t from = isClosing(item) ? indexOfItem(item->openingItem) : p;
    if (from == npos)
        return;
    const Item* first = items_[from];
    const YXConditionSlot slot = slotOf(first);
    const RowKind kind = kindOf(first->component);
    if (kind == RowKind::Other || !slot || *slot != first->component)
        return;
    const size_t last = blockEnd(from);
    if (kind == RowKind::Bracket && t >= from && t <= last)
        return; // into its own block

    // Everything that can fail comes first: the rows travel as they are.
    const ItemVector block(items_.begin() + static_cast<std::ptrdiff_t>(from),
                           items_.begin() + static_cast<std::ptrdiff_t>(last + 1));
    PendingRows spares(*this);
    if (leavesLevelEmpty(from, last))
        spares.makePlaceholder(nullptr, 0);
    // The list can grow by one row at most: the block comes off and returns, but a placeholder may
    // stay where it was.
    reserveRows(1);

    Condition* condition = detach(from, last, false, spares);
    // Rows taken from before the target shift it down. With A, B, C, moving A to 2 gives target 1
    // and the order B, A, C. A placeholder left behind counts as a row, so the difference of sizes
    // is used and not the block's length.
    const size_t target = t > p ? t - (n - items_.size()) : t;
    linkAt(placeAt(target), condition, block);
}

int32_t Impl::moveUpOffset(Item* item)
{
    const size_t p = indexOfItem(item);
    if (p == npos || !isClosing(item))
        return BasicYXComponentsListLayoutImpl::moveUpOffset(item);
    const size_t opening = indexOfItem(item->openingItem);
    if (opening == npos)
        return BasicYXComponentsListLayoutImpl::moveUpOffset(item);
    // With the opening row at 2 and the closing row at 5 this is -4, which leads to row 1, one
    // above the whole block.
    return -static_cast<int32_t>(p - opening + 1);
}

int32_t Impl::moveDownOffset(Item* item)
{
    const size_t p = indexOfItem(item);
    if (p == npos || !isOpeningRow(item))
        return BasicYXComponentsListLayoutImpl::moveDownOffset(item);
    const size_t closing = blockEnd(p);
    // With rows 2 to 5 this is 5, which leads to 7. Position 6 is where the block already ends, so
    // only 7 carries it past the next row.
    return static_cast<int32_t>(closing - p) + 2;
}

void Impl::replaceItemComponent(Item* item, AbstractQueryComponent* component, bool deleteOld)
{
    if (!containsItem(item) || !item->component || item->placeholder || isClosing(item))
        return;
    const YXConditionSlot slot = slotOf(item);
    if (!slot || *slot != item->component)
        return;
    const RowKind kind = kindOf(component);
    if (kind == RowKind::Other)
        refuseListLayoutEdit("replaceItemComponent: The component is no comparison, value or bracketed condition");
    auto* const old = static_cast<Condition*>(item->component);
    auto* const replacement = static_cast<Condition*>(component);
    if (old == replacement)
        return;

    const size_t p = indexOfItem(item);
    // A bracket's rows are made again: those of the old inner chain would
    // stand for conditions no longer in the clause (deleted, with deleteOld).
    const bool rebuild = kindOf(old) == RowKind::Bracket || kind == RowKind::Bracket;
    const size_t last = rebuild ? blockEnd(p) : p;
    PendingRows rows(*this);
    if (rebuild) {
        buildItems(rows, replacement, slot, item->level, true);
        reserveRows(rows.size());
    }

    // The replacement takes over the rest of the chain, and whatever its own next held is
    // overwritten.
    replacement->next = old->next;
    if (last + 1 < items_.size() && slotOf(items_[last + 1]) == &old->next)
        mapRow(items_[last + 1], &replacement->next);
    old->next = nullptr;
    *slot = replacement;
    // The caller's row pointer stays valid: the row itself is kept and only its component changes.
    item->component = replacement;
    if (rebuild) {
        unlistRows(p + 1, last + 1, true);
        // The row keeps standing for the place: it takes over from the first
        // row made, which goes.
        ItemVector made = rows.release();
        Item* const madeFirst = made.front();
        // The new closing row refers to the first row made, which is about to be freed, so it is
        // pointed at the kept row instead. Nested brackets have their own opening rows and are not
        // affected.
        for (Item* row : made)
            if (row->openingItem == madeFirst)
                row->openingItem = item;
        freeRow(madeFirst);
        listRows(p + 1, made.begin() + 1, made.end());
        refresh(); // the facade does not refresh after a replacement
    }
    // Comes last, when neither the chain nor a row refers to the old condition; without deleteOld
    // it is left to the caller.
    if (deleteOld)
        delete old;
}

} // namespace YX::YXComponentsListLayout_Private
