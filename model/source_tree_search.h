#pragma once
// Searches and collectors over a FROM tree. A reference slot is the address
// of the pointer that holds a node: an element's `root` or a node's `first`
// or `second`. All walks are iterative, so a deep tree is safe.

#include <cstdint>
#include <functional>
#include <vector>

#include "model/source_tree_node.h"

namespace YX {

namespace Component::SQL {
class SQLIdentifierSourceComponent;
class SQLJoinSourceNodeComponent;
class SQLSubquerySourceComponent;
} // namespace Component::SQL

// One step of a branch: the slot of a node and how it hangs below the step
// before it (0 for the first step, +1 a `second` child, -1 a `first` child).
struct YXBinaryTreeBranchStep {
    YXSourceTreeNode** slot = nullptr;
    int32_t side = 0;
};

// The slot of the first node in pre-order (node, `first` subtree, `second`
// subtree) that `predicate` accepts; null when none does or the slot is null
// or empty.
YXSourceTreeNode** obtainBinaryTreeNodeRefPtrIf(YXSourceTreeNode** slot,
                                                const std::function<bool(YXSourceTreeNode*)>& predicate);

// Appends to `branch` the steps from `slot` down to the first node whose value
// `predicate` accepts, searching a node's value, then its `second` subtree,
// then its `first`. Appends nothing when no value matches.
void findBinaryTreeBranchPathIf(
    YXSourceTreeNode** slot,
    const std::function<bool(Component::SQL::SQLAbstractSourceComponent*)>& predicate,
    std::vector<YXBinaryTreeBranchStep>& branch);

// The values below `node` of kind `Kept`, in pre-order: joins descend into
// `first` then `second`, brackets into `first`; subqueries are collected but
// never entered. Instantiated for SQLAbstractSourceComponent (every value),
// SQLIdentifierSourceComponent, SQLJoinSourceNodeComponent and
// SQLSubquerySourceComponent.
template <typename Kept = Component::SQL::SQLAbstractSourceComponent>
std::vector<Kept*> collectSourceTreeComponents(const YXSourceTreeNode* node);

extern template std::vector<Component::SQL::SQLAbstractSourceComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);
extern template std::vector<Component::SQL::SQLIdentifierSourceComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);
extern template std::vector<Component::SQL::SQLJoinSourceNodeComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);
extern template std::vector<Component::SQL::SQLSubquerySourceComponent*>
collectSourceTreeComponents(const YXSourceTreeNode*);

} // namespace YX
