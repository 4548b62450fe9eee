#pragma once
// An engine for the tests of the editing tool exports: PostgreSQL with the
// current schema "s", tasks run at once, and a children updater that
// answers from a catalog through the accessor exports. The updater frees the
// candidates it takes out of the tree, and the host frees the whole tree
// with the engine: the engine deletes no candidate.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <yx/yx.h>

#include "support/engine_host.h"

namespace YXTest {

// The children of each catalog node by its path of names ("" the root,
// "s", "s/t", ...), each with its candidate type.
using ToolCatalog = std::map<std::string, std::vector<std::pair<std::string, uint32_t>>>;

class ToolHost {
public:
    ToolHost();
    ~ToolHost();
    ToolHost(const ToolHost&) = delete;
    ToolHost& operator=(const ToolHost&) = delete;

    // Parses into the current layer (the parse must be accepted), the
    // catalog entries of its tables fetched; then clears the log.
    void parse(const std::string& sql);
    // The current statement as written for PostgreSQL, on one line.
    std::string sql() const;

    SQLSelectStmtComponent* statement() const;
    YXSQLSelectStmtComponentData elements() const;
    YXBinaryTreeNode* root() const;
    // The FROM tree's table or subquery source whose alias, or else name, is `name`.
    SQLAbstractSourceComponent* source(const std::string& name) const;
    // The FROM tree's joins in pre-order.
    std::vector<SQLJoinSourceNodeComponent*> joins() const;
    // The node that holds `value`, null when none does.
    YXBinaryTreeNode* nodeOf(const void* value) const;
    // The candidate at a path of names ("s/t"), null when the tree has none.
    YXIdentifierCandidate* candidate(const std::string& path) const;

    YXEngine_WIN* engine = nullptr;
    EngineLog log;
    ToolCatalog catalog{{"", {{"s", 1}}},
                        {"s", {{"t", 2}, {"u", 2}, {"v", 2}}},
                        {"s/t", {{"a", 7}, {"b", 7}, {"c", 7}}},
                        {"s/u", {{"k", 7}, {"a", 7}, {"x", 7}}},
                        {"s/v", {{"k", 7}, {"y", 7}}}};
    // Candidates that the updater took out of the tree and freed.
    std::vector<std::string> freed;

private:
    static void update(void* context, bool flag, IYXIdentifierCandidateAccessor* accessor,
                       YXIdentifierCandidate* candidate);
};

// The fixture of the tool export tests: a fresh test host (tasks at once),
// then a tool host; sender() shows as "sender" in the log. A test leaves
// no message behind.
class ToolExportTest : public ::testing::Test {
protected:
    ToolExportTest();
    void TearDown() override;
    void* sender() { return this; }

private:
    struct FreshTestHost {
        FreshTestHost();
    } fresh_; // made first, so that the engine meets the test host

protected:
    ToolHost host;
};

// Whitespace runs as single blanks, without leading and trailing ones.
std::string oneLine(const std::string& text);

// The texts of a string list.
std::vector<std::string> textsOf(const YXStringList* list);
// A new string list of the texts; the caller deletes it.
YXStringList* newStringList(const std::vector<std::string>& texts);

} // namespace YXTest
