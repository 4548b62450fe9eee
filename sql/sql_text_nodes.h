#pragma once
// Small helpers for building the text-piece nodes of the SQL writer.

#include <cstdint>
#include <string>
#include <utility>

#include "sql/stringifier.h"

namespace YX::SQLText {

using Node = YXQueryComponentStringifier::StringifyResult;

// A line break followed by `tabs` tabs.
inline std::string newline(int32_t tabs)
{
    return "\n" + std::string(tabs > 0 ? size_t(tabs) : 0, '\t');
}

// The size of a node's flattened text by the length rule of the node tree.
inline int32_t sizeOf(const Node& node)
{
    return node.length > 0 ? node.length : static_cast<int32_t>(node.text.size());
}

inline bool isEmpty(const Node& node)
{
    return sizeOf(node) == 0;
}

inline void add(Node& node, Node&& child)
{
    node.children.push_back(std::move(child));
}

inline Node finished(Node&& node)
{
    node.updateLength();
    return std::move(node);
}

inline Node textNode(std::string text)
{
    Node node;
    node.text = std::move(text);
    node.updateLength();
    return node;
}

} // namespace YX::SQLText
