#include "sql/stringifier.h"

#include <utility>

namespace YX {

using StringifyResult = YXQueryComponentStringifier::StringifyResult;

namespace {

void copyOwnFields(StringifyResult& to, const StringifyResult& from)
{
    to.text = from.text;
    to.component = from.component;
    to.length = from.length;
    to.tokenRanges = from.tokenRanges;
}

} // namespace

StringifyResult::StringifyResult(const StringifyResult& other)
{
    // Node by node with a work list: each target's children are sized once,
    // so the addresses taken into them stay valid.
    std::vector<std::pair<StringifyResult*, const StringifyResult*>> pending{{this, &other}};
    while (!pending.empty()) {
        auto [to, from] = pending.back();
        pending.pop_back();
        copyOwnFields(*to, *from);
        to->children.resize(from->children.size());
        for (size_t i = 0; i < from->children.size(); ++i)
            pending.emplace_back(&to->children[i], &from->children[i]);
    }
}

StringifyResult& StringifyResult::operator=(const StringifyResult& other)
{
    if (this != &other) {
        StringifyResult copy(other);
        *this = std::move(copy);
    }
    return *this;
}

StringifyResult::~StringifyResult()
{
    // Move every descendant into one flat list before it goes, so no node is
    // destroyed while it still has children.
    if (children.empty())
        return;
    std::vector<StringifyResult> pending = std::move(children);
    children.clear();
    while (!pending.empty()) {
        StringifyResult node = std::move(pending.back());
        pending.pop_back();
        for (StringifyResult& child : node.children)
            pending.push_back(std::move(child));
        node.children.clear();
    }
}

void StringifyResult::assignText(const std::string& newText)
{
    children.clear();
    text = newText;
}

void StringifyResult::appendChild(const std::string& childText)
{
    StringifyResult child;
    child.text = childText;
    children.push_back(std::move(child));
}

void StringifyResult::updateLength()
{
    size_t total = text.size();
    for (const StringifyResult& child : children)
        total += child.length > 0 ? size_t(child.length) : child.text.size();
    length = static_cast<int32_t>(total);
}

void StringifyResult::flatten(std::string& output, ComponentRangeMap& ranges, int32_t base) const
{
    struct Frame {
        const StringifyResult* node;
        size_t nextChild;
        size_t start; // offset of the node's text in output
    };
    output = text;
    std::vector<Frame> stack{{this, 0, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nextChild < top.node->children.size()) {
            const StringifyResult* child = &top.node->children[top.nextChild++];
            size_t start = output.size();
            output += child->text;
            stack.push_back({child, 0, start});
            continue;
        }
        const StringifyResult* node = top.node;
        if (node->component) {
            int32_t start = base + static_cast<int32_t>(top.start);
            ranges.emplace(ComponentRangeKey{node->component, ComponentRangePartWhole},
                           YXRange{start, static_cast<int32_t>(output.size() - top.start)});
            for (const auto& [part, range] : node->tokenRanges)
                ranges.emplace(ComponentRangeKey{node->component, part}, YXRange{start + range.start, range.length});
        }
        stack.pop_back();
    }
}

} // namespace YX
