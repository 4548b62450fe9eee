// The identifier and source-tree tools on real statements: candidates of
// sources and columns, a catalog table added to FROM, sources and columns
// found by their names, join kind names and alias paths.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tools/identifier_tools.h"
#include "engine/tools/source_tree_tools.h"
#include "model/component_type_test.h"
#include "model/source_tree_search.h"
#include "tools/tool_fixture.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
using Path = std::vector<std::string>;
using Tools::Identifier::findTargetIdentifierCandidate;

// Checks the lookups that lead from a statement to the candidate tree and back, on statements
// parsed by the fixture and on components built by hand. A lookup answers with a candidate and a
// name path, and the path can be filled when the candidate is null, so the tests compare both.
// node() finds the expected candidate by its own walk down the tree, independent of the tools. The
// remaining tests add a catalog table to FROM, search sources and columns by name, and build the
// alias paths of nested subqueries.
class IdentifierTools : public ToolTest {
protected:
    YXIdentifierCandidate* node(const Path& path)
    {
        // An empty path gives the root, and a part without a matching child gives null.
        YXIdentifierCandidate* n = engine->identifierCandidateRoot();
        for (const std::string& part : path) {
            YXIdentifierCandidate* next = nullptr;
            // The first child of a name wins when there are duplicates.
            for (YXIdentifierCandidate* child : n->children)
                if (child->name == part && !next)
                    next = child;
            if (!next)
                return nullptr;
            n = next;
        }
        return n;
    }
    SQLFieldColumnComponent* selected(size_t i)
    {
        return Component::as<SQLFieldColumnComponent>(statement().selectColumnExpr->columns.at(i));
    }
};

TEST_F(IdentifierTools, CandidatesOfSourcesAndColumns)
{
    // The parse road fills s and t (the refresh of [s, t]).
    parse("SELECT t.a, t.*, t.zz FROM s.t");
    YXIdentifierCandidate* t = node({"s", "t"});
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->children.size(), 3u);

    // The path is compared exactly, so a lookup that finds the right candidate but reports a
    // shortened or completed path still fails.
    auto expect = [](const Tools::Identifier::YXIdentifierCandidateFindResult& found, YXIdentifierCandidate* candidate,
                     const Path& path) {
        EXPECT_EQ(found.candidate, candidate);
        EXPECT_EQ(found.namePath, path);
    };
    SQLAbstractSourceComponent* table = source("t");
    expect(findTargetIdentifierCandidate(table, engine.get(), false), t, {"s", "t"});
    // With false the lookup goes to the field itself, with true it stops at the table that holds
    // it.
    expect(findTargetIdentifierCandidate(selected(0), engine.get(), false), node({"s", "t", "a"}), {"s", "t", "a"});
    expect(findTargetIdentifierCandidate(selected(0), engine.get(), true), t, {"s", "t"});
    // A wildcard is no single field and gets neither candidate nor path, while its table is still
    // found.
    expect(findTargetIdentifierCandidate(selected(1), engine.get(), false), nullptr, {});
    expect(findTargetIdentifierCandidate(selected(1), engine.get(), true), t, {"s", "t"});
    // A field the table does not have: the path to ask the host by.
    expect(findTargetIdentifierCandidate(selected(2), engine.get(), false), nullptr, {"s", "t", "zz"});

    // An unqualified table is looked for in the current schema.
    SQLIdentifierSourceComponent unqualified;
    // The candidate is the t below s, yet the path stays as short as the component wrote it.
    unqualified.objectName = "t";
    expect(findTargetIdentifierCandidate(&unqualified, engine.get(), false), t, {"t"});
    // Of a longer qualifier, the last part names the schema.
    SQLIdentifierSourceComponent threeParts;
    // db plays no part in finding the candidate, but it is kept in the path.
    threeParts.qualifierPath = {"db", "s"};
    threeParts.objectName = "t";
    expect(findTargetIdentifierCandidate(&threeParts, engine.get(), false), t, {"db", "s", "t"});

    // A column without source walks its qualifier down from the root as far
    // as it goes: [s, x] stops at s.
    SQLFieldColumnComponent loose;
    loose.qualifierPath = {"s", "x"};
    loose.fieldName = "t";
    // The candidate is the deepest node reached, while the path repeats the whole qualifier,
    // including the x that was not found.
    expect(findTargetIdentifierCandidate(&loose, engine.get(), true), node({"s"}), {"s", "x"});
    // The field is looked up below the node where the walk stopped: s has a child t, so t is
    // found, and the path is that of the find, without x.
    expect(findTargetIdentifierCandidate(&loose, engine.get(), false), t, {"s", "t"});
    loose.qualifierPath = {"nowhere"};
    // Not even the first part matches, so there is no candidate, but the path still tells what was
    // asked for.
    expect(findTargetIdentifierCandidate(&loose, engine.get(), true), nullptr, {"nowhere"});
    loose.qualifierPath.clear();
    expect(findTargetIdentifierCandidate(&loose, engine.get(), true), nullptr, {});

    // A null component, a null engine and a source that is no table all give an empty result.
    expect(findTargetIdentifierCandidate(nullptr, engine.get(), false), nullptr, {});
    expect(findTargetIdentifierCandidate(table, nullptr, false), nullptr, {});
    SQLSubquerySourceComponent subquery;
    expect(findTargetIdentifierCandidate(&subquery, engine.get(), false), nullptr, {});
}

TEST_F(IdentifierTools, TheFirstSchemaOfTheNameDecides)
{
    // Changed before the parse, so that the root is filled with two schemas of the same name.
    catalog[""] = {{"s", 1}, {"s", 1}};
    parse("SELECT 1");
    // SELECT 1 names no table whose lookup would fetch the schemas, so the root's children are
    // requested here.
    engine->requestRootIdentifierCandidateChildren(true);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    ASSERT_TRUE(host.waitUntilIdle());
    YXIdentifierCandidate* root = engine->identifierCandidateRoot();
    ASSERT_EQ(root->children.size(), 2u);
    YXIdentifierCandidate* second = root->children[1];
    // Put by hand below the second s only. Once it is in children, the tree owns it and the
    // fixture deletes it along with the rest.
    YXIdentifierCandidate* t = new YXIdentifierCandidate;
    t->name = "t";
    t->parent = second;
    second->children.push_back(t);

    SQLIdentifierSourceComponent table;
    table.qualifierPath = {"s"};
    table.objectName = "t";
    // The search settles on the first s, which has no t, and does not go on to the second one,
    // where t would be found.
    const auto found = findTargetIdentifierCandidate(&table, engine.get(), false);
    EXPECT_EQ(found.candidate, nullptr);
    EXPECT_EQ(found.namePath, (Path{"s", "t"}));
}

TEST_F(IdentifierTools, ACatalogTableAddedToFrom)
{
    parse("SELECT 1");
    // Asking for s.t also fills s, which is how u, its other child, comes to have a node.
    engine->requestIdentifierCandidateChildrenByPath({"s", "t"}, false);
    engine->refreshRequestedIdentifierCandidateChildren(true);
    ASSERT_TRUE(host.waitUntilIdle());
    // Drops the notes of the fetch, so that modified() below covers the tool alone.
    engine.log().clear();
    YXIdentifierCandidate* t = node({"s", "t"});
    YXIdentifierCandidate* u = node({"s", "u"});
    ASSERT_TRUE(t && u);

    // An empty FROM clause takes the table alone.
    SQLIdentifierSourceComponent* added = nullptr;
    onMain([&] { added = Tools::Identifier::addIdentifierComponentToExpression(engine.get(), &engine, t); });
    ASSERT_NE(added, nullptr);
    // The qualifier is taken from the candidate's place in the tree, below s.
    EXPECT_EQ(added->qualifierPath, Path{"s"});
    EXPECT_EQ(fromRows(), "t");
    EXPECT_EQ(modified(), (std::vector<std::set<int32_t>>{{1}, {1}})) << "the list edit's and the tool's";
    EXPECT_EQ(sql(), "SELECT 1 FROM t");
    expectAccepted();

    // A second one follows behind a comma join.
    engine.log().clear();
    onMain([&] { Tools::Identifier::addIdentifierComponentToExpression(engine.get(), &engine, u); });
    // The second table brings a join row of its own: one source before, then source, comma and
    // source.
    EXPECT_EQ(fromRows(), "t | , | u");
    EXPECT_EQ(join(0)->joinType, JoinTypeComma);
    EXPECT_EQ(modified().size(), 2u);
    EXPECT_EQ(sql(), "SELECT 1 FROM t, u");
    expectAccepted();

    // Without an engine or without a candidate nothing is added and the result is null.
    EXPECT_EQ(Tools::Identifier::addIdentifierComponentToExpression(nullptr, nullptr, t), nullptr);
    EXPECT_EQ(Tools::Identifier::addIdentifierComponentToExpression(engine.get(), nullptr, nullptr), nullptr);
}

TEST_F(IdentifierTools, SourcesAndColumnsByTheirNames)
{
    parse("SELECT t.a, count(t.a), t.a AS x, s.t.b FROM s.t, s.t AS t2, (SELECT * FROM s.t) q INNER JOIN s.u ON "
          "q.a = u.k");
    const ELEMSQLSourceExpr* from = statement().sourceExpr;
    // The cast picks the overload that takes an index; a bare 0 could also be read as a null
    // pointer to a name.
    const auto* first = static_cast<const SQLIdentifierSourceComponent*>(source(size_t(0)));
    const auto* second = static_cast<const SQLIdentifierSourceComponent*>(source("t2"));
    ASSERT_TRUE(first && second);

    using Found = std::vector<const SQLIdentifierSourceComponent*>;
    // With the last argument true the alias does not matter, so both s.t and s.t AS t2 are found,
    // in FROM order.
    EXPECT_EQ(Tools::findTargetIdentifierSourceNodes(from, {"s"}, "t", "", true), (Found{first, second}))
        << "not the table inside the subquery";
    // With false the alias has to match, and the empty one picks the source that has none.
    EXPECT_EQ(Tools::findTargetIdentifierSourceNodes(from, {"s"}, "t", "", false), Found{first});
    EXPECT_EQ(Tools::findTargetIdentifierSourceNodes(from, {"s"}, "t", "t2", false), Found{second});
    // An empty qualifier does not stand for any schema: a table written as s.t is not found by t
    // alone.
    EXPECT_EQ(Tools::findTargetIdentifierSourceNodes(from, {}, "t", "", true), Found{});
    EXPECT_EQ(Tools::findTargetIdentifierSourceNode(from, {"s"}, "u", "", false), source("u"));
    EXPECT_EQ(Tools::findTargetIdentifierSourceNode(nullptr, {"s"}, "u", "", false), nullptr);

    ELEMSQLSelectColumnExpr* columns = statement().selectColumnExpr;
    auto column = [&](size_t i) { return columns->columns.at(i); };
    // Column 2 is t.a as well, but the first match is returned; column 1 is passed over because it
    // is wrapped in count.
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "", "a", "", "", true), column(0));
    // The function name is part of the match: the same field with "count" gives column 1.
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "", "a", "", "count", true), column(1));
    // With false the column alias decides: x gives column 2, and y in the next call gives nothing.
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "", "a", "x", "", false), column(2));
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "", "a", "y", "", false), nullptr);
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "t2", "a", "", "", true), nullptr)
        << "the columns of t are not those of t2";
    // s.t.b has no source: its qualifier names the table, for a source without alias.
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "", "b", "", "", true), column(3));
    EXPECT_EQ(Tools::findFieldColumnComponent(columns, from, {"s"}, "t", "t2", "b", "", "", true), nullptr);
    EXPECT_EQ(Tools::findFieldColumnComponent(nullptr, from, {"s"}, "t", "", "a", "", "", true), nullptr);
}

TEST(JoinTypeNames, EveryCode)
{
    // The codes 0 to 6 have names; -1 and 7 lie just outside the range and give an empty string.
    const std::pair<int32_t, const char*> names[] = {
        {-1, ""},          {0, "[Custom Join]"}, {1, ","},
        {2, "INNER JOIN"}, {3, "LEFT JOIN"},     {4, "RIGHT JOIN"},
        {5, "CROSS JOIN"}, {6, "FULL OUTER JOIN"}, {7, ""}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(Tools::joinTypeName(code), name) << code;
}

TEST_F(IdentifierTools, AliasPathsOfNestedSubqueries)
{
    parse("SELECT * FROM (SELECT * FROM (SELECT 1 AS one) q2, (SELECT 2 AS two) q3) q1, (SELECT 3) AS q4");
    auto* q1 = static_cast<SQLSubquerySourceComponent*>(source("q1"));
    auto* q4 = static_cast<SQLSubquerySourceComponent*>(source("q4"));
    ASSERT_TRUE(q1 && q4);
    // Lists the subqueries directly inside q1 in source order, so index 0 is q2 and index 1 is q3.
    const auto inner = collectSourceTreeComponents<SQLSubquerySourceComponent>(q1->statement->sourceExpr->root);
    ASSERT_EQ(inner.size(), 2u);
    using Component::AbstractTopLevelQueryComponent;
    // Turns each statement into a pointer to the base class, the key type of the map.
    auto top = [](AbstractTopLevelQueryComponent* s) { return s; };
    // A path is the given prefix followed by the aliases from the outside in: q3 lies in q1, so
    // the prefix p gives p, q1, q3.
    const Tools::YXTopLevelQueryComponentAliasPaths expected{{top(&statement()), {"p"}},
                                                            {top(q1->statement), {"p", "q1"}},
                                                            {top(inner[0]->statement), {"p", "q1", "q2"}},
                                                            {top(inner[1]->statement), {"p", "q1", "q3"}},
                                                            {top(q4->statement), {"p", "q4"}}};
    EXPECT_EQ(Tools::obtainTopLevelQueryComponentAliasPaths(&statement(), {"p"}), expected);

    // Below a subquery without alias nothing gets an entry.
    q1->alias.clear();
    // Clearing one alias drops three of the five entries, since q2 and q3 can be reached only
    // through q1. The empty prefix leaves the outer statement with an empty path, but it keeps its
    // entry.
    const Tools::YXTopLevelQueryComponentAliasPaths withoutQ1{{top(&statement()), {}}, {top(q4->statement), {"q4"}}};
    EXPECT_EQ(Tools::obtainTopLevelQueryComponentAliasPaths(&statement(), {}), withoutQ1);
    EXPECT_TRUE(Tools::obtainTopLevelQueryComponentAliasPaths(nullptr, {"p"}).empty());
}

} // namespace
