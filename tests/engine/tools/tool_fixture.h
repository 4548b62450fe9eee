#pragma once
// The editing tools on the threaded host: a real main thread with a queue
// and one background thread. The engine speaks PostgreSQL with the current
// schema "s"; its host catalog answers the candidate requests. Tools run on
// the main thread, as a host calls them; after each the test waits until
// the notifications it caused have arrived.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/components.h"
#include "model/host_service_hooks.h"
#include "support/catalog.h"
#include "support/test_engine.h"

namespace YXTest {

class ToolTest : public testing::Test {
protected:
    ToolTest();
    ~ToolTest() override;
    void TearDown() override;

    // Parses into the current layer and waits for the parse road, the
    // candidate refresh for its tables included; then clears the log.
    void parse(const std::string& sql);
    // Runs `body` on the main thread, then waits until what it handed to
    // the dispatchers has run.
    void onMain(const std::function<void()>& body);

    YX::Component::SQL::SQLSelectStmtComponent& statement();
    // The current statement as written for PostgreSQL, on one line.
    std::string sql();
    // The FROM clause of that text (after "FROM ", up to the next clause).
    std::string fromText();
    // The rows of the FROM list: sources by alias or name, joins by the
    // name of their kind, brackets, and "_" for a placeholder.
    std::string fromRows();
    // The statement written for PostgreSQL and SQLite is accepted by both.
    void expectAccepted();

    // The element kinds of each element-modified notification since the
    // last clear.
    std::vector<std::set<int32_t>> modified();

    // The source at position i of the FROM tree's identifier, subquery or
    // expression sources, in pre-order.
    YX::Component::SQL::SQLAbstractSourceComponent* source(size_t i);
    // The FROM tree's source whose alias, or else object name, is `name`.
    YX::Component::SQL::SQLAbstractSourceComponent* source(const std::string& name);
    // The join at position i of the FROM tree's joins, in pre-order.
    YX::Component::SQL::SQLJoinSourceNodeComponent* join(size_t i);

    DispatchHost host{Dispatch::Thread, Dispatch::Thread, 1};
    TestEngine engine;
    // Tables of the schema s and their fields; tests may change it before
    // their first parse.
    Catalog catalog{{"", {{"s", 1}}},
                    {"s", {{"t", 2}, {"u", 2}, {"v", 2}, {"w", 2}}},
                    {"s/t", {{"a", 7}, {"b", 7}, {"c", 7}}},
                    {"s/u", {{"k", 7}, {"a", 7}, {"x", 7}}},
                    {"s/v", {{"k", 7}, {"y", 7}}},
                    {"s/w", {{"k", 7}, {"z", 7}}}};

private:
    YX::YXHostServiceHooks::QuoteFn savedQuoter_;
};

// Whitespace runs as single spaces, without leading and trailing ones.
std::string oneLine(const std::string& text);

} // namespace YXTest
