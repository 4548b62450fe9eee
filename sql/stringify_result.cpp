#include "sql/stringifier.h"

#include <utility>
#include <vector>

#include "sql/stringify_result_flatten.h"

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
    // Nodes whose children are all leaves go the ordinary way: that recursion
    // is one level deep. Below a deeper node the children lists are emptied
    // from the bottom up, so no destructor ever runs on a node that still has
    // children of its own.
    bool deep = false;
    for (const StringifyResult& child : children)
        if (!child.children.empty()) {
            deep = true;
            break;
        }
    if (!deep)
        return;
    struct Frame {
        StringifyResult* node;
        size_t nextChild;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        std::vector<StringifyResult>& list = top.node->children;
        while (top.nextChild < list.size() && list[top.nextChild].children.empty())
            ++top.nextChild;
        if (top.nextChild < list.size()) {
            StringifyResult* child = &list[top.nextChild++];
            stack.push_back({child, 0});
            continue;
        }
        list.clear(); // leaves only by now
        stack.pop_back();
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

namespace {

// The flattening of a node tree. With a non-const tree the children of each
// node are destroyed as soon as the node is done, while they are still in
// the cache: the tree is used up on the way, and its destruction later
// costs nothing.
template <bool releasing>
void flattenTree(StringifyResult& root, std::string& output, ComponentRangeMap& ranges, int32_t base,
                 FlattenScratch& scratch)
{
    using Frame = FlattenScratch::Frame;
    output.clear();
    output.reserve(root.length > 0 ? size_t(root.length) : root.text.size());
    output += root.text;
    // Recorded in order, then sorted into the map once.
    ComponentRangeMap::Record& record = scratch.record;
    record.clear();
    std::vector<Frame>& stack = scratch.stack;
    stack.clear();
    stack.push_back({&root, 0, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nextChild < top.node->children.size()) {
            StringifyResult* child = &top.node->children[top.nextChild++];
            size_t start = output.size();
            output += child->text;
            stack.push_back({child, 0, start});
            continue;
        }
        StringifyResult* node = top.node;
        if (node->component) {
            int32_t start = base + static_cast<int32_t>(top.start);
            record.add(node->component, ComponentRangePartWhole,
                       YXRange{start, static_cast<int32_t>(output.size() - top.start)});
            for (const auto& [part, range] : node->tokenRanges)
                record.add(node->component, part, YXRange{start + range.start, range.length});
        }
        if constexpr (releasing)
            node->children.clear(); // leaves by now
        stack.pop_back();
    }
    ranges.insertRecorded(scratch.record);
}

} // namespace

void StringifyResult::flatten(std::string& output, ComponentRangeMap& ranges, int32_t base) const
{
    // Read only: the tree is left as it is.
    FlattenScratch scratch;
    flattenTree<false>(const_cast<StringifyResult&>(*this), output, ranges, base, scratch);
}

void flattenReleasing(StringifyResult& root, std::string& output, ComponentRangeMap& ranges, int32_t base,
                      FlattenScratch& scratch)
{
    flattenTree<true>(root, output, ranges, base, scratch);
}

} // namespace YX
