// Putting a run of rows of a FROM-tree list into brackets, and taking a
// bracket away, with the tests that say whether a selection allows it.

#include <algorithm>
#include <memory>
#include <vector>

#include "model/list_layout/source_tree_list_layout_impl.h"
#include "model/source_tree_search.h"

namespace YX::YXComponentsListLayout_Private {

using Component::AbstractQueryComponent;
using namespace Component::SQL;

using Impl = YXComponentsListLayoutImpl<YXSourceTreeSlot>;

bool Impl::widenToBracket(ItemVector& selection, size_t position) const
{
    const Item* item = items_[position];
    size_t opening = npos;
    if (isOpeningRow(item))
        opening = position;
    else if (isClosing(item) && isOpeningRow(item->openingItem))
        opening = indexOfItem(item->openingItem);
    if (opening == npos)
        return false;
    const size_t closing = blockEnd(opening);
    selection.assign(items_.begin() + static_cast<std::ptrdiff_t>(opening),
                     items_.begin() + static_cast<std::ptrdiff_t>(closing + 1));
    return true;
}

size_t Impl::firstRowOf(YXSourceTreeSlot slot) const
{
    while (*slot && (*slot)->value && kindOf((*slot)->value) == RowKind::Join)
        slot = &(*slot)->first;
    return positionMappedTo(slot);
}

size_t Impl::lastRowOf(YXSourceTreeSlot slot) const
{
    while (*slot && (*slot)->value && kindOf((*slot)->value) == RowKind::Join)
        slot = &(*slot)->second;
    const size_t p = positionMappedTo(slot);
    return p != npos && *slot && kindOf((*slot)->value) == RowKind::Bracket ? blockEnd(p) : p;
}

bool Impl::planBracket(size_t first, size_t last, BracketPlan& plan) const
{
    // The branches to the nodes of the run's first and last rows.
    const std::vector<YXBinaryTreeBranchStep> a = branchTo(blockComponent(first));
    const std::vector<YXBinaryTreeBranchStep> b = branchTo(blockComponent(last));
    if (a.empty() || b.empty())
        return false;
    // P holds the subtree that goes into the bracket: the deepest node on
    // both branches. Q is where the chain of first children from there along
    // the first row's branch ends: a join there joins the rows before the run
    // to the run's first source, and stays outside the bracket.
    auto sameSlots = [](const YXBinaryTreeBranchStep& x, const YXBinaryTreeBranchStep& y) { return x.slot == y.slot; };
    if (std::equal(a.begin(), a.end(), b.begin(), b.end(), sameSlots)) {
        plan.p = plan.q = a.back().slot;
    } else {
        const size_t i =
            static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end(), sameSlots).first - a.begin());
        if (i == 0 || i >= a.size() || i >= b.size())
            return false;
        plan.p = a[i - 1].slot;
        size_t w = i;
        while (w + 1 < a.size() && a[w + 1].side == -1)
            ++w;
        plan.q = a[w].slot;
        plan.moveUp = a[i].side == -1 && kindOf((*plan.q)->value) == RowKind::Join;
    }
    // The bracket must hold the run and nothing else, whatever the shape of
    // the tree: a run that no subtree holds is not put into brackets.
    const size_t from = plan.moveUp ? firstRowOf(&(*plan.q)->second) : firstRowOf(plan.p);
    return from == first && lastRowOf(plan.p) == last;
}

bool Impl::obtainGroupItemsByBracket(ItemVector& selection)
{
    const std::vector<size_t> positions = runPositions(selection);
    if (positions.empty())
        return false;
    if (selection.size() == 1 && widenToBracket(selection, positions[0]))
        return true;
    const Item* f = items_[positions.front()];
    const Item* l = items_[positions.back()];
    if (f->level != l->level || f->placeholder || !f->component || isJoinRow(f) || isJoinRow(l) ||
        isOpeningRow(l) || l->placeholder)
        return false;
    // The run stays within the level of its ends: it may not close a bracket
    // that it did not open.
    if (!std::all_of(positions.begin(), positions.end(), [&](size_t p) { return items_[p]->level >= f->level; }))
        return false;
    BracketPlan plan;
    return planBracket(positions.front(), positions.back(), plan);
}

bool Impl::canGroupItemsByBracket(const ItemVector& selection)
{
    ItemVector copy = selection;
    return obtainGroupItemsByBracket(copy);
}

void Impl::groupItemsByBracket(const ItemVector& selection, int32_t)
{
    ItemVector copy = selection;
    if (!obtainGroupItemsByBracket(copy))
        return;
    const std::vector<size_t> positions = runPositions(copy);
    const size_t first = positions.front();
    const size_t last = positions.back();
    BracketPlan plan;
    if (!planBracket(first, last, plan))
        return;
    const YXSourceTreeSlot p = plan.p;
    const YXSourceTreeSlot q = plan.q;
    const bool moveUp = plan.moveUp;
    YXSourceTreeNode* const c = *p;
    YXSourceTreeNode* const m = *q;
    // The rows whose nodes change slot, found while the map is as it was.
    const size_t cPos = positionMappedTo(p);
    const size_t mPos = moveUp ? positionMappedTo(q) : npos;
    const size_t sPos = moveUp ? positionMappedTo(&m->second) : npos;
    if (cPos == npos || (moveUp && (mPos == npos || sPos == npos)))
        return;
    Item* const cRow = items_[cPos];
    Item* const mRow = moveUp ? items_[mPos] : nullptr;
    Item* const sRow = moveUp ? items_[sPos] : nullptr;
    const int32_t level = items_[first]->level;

    auto bracketComponent = std::make_unique<SQLBracketedSourceNodeComponent>();
    std::unique_ptr<YXSourceTreeNode> n(new YXSourceTreeNode);
    n->value = bracketComponent.release();
    YXSourceTreeNode* const bracketNode = n.get();
    PendingRows rows(*this);
    const YXSourceTreeSlot openingSlot = moveUp ? &m->second : p;
    Item* opening = rows.make(openingSlot, n->value, level);
    Item* closing = rows.make(nullptr, nullptr, level);
    closing->openingItem = opening;
    reserveRows(rows.size());

    n->first = c;
    if (moveUp) {
        YXSourceTreeNode* const s = m->second;
        *p = m;
        *q = s;
        m->second = n.release();
        mapRow(mRow, p);
        mapRow(sRow, q);
    } else {
        *p = n.release();
    }
    mapRow(cRow, &bracketNode->first);
    for (size_t i = first; i <= last; ++i)
        ++items_[i]->level;
    rows.release();
    listRow(last + 1, closing);
    listRow(first, opening);
}

bool Impl::obtainUngroupItemsByBracket(ItemVector& selection)
{
    std::vector<size_t> positions = runPositions(selection);
    if (positions.empty())
        return false;
    if (selection.size() == 1 && widenToBracket(selection, positions[0]))
        positions = runPositions(selection);
    const Item* f = items_[positions.front()];
    const Item* l = items_[positions.back()];
    if (f->level != l->level || f->placeholder || isJoinRow(f) || isJoinRow(l) || !isOpeningRow(f) ||
        l->openingItem != f)
        return false;
    AbstractQueryComponent* const bracket = f->component;
    YXSourceTreeSlot slot = obtainBinaryTreeNodeRefPtrIf(root_, [bracket](YXSourceTreeNode* node) {
        return node->value == bracket;
    });
    return slot && (*slot)->first && (*slot)->first->value;
}

bool Impl::canUngroupItemsByBracket(const ItemVector& selection)
{
    ItemVector copy = selection;
    return obtainUngroupItemsByBracket(copy);
}

void Impl::ungroupItemsByBracket(const ItemVector& selection)
{
    ItemVector copy = selection;
    if (!obtainUngroupItemsByBracket(copy))
        return;
    Item* const o = copy.front();
    Item* const c = copy.back();
    const YXSourceTreeSlot brSlot = slotOf(o);
    YXSourceTreeNode* const br = brSlot ? *brSlot : nullptr;
    if (!br || br->value != o->component)
        return;
    YXSourceTreeNode* const inside = br->first;

    // A bracket that is the second side of a join, around a chain of joins:
    // the chain's first join takes the outer join as its first side, so that
    // joins stay nested in first children.
    const YXSourceTreeSlot parentSlot = obtainBinaryTreeNodeRefPtrIf(
        root_, [br](YXSourceTreeNode* node) { return node->first == br || node->second == br; });
    YXSourceTreeNode* const pj = parentSlot ? *parentSlot : nullptr;
    const bool moveUp = pj && pj->second == br && kindOf(pj->value) == RowKind::Join &&
                        kindOf(inside->value) == RowKind::Join;
    YXSourceTreeNode* j = inside;
    if (moveUp)
        while (j->first && kindOf(j->first->value) == RowKind::Join)
            j = j->first;

    // The rows whose nodes change slot, found while the map is as it was.
    const size_t insidePos = positionMappedTo(&br->first);
    const size_t pjPos = moveUp ? positionMappedTo(parentSlot) : npos;
    const size_t jFirstPos = moveUp ? positionMappedTo(&j->first) : npos;
    if (insidePos == npos || (moveUp && (pjPos == npos || jFirstPos == npos)))
        return;
    Item* const insideRow = items_[insidePos];

    if (moveUp) {
        Item* const pjRow = items_[pjPos];
        Item* const jFirstRow = items_[jFirstPos];
        YXSourceTreeNode* const jFirst = j->first;
        *parentSlot = inside;
        *brSlot = jFirst; // pj's second side
        j->first = pj;
        mapRow(insideRow, parentSlot);
        mapRow(pjRow, &j->first);
        mapRow(jFirstRow, brSlot);
    } else {
        *brSlot = inside;
        mapRow(insideRow, brSlot);
    }
    br->first = nullptr;
    delete br;

    const size_t oPos = indexOfItem(o);
    const size_t cPos = indexOfItem(c);
    for (size_t i = oPos; i <= cPos; ++i)
        --items_[i]->level;
    unlistRows(cPos, cPos + 1, true);
    unlistRows(oPos, oPos + 1, true);
}

} // namespace YX::YXComponentsListLayout_Private
