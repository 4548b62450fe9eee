/*
 * Escapes a finished text tree in place for use inside a string literal and shifts its token
 * ranges to match. The order matters: the old flattened texts are saved first, then the node texts
 * are escaped and the lengths renewed from the bottom up, and last the ranges are mapped through
 * the saved texts.
 */
#include "sql/string_literal_escape.h"

#include <string>
#include <utility>
#include <vector>

namespace YX::SQLText {

using Node = YXQueryComponentStringifier::StringifyResult;

namespace {

bool needsDoubling(char c, bool doubleBackslashes)
{
    return c == '\'' || (doubleBackslashes && c == '\\');
}

std::string escaped(const std::string& text, bool doubleBackslashes)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (needsDoubling(c, doubleBackslashes))
            out += c;
    }
    return out;
}

// Where byte `offset` of `before` lands once `before` is escaped.
int32_t escapedOffset(const std::string& before, int32_t offset, bool doubleBackslashes)
{
    // Only characters before the offset shift it: in a'b, offset 1 stays 1 and offset 2 becomes 3.
    int32_t moved = offset;
    for (int32_t i = 0; i < offset && i < static_cast<int32_t>(before.size()); ++i)
        if (needsDoubling(before[size_t(i)], doubleBackslashes))
            ++moved;
    return moved;
}

} // namespace

void escapeForStringLiteral(Node& node, bool doubleBackslashes)
{
    // Pre-order list of the tree; read backwards it visits children before
    // their parents.
    std::vector<Node*> nodes{&node};
    // Indexed because push_back may reallocate the list while it is being read.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (Node& child : nodes[i]->children)
            nodes.push_back(&child);

    // The flattened text of every node with tokens, before escaping.
    std::vector<std::pair<Node*, std::string>> withTokens;
    for (Node* n : nodes) {
        if (n->tokenRanges.empty())
            continue;
        std::string text;
        ComponentRangeMap unused;
        n->flatten(text, unused, 0);
        withTokens.emplace_back(n, std::move(text));
    }

    for (Node* n : nodes)
        n->text = escaped(n->text, doubleBackslashes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        (*it)->updateLength();

    for (auto& [n, before] : withTokens) {
        for (auto& [part, range] : n->tokenRanges) {
            // A negative start is left untouched.
            if (range.start < 0)
                continue;
            const int32_t start = escapedOffset(before, range.start, doubleBackslashes);
            // Mapping the end as well lets the length grow: in a'b, the range {1, 2} becomes {1,
            // 3}.
            const int32_t end = escapedOffset(before, range.start + range.length, doubleBackslashes);
            range = {start, end - start};
        }
    }
}

} // namespace YX::SQLText
