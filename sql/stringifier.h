#pragma once
// Base of every stringifier: turns a query component into the text of one
// database kind and records where the text of each component lies.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/database_server.h"
#include "model/range.h"
#include "model/variant.h"
#include "sql/component_range_map.h"
#include "sql/stringify_token_ranges.h"

namespace YX {

namespace Component {
class AbstractQueryComponent;
}
struct FlattenScratch;

class YXQueryComponentStringifier {
public:
    // One node of a tree of text pieces. Its flattened text is its own `text`
    // followed by the flattened texts of its children in order. Copying,
    // destroying and flattening work in loops, so a deep tree is safe.
    struct StringifyResult {
        std::string text;
        Component::AbstractQueryComponent* component = nullptr; // not owned
        std::vector<StringifyResult> children;
        // Length of the flattened text, set by whoever finishes the node.
        int32_t length = 0;
        // Part -> range, starts relative to the node's flattened text. A part
        // looked up before it is written holds {-1, 0}.
        StringifyTokenRanges tokenRanges;

        StringifyResult() = default;
        StringifyResult(const StringifyResult& other);
        StringifyResult(StringifyResult&& other) noexcept = default;
        StringifyResult& operator=(const StringifyResult& other);
        StringifyResult& operator=(StringifyResult&& other) noexcept = default;
        ~StringifyResult();

        // Destroys all children, then replaces `text`; `length` stays.
        void assignText(const std::string& newText);
        // Appends a child holding only `childText`.
        void appendChild(const std::string& childText);
        // Sets `length`: the size of `text` plus each child's `length`, or the
        // size of the child's `text` where that length is 0 or less.
        void updateLength();
        // Writes the flattened text to `output` and records into `ranges`, at
        // offset `base`, the ranges of every node with a component: children
        // before their parent, then the node's part 0, then its tokens in
        // ascending part order. A key already in `ranges` keeps its entry.
        void flatten(std::string& output, ComponentRangeMap& ranges, int32_t base) const;
    };

    // Lets whoever walks a FROM tree render a node's children: (side, indent).
    using ChildFunction = std::function<StringifyResult(int32_t side, int32_t indent)>;

    explicit YXQueryComponentStringifier(const YXDatabaseServer& server);
    YXQueryComponentStringifier(const YXQueryComponentStringifier&) = delete;
    YXQueryComponentStringifier& operator=(const YXQueryComponentStringifier&) = delete;

    virtual StringifyResult stringifyComponent(Component::AbstractQueryComponent* component, int32_t indent,
                                               ChildFunction child) = 0;
    virtual ~YXQueryComponentStringifier();

    // The stringifier for the server's kind, owned by the caller; null (after
    // a line on standard output) for a kind without one. The version chooses
    // nothing.
    static YXQueryComponentStringifier* create(const YXDatabaseServer& server);

    void setCurrentSchema(const std::string& schema);
    // A key already present keeps its first value.
    void setOption(const std::string& key, YXVariant value);

    // The text of `component`; the range map is filled anew.
    std::string stringify(Component::AbstractQueryComponent* component);
    // A copy of the ranges of the last stringify.
    ComponentRangeMap componentRanges() const;

    const std::map<std::string, YXVariant>& options() const { return options_; }
    const YXDatabaseServer& databaseServer() const { return databaseServer_; }
    const std::string& currentSchema() const { return currentSchema_; }

protected:
    std::map<std::string, YXVariant> options_;
    YXDatabaseServer databaseServer_;
    std::string currentSchema_;
    ComponentRangeMap componentRanges_;

private:
    // Kept from one stringify to the next; made by the first.
    std::unique_ptr<FlattenScratch> flattenScratch_;
};

} // namespace YX
