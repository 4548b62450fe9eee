/*
 * Searches a FROM tree for a slot, for the branch down to a value, or for the values of one kind.
 * The two searches keep their own stack of slots rather than of nodes, so a caller can relink the
 * tree through the result; they follow both children of every node, whatever its value. The
 * collector leaves the descent to walkSourceTree, which chooses children by the value's type.
 */
#include "model/source_tree_search.h"

#include <type_traits>

#include "model/components/source_components.h"
#include "model/source_tree_walk.h"

namespace YX {

using Component::SQL::SQLAbstractSourceComponent;

YXSourceTreeNode** obtainBinaryTreeNodeRefPtrIf(YXSourceTreeNode** slot,
                                                const std::function<bool(YXSourceTreeNode*)>& predicate)
{
    std::vector<YXSourceTreeNode**> pending;
    if (slot)
        pending.push_back(slot);
    while (!pending.empty()) {
        YXSourceTreeNode** s = pending.back();
        pending.pop_back();
        YXSourceTreeNode* node = *s;
        if (!node)
            continue;
        if (predicate(node))
            return s;
        // The stack is last in, first out: `second` goes in first so that the whole `first`
        // subtree is tested before it. Empty child slots are pushed too and dropped when popped.
        pending.push_back(&node->second);
        pending.push_back(&node->first);
    }
    return nullptr;
}

void findBinaryTreeBranchPathIf(YXSourceTreeNode** slot,
                                const std::function<bool(SQLAbstractSourceComponent*)>& predicate,
                                std::vector<YXBinaryTreeBranchStep>& branch)
{
    // Depth-first, a node's value before its children and the `second`
    // subtree before the `first`; `path` holds the steps down to the node
    // being tested.
    struct Pending {
        YXSourceTreeNode** slot;
        int32_t side;
        size_t depth;
    };
    std::vector<Pending> pending;
    std::vector<YXBinaryTreeBranchStep> path;
    if (slot)
        pending.push_back({slot, 0, 0});
    while (!pending.empty()) {
        Pending p = pending.back();
        pending.pop_back();
        YXSourceTreeNode* node = *p.slot;
        if (!node)
            continue;
        // Cuts off the steps of the subtree just finished. With children A (first) and B (second),
        // B leaves the path as root, B; A has depth 1, so the path shrinks to root before A is
        // added.
        path.resize(p.depth);
        path.push_back({p.slot, p.side});
        // The value is passed on unchecked, so the predicate must accept null if a node can lack a
        // value.
        if (predicate(node->value)) {
            branch.insert(branch.end(), path.begin(), path.end());
            return;
        }
        pending.push_back({&node->first, -1, p.depth + 1});
        pending.push_back({&node->second, +1, p.depth + 1});
    }
}

template <typename Kept>
std::vector<Kept*> collectSourceTreeComponents(const YXSourceTreeNode* node)
{
    std::vector<Kept*> kept;
    // Room for a FROM clause's usual number at the first one, not one by one.
    auto keep = [&kept](Kept* k) {
        if (kept.empty())
            kept.reserve(8);
        kept.push_back(k);
    };
    walkSourceTree(node, [&](SQLAbstractSourceComponent* value, const Component::TypeTest& type) {
        if constexpr (std::is_same_v<Kept, SQLAbstractSourceComponent>)
            keep(value);
        else if (auto* k = type.as<Kept>())
            keep(k);
        // Never stops early, so the walk reaches every source.
        return true;
    });
    return kept;
}

// The template body is visible only here, so another kind needs its own line here and in the
// header.
template std::vector<SQLAbstractSourceComponent*> collectSourceTreeComponents(const YXSourceTreeNode*);
template std::vector<Component::SQL::SQLIdentifierSourceComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);
template std::vector<Component::SQL::SQLJoinSourceNodeComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);
template std::vector<Component::SQL::SQLSubquerySourceComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);

} // namespace YX
