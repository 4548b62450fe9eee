#pragma once
// Node of a FROM tree (and of any binary tree of owned nodes).
//
// A node owns its two subtrees and, when `ownsValue` is set, a pointer value.
// Deleting a node deletes the `first` subtree, then the `second` subtree, then
// the value, then the node: a post-order walk. The walk is iterative and needs
// no memory of its own (the nodes being torn down hold the way back up), so a
// 10,000-deep left-deep tree is torn down without deep recursion.

#include <cstddef>
#include <type_traits>

#include "model/component_storage.h"

namespace YX {

template <typename T>
struct YXBinaryTreeNode {
    bool ownsValue = true;
    T value{};
    YXBinaryTreeNode* first = nullptr;
    YXBinaryTreeNode* second = nullptr;

    // Nodes come from the component storage, next to the components they
    // hold, so that a large tree is close together in memory.
    static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }

    YXBinaryTreeNode() = default;
    YXBinaryTreeNode(const YXBinaryTreeNode&) = delete;
    YXBinaryTreeNode& operator=(const YXBinaryTreeNode&) = delete;

    ~YXBinaryTreeNode()
    {
        YXBinaryTreeNode* a = first;
        YXBinaryTreeNode* b = second;
        first = second = nullptr;
        deleteSubtree(a, this);
        deleteSubtree(b, this);
        if constexpr (std::is_pointer_v<T>) {
            if (ownsValue && value)
                delete value;
        }
    }

private:
    // Post-order deletion of the subtree at `node`. While a node's subtree is
    // being deleted, the child slot that was entered holds the node's parent
    // (`top` for the subtree's root): `first` when the walk is in the first
    // subtree, `second` (with `first` cleared) when it is in the second.
    static void deleteSubtree(YXBinaryTreeNode* node, YXBinaryTreeNode* const top)
    {
        if (!node)
            return;
        YXBinaryTreeNode* up = top;
        YXBinaryTreeNode* cur = node;
        for (;;) {
            // Go down, first children before second ones, to a node without children.
            for (;;) {
                if (YXBinaryTreeNode* c = cur->first) {
                    cur->first = up;
                    up = cur;
                    cur = c;
                } else if (YXBinaryTreeNode* c = cur->second) {
                    cur->second = up;
                    up = cur;
                    cur = c;
                } else {
                    break;
                }
            }
            // Delete it and climb while the parent has nothing left below it.
            for (;;) {
                delete cur; // no children any more: deletes only its value
                if (up == top)
                    return;
                YXBinaryTreeNode* parent = up;
                if (parent->first) {
                    up = parent->first;
                    parent->first = nullptr;
                    if (YXBinaryTreeNode* c = parent->second) {
                        parent->second = up;
                        up = parent;
                        cur = c;
                        break; // go down the second subtree
                    }
                } else {
                    up = parent->second;
                    parent->second = nullptr;
                }
                cur = parent;
            }
        }
    }
};

} // namespace YX
