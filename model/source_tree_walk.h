#pragma once
// The walk over the sources of one FROM clause that the collectors and the
// multiple-schema test share: pre-order, a join's `first` then `second`
// subtree, a bracket's `first`; any other value (subqueries included) ends
// the descent, and a node without value yields nothing. Iterative.

#include <vector>

#include "model/components/source_components.h"
#include "model/source_tree_node.h"

namespace YX {

// Calls visit(value) for each value in walk order until it returns false.
template <typename Visit>
void walkSourceTree(const YXSourceTreeNode* node, Visit&& visit)
{
    using namespace Component::SQL;
    std::vector<const YXSourceTreeNode*> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        const YXSourceTreeNode* n = pending.back();
        pending.pop_back();
        if (!n || !n->value)
            continue;
        if (!visit(n->value))
            return;
        if (dynamic_cast<SQLJoinSourceNodeComponent*>(n->value)) {
            pending.push_back(n->second);
            pending.push_back(n->first);
        } else if (dynamic_cast<SQLBracketedSourceNodeComponent*>(n->value)) {
            pending.push_back(n->first);
        }
    }
}

} // namespace YX
