// Gathering selected conditions of a condition list into a new bracket, and
// dissolving a bracket, with the tests that say whether a selection allows it.

#include <memory>
#include <unordered_set>
#include <vector>

#include "model/list_layout/condition_list_layout_impl.h"
#include "model/system_errors.h"

namespace YX::YXComponentsListLayout_Private {

using namespace Component::SQL;

using Impl = YXComponentsListLayoutImpl<YXConditionSlot>;

bool Impl::selectedInListOrder(const ItemVector& selection, ItemVector& ordered) const
{
    if (selection.empty())
        return false;
    // Rows of another layout would be chained in from a clause that still holds them.
    for (const Item* item : selection)
        if (!containsItem(item))
            return false;
    std::unordered_set<const Item*> chosen(selection.begin(), selection.end());
    if (selection.size() == 1) {
        // One bracket row stands for its whole block.
        const Item* item = selection.front();
        const Item* opening = isClosing(item) ? item->openingItem : isOpeningRow(item) ? item : nullptr;
        if (opening) {
            const size_t from = indexOfItem(opening);
            for (size_t i = from; i <= blockEnd(from); ++i)
                chosen.insert(items_[i]);
        }
    }
    ordered.clear();
    const Item* blockOpening = nullptr; // of the selected block being walked
    for (Item* row : items_) {
        if (blockOpening) {
            if (!chosen.count(row))
                return false;
            ordered.push_back(row);
            if (row->openingItem == blockOpening)
                blockOpening = nullptr;
            continue;
        }
        if (!chosen.count(row))
            continue;
        if (!row->component)
            return false; // a placeholder, or a closing row without its opening row
        ordered.push_back(row);
        if (isOpeningRow(row))
            blockOpening = row;
    }
    return !ordered.empty();
}

bool Impl::canGroupItemsByBracket(const ItemVector& selection)
{
    ItemVector ordered;
    return selectedInListOrder(selection, ordered);
}

void Impl::groupItemsByBracket(const ItemVector& selection, int32_t index)
{
    ItemVector ordered;
    if (!selectedInListOrder(selection, ordered))
        return;
    const size_t n = items_.size();
    size_t at = index == -1 ? indexOfItem(selection.front())
                : index < 0 || static_cast<size_t>(index) >= n ? n
                                                               : static_cast<size_t>(index);
    if (at < n && isClosing(items_[at]))
        ++at; // behind the bracket, not at the end of its inside

    // The conditions that go into the bracket, each with its rows.
    struct Gathered {
        size_t start; // in `ordered`
        size_t count;
    };
    std::vector<Gathered> gathered;
    for (size_t k = 0; k < ordered.size();) {
        const size_t p = indexOfItem(ordered[k]);
        const size_t count = blockEnd(p) - p + 1;
        const YXConditionSlot slot = slotOf(ordered[k]);
        if (!slot || *slot != ordered[k]->component)
            return;
        gathered.push_back({k, count});
        k += count;
    }

    // Everything that can fail comes first.
    auto bracket = std::make_unique<SQLBracketedConditionComponent>();
    bracket->connector = LogicalOpAnd;
    PendingRows spares(*this);
    for (size_t i = 0; i < gathered.size(); ++i)
        spares.makePlaceholder(nullptr, 0);
    PendingRows bracketRows(*this);
    Item* const opening = bracketRows.make(nullptr, bracket.get(), 0);
    Item* const closing = bracketRows.make(nullptr, nullptr, 0);
    closing->openingItem = opening;
    reserveRows(2 + gathered.size());

    // Out of the chain, from the last to the first; `at` keeps to the row it
    // stood at, or to the place of a block that went.
    for (size_t g = gathered.size(); g-- > 0;) {
        const size_t from = indexOfItem(ordered[gathered[g].start]);
        const size_t last = from + gathered[g].count - 1;
        const size_t before = items_.size();
        detach(from, last, false, spares);
        const size_t gone = before - items_.size(); // less one for a placeholder left
        if (at > last)
            at -= gone;
        else if (at >= from)
            at = from;
    }

    const Place place = placeAt(at);
    SQLBracketedConditionComponent* const b = bracket.release();
    linkAt(place, b, bracketRows.release());

    // Into the bracket in list order, each block after the one before.
    const int32_t inner = place.level + 1;
    size_t p = indexOfItem(opening) + 1;
    YXConditionSlot slot = &b->inner;
    for (const Gathered& g : gathered) {
        Item* const first = ordered[g.start];
        auto* const condition = static_cast<Condition*>(first->component);
        *slot = condition;
        mapRow(first, slot);
        const int32_t shift = inner - first->level;
        for (size_t k = g.start; k < g.start + g.count; ++k)
            ordered[k]->level += shift;
        listRows(p, ordered.begin() + static_cast<std::ptrdiff_t>(g.start),
                 ordered.begin() + static_cast<std::ptrdiff_t>(g.start + g.count));
        p += g.count;
        slot = &condition->next;
    }
    mapRow(closing, slot);
}

bool Impl::canUngroupItemsByBracket(const ItemVector& selection)
{
    if (selection.empty())
        return false;
    const Item* bracketRow = nullptr;
    if (selection.size() == 1) {
        const Item* item = selection.front();
        if (!containsItem(item))
            return false;
        bracketRow = isClosing(item) ? item->openingItem : item;
    } else {
        for (const Item* item : selection)
            if (!containsItem(item))
                throwInvalidVectorSubscript();
        const std::vector<size_t> positions = runPositions(selection);
        if (positions.empty())
            return false;
        const Item* f = items_[positions.front()];
        const Item* l = items_[positions.back()];
        if (l->openingItem != f)
            return false;
        bracketRow = f;
    }
    if (!isOpeningRow(bracketRow))
        return false;
    return static_cast<const SQLBracketedConditionComponent*>(bracketRow->component)->inner != nullptr;
}

void Impl::ungroupItemsByBracket(const ItemVector& selection)
{
    // The selection must designate one bracket: one of its rows, or the run
    // from its opening row to its closing row.
    Item* o = nullptr;
    if (selection.size() == 1) {
        Item* item = selection.front();
        if (containsItem(item))
            o = isClosing(item) ? item->openingItem : item;
    } else if (selection.size() > 1) {
        const std::vector<size_t> positions = runPositions(selection);
        if (!positions.empty() && items_[positions.back()]->openingItem == items_[positions.front()])
            o = items_[positions.front()];
    }
    if (!o || !isOpeningRow(o))
        throwInvalidVectorSubscript();
    const size_t oPos = indexOfItem(o);
    const size_t cPos = blockEnd(oPos);
    if (cPos == oPos)
        throwInvalidVectorSubscript();
    auto* const b = static_cast<SQLBracketedConditionComponent*>(o->component);
    const YXConditionSlot s = slotOf(o);
    if (!s || *s != b)
        return;

    const size_t after = cPos + 1; // the row after the closing row, if any
    const bool follows = after < items_.size() && slotOf(items_[after]) == &b->next;
    Condition* const saved = b->next;
    if (!b->inner) {
        PendingRows spares(*this);
        const bool empties = leavesLevelEmpty(oPos, cPos);
        if (empties)
            spares.makePlaceholder(s, o->level);
        b->next = nullptr;
        *s = saved;
        if (follows)
            mapRow(items_[after], s);
        unlistRows(oPos, cPos + 1, true);
        if (empties)
            listRow(oPos, spares.take());
    } else {
        Condition* const first = b->inner;
        Condition* last = first;
        while (last->next)
            last = last->next;
        first->connector = b->connector;
        b->next = nullptr;
        *s = first;
        if (oPos + 1 < cPos && slotOf(items_[oPos + 1]) == &b->inner)
            mapRow(items_[oPos + 1], s);
        b->inner = nullptr;
        last->next = saved;
        if (follows)
            mapRow(items_[after], &last->next);
        for (size_t i = oPos + 1; i < cPos; ++i)
            --items_[i]->level;
        unlistRows(cPos, cPos + 1, true);
        unlistRows(oPos, oPos + 1, true);
    }
    delete b;
}

} // namespace YX::YXComponentsListLayout_Private
