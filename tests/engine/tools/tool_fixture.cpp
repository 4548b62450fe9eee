/*
 * Runs an engine against a test catalog and turns its FROM tree into short strings and node
 * pointers that a test can compare. A test calls parse() first, which leaves the log empty; it
 * then edits through onMain() and reads the result as text, as rows or as modification notes. Both
 * helpers return only when the host is idle, so the readers see a settled tree. The node lookups
 * walk the current statement anew at each call.
 */
#include "tools/tool_fixture.h"

#include <cctype>

#include "engine/tools/source_tree_tools.h"
#include "host/quoting.h"
#include "model/list_layout/components_list_layout.h"
#include "model/component_type_test.h"
#include "model/source_tree_search.h"
#include "tools/written_sql.h"

namespace YXTest {

using namespace YX;
using namespace YX::Component::SQL;

// The quoting hook is shared state outside the fixture, so the previous function is swapped out
// and kept for the destructor to put back.
ToolTest::ToolTest() : savedQuoter_(YXHostServiceHooks::quoteIdentifier.exchange(&YX::Test::quoteNameForDialect))
{
    host.runOnMainAndWait([&] {
        engine->setDatabaseServer(DatabaseTypePostgreSQL, 15);
        engine->setCurrentSchema("s");
    });
    // The updater answers from the catalog, and the log's wrapper records its calls, which lets a
    // test count the requests.
    engine->setIdentifierCandidateChildrenUpdater(
        engine.log().updater([this](IYXIdentifierCandidateAccessor* a, YXIdentifierCandidate* c) {
            fillFromCatalog(catalog, a, c);
        }));
}

ToolTest::~ToolTest()
{
    YXHostServiceHooks::quoteIdentifier.store(savedQuoter_);
}

void ToolTest::TearDown()
{
    // Pending tasks may still use the engine, so they finish before it is destroyed on the main
    // thread; the second wait covers whatever the destruction itself queues.
    ASSERT_TRUE(host.waitUntilIdle());
    host.runOnMainAndWait([&] { engine.destroy(); });
    ASSERT_TRUE(host.waitUntilIdle());
}

void ToolTest::parse(const std::string& sql)
{
    engine->parseQuery(sql, engine.log().completion());
    ASSERT_TRUE(host.waitUntilIdle());
    // Exactly one completion is expected, which holds for a second parse in the same test because
    // the log is cleared at the end of each.
    const std::vector<Note> done = engine.log().notes(Handler::Completion);
    ASSERT_EQ(done.size(), 1u);
    ASSERT_EQ(done.front().value, 1) << "not parsed: " << sql;
    engine.log().clear();
}

void ToolTest::onMain(const std::function<void()>& body)
{
    host.runOnMainAndWait(body);
    ASSERT_TRUE(host.waitUntilIdle());
}

SQLSelectStmtComponent& ToolTest::statement()
{
    // The cast is unchecked: the first top-level query must be a SELECT.
    return *static_cast<SQLSelectStmtComponent*>(engine->topLevelQueryComponent(0));
}

std::string ToolTest::sql()
{
    return oneLine(engine->stringifyRootTopLevelQueryComponent());
}

std::string ToolTest::fromText()
{
    const std::string text = sql();
    // The first " FROM " counts, so the select list must not contain a subquery with its own. For
    // "SELECT a FROM t WHERE b" it is found at 8, start becomes 14, " WHERE " is at 15, and the
    // result is "t".
    size_t start = text.find(" FROM ");
    if (start == std::string::npos)
        return {};
    start += 6;
    size_t end = text.size();
    // A clause that is absent yields npos, the largest size_t, which std::min ignores. The
    // earliest keyword ends the text, even one inside a subquery of the FROM clause.
    for (const char* next : {" WHERE ", " GROUP BY ", " HAVING ", " ORDER BY ", " LIMIT "})
        end = std::min(end, text.find(next, start));
    return text.substr(start, end - start);
}

void ToolTest::expectAccepted()
{
    expectWrittenAndAccepted(statement(), "s");
}

std::string ToolTest::fromRows()
{
    YXComponentsListLayout layout;
    layout.setupWithSourceTree(&statement().sourceExpr->root);
    std::string rows;
    for (const YXComponentsListLayoutItem* row : layout.implementation()->items()) {
        std::string text;
        const Component::TypeTest type(row->component);
        // The order of the cases matters: a null component means a closing bracket, and must be
        // ruled out before the alias is read through the pointer.
        if (row->placeholder)
            text = "_";
        else if (!row->component)
            text = ")";
        else if (auto* join = type.as<SQLJoinSourceNodeComponent>())
            text = Tools::joinTypeName(join->joinType);
        else if (type.as<SQLBracketedSourceNodeComponent>())
            text = "(";
        else if (!static_cast<SQLAbstractSourceComponent*>(row->component)->alias.empty())
            text = static_cast<SQLAbstractSourceComponent*>(row->component)->alias;
        else if (auto* table = type.as<SQLIdentifierSourceComponent>())
            text = table->objectName;
        else
            text = "?";
        rows += (rows.empty() ? "" : " | ") + text;
    }
    return rows;
}

std::vector<std::set<int32_t>> ToolTest::modified()
{
    std::vector<std::set<int32_t>> kinds;
    for (const Note& note : engine.log().notes(Handler::ElementModified))
        kinds.push_back(note.elements);
    return kinds;
}

SQLAbstractSourceComponent* ToolTest::source(size_t i)
{
    std::vector<SQLAbstractSourceComponent*> leaves;
    // Joins and brackets are skipped, so the index counts only the actual sources.
    for (SQLAbstractSourceComponent* value : collectSourceTreeComponents(statement().sourceExpr->root))
        if (!Component::as<SQLJoinSourceNodeComponent>(value) && !Component::as<SQLBracketedSourceNodeComponent>(value))
            leaves.push_back(value);
    return i < leaves.size() ? leaves[i] : nullptr;
}

SQLAbstractSourceComponent* ToolTest::source(const std::string& name)
{
    for (SQLAbstractSourceComponent* value : collectSourceTreeComponents(statement().sourceExpr->root)) {
        // An alias hides the table name: for "s.t AS a", "a" finds the source and "t" does not. A
        // bracket with an alias can be found too.
        if (!value->alias.empty() ? value->alias == name
                                  : Component::as<SQLIdentifierSourceComponent>(value) &&
                                        static_cast<SQLIdentifierSourceComponent*>(value)->objectName == name)
            return value;
    }
    return nullptr;
}

SQLJoinSourceNodeComponent* ToolTest::join(size_t i)
{
    const auto joins = collectSourceTreeComponents<SQLJoinSourceNodeComponent>(statement().sourceExpr->root);
    return i < joins.size() ? joins[i] : nullptr;
}

std::string oneLine(const std::string& text)
{
    std::string line;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Whitespace is only remembered here and written before the next visible character, so
            // none appears at either end: "\n a\n  b " becomes "a b".
            space = !line.empty();
            continue;
        }
        if (space)
            line += ' ';
        space = false;
        line += c;
    }
    return line;
}

} // namespace YXTest
