#pragma once
// Small helpers for building the text-piece nodes of the SQL writer.
//
// Only nodes with a component record ranges when the tree is flattened (the
// token ranges of a node without one are never read), so only they need a
// place of their own in the tree: text goes onto the text in front of it,
// and a node without a component is spliced into the node it is added to.
// The flattened text, every length and every recorded range stay as they
// would be with one child per piece; the tree just has fewer nodes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sql/stringifier.h"

namespace YX::SQLText {

using Node = YXQueryComponentStringifier::StringifyResult;

// A line break followed by `tabs` tabs.
inline std::string newline(int32_t tabs)
{
    return "\n" + std::string(tabs > 0 ? size_t(tabs) : 0, '\t');
}

inline void appendNewline(std::string& out, int32_t tabs)
{
    out += '\n';
    out.append(tabs > 0 ? size_t(tabs) : 0, '\t');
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

// A node that records no range once it is a child: only its text matters.
inline bool recordsNothing(const Node& node)
{
    return !node.component;
}

// The string that text appended to `node` joins: the node's own text while it
// has no children, else a last child that holds text only, else a new one.
inline std::string& textEnd(Node& node)
{
    if (node.children.empty())
        return node.text;
    Node& last = node.children.back();
    if (recordsNothing(last) && last.children.empty() && last.length <= 0)
        return last.text;
    return node.children.emplace_back().text;
}

inline void appendText(Node& node, std::string_view text)
{
    if (!text.empty())
        textEnd(node).append(text);
}

inline void appendLine(Node& node, int32_t tabs)
{
    appendNewline(textEnd(node), tabs);
}

inline void add(Node& node, Node&& child)
{
    if (!recordsNothing(child)) {
        node.children.push_back(std::move(child));
        return;
    }
    appendText(node, child.text);
    if (node.children.empty()) {
        node.children.swap(child.children); // the child's list as it is
        return;
    }
    std::vector<Node>& list = node.children;
    const size_t need = list.size() + child.children.size();
    if (need > list.capacity())
        list.reserve(std::max(need, 2 * list.capacity()));
    for (Node& grandchild : child.children) {
        if (recordsNothing(grandchild) && grandchild.children.empty() && grandchild.length <= 0)
            appendText(node, grandchild.text);
        else
            list.push_back(std::move(grandchild));
    }
}

// Sets the node's length: the last step of every producing operation.
inline void finish(Node& node)
{
    node.updateLength();
}

inline Node textNode(std::string text)
{
    Node node;
    node.text = std::move(text);
    node.updateLength();
    return node;
}

} // namespace YX::SQLText
