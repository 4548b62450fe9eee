#pragma once
// The node type of a FROM tree: values are source components.

#include "model/binary_tree_node.h"

namespace YX {
namespace Component::SQL {
class SQLAbstractSourceComponent;
}

using YXSourceTreeNode = YXBinaryTreeNode<Component::SQL::SQLAbstractSourceComponent*>;

} // namespace YX
