#pragma once
// The walk over the sources of one FROM clause that the collectors and the
// multiple-schema test share: pre-order, a join's `first` then `second`
// subtree, a bracket's `first`; any other value (subqueries included) ends
// the descent, and a node without value yields nothing. Iterative.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "model/component_type_test.h"
#include "model/components/source_components.h"
#include "model/source_tree_node.h"

namespace YX {

namespace SourceTreeWalkDetail {

// The nodes still to visit: the first few on the walker's own stack, as a
// FROM clause seldom holds more.
class PendingNodes {
public:
    bool empty() const { return size_ == 0; }
    void push(const YXSourceTreeNode* node)
    {
        if (size_ < kInline)
            inline_[size_] = node;
        else
            more_.push_back(node);
        ++size_;
    }
    const YXSourceTreeNode* pop()
    {
        --size_;
        if (size_ < kInline)
            return inline_[size_];
        const YXSourceTreeNode* node = more_.back();
        more_.pop_back();
        return node;
    }

private:
    static constexpr size_t kInline = 32;
    const YXSourceTreeNode* inline_[kInline];
    std::vector<const YXSourceTreeNode*> more_;
    size_t size_ = 0;
};

} // namespace SourceTreeWalkDetail

// Calls visit(value) for each value in walk order until it returns false. A
// visitor that also takes the value's type test, visit(value, type), shares
// the one that the walk makes for the node, and what it learns.
template <typename Visit>
void walkSourceTree(const YXSourceTreeNode* node, Visit&& visit)
{
    using namespace Component::SQL;
    using Component::TypeTest;
    SourceTreeWalkDetail::PendingNodes pending;
    if (node)
        pending.push(node);
    while (!pending.empty()) {
        const YXSourceTreeNode* n = pending.pop();
        if (!n || !n->value)
            continue;
        const TypeTest type(n->value);
        if constexpr (std::is_invocable_v<Visit&, SQLAbstractSourceComponent*, const TypeTest&>) {
            if (!visit(n->value, type))
                return;
        } else if (!visit(n->value)) {
            return;
        }
        if (type.as<SQLJoinSourceNodeComponent>()) {
            pending.push(n->second);
            pending.push(n->first);
        } else if (type.as<SQLBracketedSourceNodeComponent>()) {
            pending.push(n->first);
        }
    }
}

} // namespace YX
