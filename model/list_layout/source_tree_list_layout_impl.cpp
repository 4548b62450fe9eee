#include "model/list_layout/source_tree_list_layout_impl.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "model/component_type_test.h"
#include "model/list_layout/list_layout_refusal.h"

namespace YX::YXComponentsListLayout_Private {

using Component::AbstractQueryComponent;
using Component::TypeTest;
using namespace Component::SQL;

using Impl = YXComponentsListLayoutImpl<YXSourceTreeSlot>;

namespace {

// A node made for a source that the caller handed in: until it is linked
// into the tree, a failure must not delete that source with it.
struct UnlinkedNode {
    YXSourceTreeNode* node = nullptr;
    UnlinkedNode(const UnlinkedNode&) = delete;
    UnlinkedNode& operator=(const UnlinkedNode&) = delete;
    explicit UnlinkedNode(SQLAbstractSourceComponent* value) : node(new YXSourceTreeNode) { node->value = value; }
    ~UnlinkedNode()
    {
        if (node) {
            node->value = nullptr;
            delete node;
        }
    }
    YXSourceTreeNode* link()
    {
        YXSourceTreeNode* linked = node;
        node = nullptr;
        return linked;
    }
};

} // namespace

Impl::RowKind Impl::kindOf(const AbstractQueryComponent* component)
{
    if (!component)
        return RowKind::Other;
    const TypeTest type(const_cast<AbstractQueryComponent*>(component));
    if (type.as<SQLJoinSourceNodeComponent>())
        return RowKind::Join;
    if (type.as<SQLBracketedSourceNodeComponent>())
        return RowKind::Bracket;
    if (type.as<SQLIdentifierSourceComponent>() || type.as<SQLSubquerySourceComponent>() ||
        type.as<SQLAnyExpressionSourceComponent>())
        return RowKind::Source;
    return RowKind::Other;
}

void Impl::rebuildItems()
{
    if (!root_)
        return;
    // In order, without recursion: a join's first side, its row, its second
    // side; a bracket's opening row, its inside, its closing row.
    struct Step {
        enum What { Visit, JoinRow, Close } what;
        YXSourceTreeSlot slot;
        int32_t level;
        Item* opening;
    };
    PendingRows rows(*this);
    std::vector<Step> todo{{Step::Visit, root_, 0, nullptr}};
    while (!todo.empty()) {
        const Step step = todo.back();
        todo.pop_back();
        switch (step.what) {
        case Step::Visit: {
            YXSourceTreeNode* node = *step.slot;
            if (!node || !node->value) {
                rows.makePlaceholder(step.slot, step.level);
                break;
            }
            switch (kindOf(node->value)) {
            case RowKind::Join:
                todo.push_back({Step::Visit, &node->second, step.level, nullptr});
                todo.push_back({Step::JoinRow, step.slot, step.level, nullptr});
                todo.push_back({Step::Visit, &node->first, step.level, nullptr});
                break;
            case RowKind::Bracket: {
                Item* opening = rows.make(step.slot, node->value, step.level);
                todo.push_back({Step::Close, nullptr, step.level, opening});
                todo.push_back({Step::Visit, &node->first, step.level + 1, nullptr});
                break;
            }
            case RowKind::Source:
                rows.make(step.slot, node->value, step.level);
                break;
            case RowKind::Other:
                break;
            }
            break;
        }
        case Step::JoinRow:
            rows.make(step.slot, (*step.slot)->value, step.level);
            break;
        case Step::Close:
            rows.make(nullptr, nullptr, step.level)->openingItem = step.opening;
            break;
        }
    }
    reserveRows(rows.size());
    listRows(items_.size(), rows.release());
}

std::vector<YXBinaryTreeBranchStep> Impl::branchTo(const AbstractQueryComponent* value) const
{
    std::vector<YXBinaryTreeBranchStep> branch;
    findBinaryTreeBranchPathIf(root_, [value](SQLAbstractSourceComponent* v) { return v == value; }, branch);
    return branch;
}

AbstractQueryComponent* Impl::blockComponent(size_t position) const
{
    const Item* item = items_[position];
    return isClosing(item) ? item->openingItem->component : item->component;
}

namespace {

// The rows of a new node: a source row, or for a bracket (always empty when
// new) its opening row, a placeholder inside and its closing row.
template <typename Rows>
void makeSourceRows(Rows& rows, YXSourceTreeNode* node, YXSourceTreeSlot slot, int32_t level, bool bracket)
{
    YXComponentsListLayoutItem* first = rows.make(slot, node->value, level);
    if (bracket) {
        rows.makePlaceholder(&node->first, level + 1);
        rows.make(nullptr, nullptr, level)->openingItem = first;
    }
}

} // namespace

Impl::ItemVector Impl::insertItem(AbstractQueryComponent* component, int32_t index)
{
    const RowKind kind = kindOf(component);
    if (kind != RowKind::Source && kind != RowKind::Bracket)
        refuseListLayoutEdit("insertItem: The component is no table, subquery, expression or bracket source");
    const bool bracket = kind == RowKind::Bracket;
    const size_t n = items_.size();

    size_t p = index < 0 || static_cast<size_t>(index) >= n ? n : static_cast<size_t>(index);
    // A placeholder row at index is the empty place the source was dropped
    // on, also where it stands for a join's missing second side.
    size_t consumed = p < n && items_[p]->placeholder ? p : npos;
    // Back onto the join in front of the row at index, so that the source
    // goes in before that row together with its join.
    while (p > 0 && p < n && !isJoinRow(items_[p]) && items_[p - 1]->level == items_[p]->level)
        --p;
    if (consumed == npos && p < n && items_[p]->placeholder)
        consumed = p;
    else if (consumed == npos && p > 0 && items_[p - 1]->placeholder)
        consumed = p - 1;

    UnlinkedNode x(static_cast<SQLAbstractSourceComponent*>(component));
    PendingRows rows(*this);

    if (consumed != npos) {
        // The empty place takes the source; no join is made.
        Item* placeholder = items_[consumed];
        const YXSourceTreeSlot slot = slotOf(placeholder);
        makeSourceRows(rows, x.node, slot, placeholder->level, bracket);
        reserveRows(rows.size());
        YXSourceTreeNode* empty = *slot; // none, or a node without value
        *slot = x.link();
        delete empty;
        unlistRows(consumed, consumed + 1, true);
        ItemVector made = rows.release();
        listRows(consumed, made);
        return made;
    }

    const bool atStart = p == 0 || isOpeningRow(items_[p - 1]);
    const bool atEnd = p == n || isClosing(items_[p]);
    if (atStart && atEnd)
        refuseListLayoutEdit("insertItem: The list has no place for a source there");
    // The subtree that the new join takes as its other side: at the start
    // of a level, the block of the row at p; else the largest subtree that
    // ends with the row before p (from that row's block, up while it is a
    // join's second side), so that a chain of joins stays nested in first
    // children.
    YXSourceTreeSlot ownerSlot = nullptr;
    if (atStart) {
        ownerSlot = slotOf(items_[p]);
    } else {
        const std::vector<YXBinaryTreeBranchStep> branch = branchTo(blockComponent(p - 1));
        size_t i = branch.size();
        while (i > 1 && branch[i - 1].side == +1)
            --i;
        if (i > 0)
            ownerSlot = branch[i - 1].slot;
    }
    const size_t ownerPos = ownerSlot ? positionMappedTo(ownerSlot) : npos;
    if (ownerPos == npos || !*ownerSlot)
        refuseListLayoutEdit("insertItem: The list has no place for a source there");
    Item* const owner = items_[ownerPos];
    const int32_t level = atEnd ? items_[p - 1]->level : items_[p]->level;

    auto joinComponent = std::make_unique<SQLJoinSourceNodeComponent>();
    // At the start of a level the new source comes first: a comma join.
    joinComponent->joinType = atStart ? JoinTypeComma : JoinTypeCustom;
    std::unique_ptr<YXSourceTreeNode> join(new YXSourceTreeNode);
    join->value = joinComponent.release();
    if (atStart) {
        makeSourceRows(rows, x.node, &join->first, level, bracket);
        rows.make(ownerSlot, join->value, level);
    } else {
        rows.make(ownerSlot, join->value, level);
        makeSourceRows(rows, x.node, &join->second, level, bracket);
    }
    reserveRows(rows.size());

    YXSourceTreeNode* existing = *ownerSlot;
    if (atStart) {
        join->first = x.link();
        join->second = existing;
        mapRow(owner, &join->second);
    } else {
        join->first = existing;
        join->second = x.link();
        mapRow(owner, &join->first);
    }
    *ownerSlot = join.release();
    ItemVector made = rows.release();
    listRows(p, made);
    return made;
}

void Impl::moveItem(Item*, size_t) {}

YXSourceTreeNode* Impl::removeItem_internal(Item* item)
{
    size_t position = indexOfItem(item);
    if (position == npos || item->placeholder)
        return nullptr;
    const size_t n = items_.size();
    if (isJoinRow(item)) {
        if (position + 1 >= n)
            return nullptr;
        ++position;
    } else if (isClosing(item)) {
        position = indexOfItem(item->openingItem);
        if (position == npos)
            return nullptr;
    }
    const size_t blockStart = position;
    const size_t blockLast = blockEnd(position);

    // The range to remove: the block, and when its node is a side of a join,
    // that join with its row (just before the block for a second side, just
    // after it for a first side); the join's other side, the sibling, then
    // takes the join's place.
    const YXSourceTreeSlot blockSlot = slotOf(items_[blockStart]);
    if (!blockSlot)
        return nullptr;
    YXSourceTreeSlot parentSlot = nullptr; // of the join above the block
    bool second = false;                   // the block is that join's second side
    if (items_[blockStart]->placeholder) {
        // An empty side, reached from the join row before it.
        const YXSourceTreeSlot joinSlot = blockStart >= 1 ? slotOf(items_[blockStart - 1]) : nullptr;
        if (!joinSlot || !*joinSlot || &(*joinSlot)->second != blockSlot)
            return nullptr;
        parentSlot = joinSlot;
        second = true;
    } else {
        const std::vector<YXBinaryTreeBranchStep> branch = branchTo(items_[blockStart]->component);
        if (!*blockSlot || branch.empty() || branch.back().slot != blockSlot)
            return nullptr;
        if (branch.size() >= 2 && kindOf((*branch[branch.size() - 2].slot)->value) == RowKind::Join) {
            parentSlot = branch[branch.size() - 2].slot;
            second = branch.back().side == +1;
        }
    }
    size_t from = blockStart;
    size_t last = blockLast;
    YXSourceTreeSlot detachedSlot = blockSlot;
    YXSourceTreeSlot siblingField = nullptr;
    if (parentSlot) {
        YXSourceTreeNode* const join = *parentSlot;
        const size_t joinPos = second ? blockStart - 1 : blockLast + 1;
        siblingField = second ? &join->first : &join->second;
        if ((second && blockStart == 0) || joinPos >= n || items_[joinPos]->component != join->value) {
            // The rows do not follow the tree here: leave both as they are.
            std::printf("Unexpected - LNode: %p, RNode: %p, ReattachNode: %p \n", static_cast<void*>(join->first),
                        static_cast<void*>(join->second), static_cast<void*>(*siblingField));
            return nullptr;
        }
        (second ? from : last) = joinPos;
        detachedSlot = parentSlot;
    }
    YXSourceTreeNode* const detached = *detachedSlot;
    // The sibling's row; none when that side shows no row.
    const size_t siblingPos = siblingField ? positionMappedTo(siblingField) : npos;

    // Made first: when nothing takes the detached place, a placeholder does.
    PendingRows spare(*this);
    if (!siblingField)
        spare.makePlaceholder(detachedSlot, items_[from]->level);

    if (siblingField) {
        *detachedSlot = *siblingField;
        *siblingField = nullptr;
        if (siblingPos != npos)
            mapRow(items_[siblingPos], detachedSlot);
    } else {
        *detachedSlot = nullptr;
    }
    unlistRows(from, last + 1, true);
    if (!siblingField)
        listRow(from, spare.take()); // the erased rows left room for it
    return detached;
}

void Impl::removeItem(Item* item)
{
    delete removeItem_internal(item);
}

void Impl::replaceItemComponent(Item* item, AbstractQueryComponent* component, bool deleteOld)
{
    if (!containsItem(item) || isClosing(item) || item->placeholder)
        return;
    const YXSourceTreeSlot slot = slotOf(item);
    if (!slot || !*slot || (*slot)->value != item->component)
        return;
    const RowKind kind = kindOf(component);
    if (kind == RowKind::Other || kind != kindOf(item->component))
        refuseListLayoutEdit(kind == RowKind::Other
                                 ? "replaceItemComponent: The component is no source that a row can stand for"
                                 : "replaceItemComponent: A source, a join and a bracket cannot take each other's place");
    if (deleteOld && item->component != component)
        delete item->component;
    (*slot)->value = static_cast<SQLAbstractSourceComponent*>(component);
    item->component = component;
}

} // namespace YX::YXComponentsListLayout_Private
