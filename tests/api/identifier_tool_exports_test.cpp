// The identifier, source and subquery tool exports on an engine's
// statement and its candidate tree, and the candidates a refresh takes out,
// which the host frees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/statement_host.h"
#include "support/tool_host.h"

using YXTest::newStringList;
using YXTest::take;
using YXTest::takeItems;
using YXTest::TestHost;
using YXTest::textsOf;
using YXTest::ToolHost;
using Lines = std::vector<std::string>;

namespace {

class IdentifierToolExports : public YXTest::ToolExportTest {
protected:

    // The select list's columns.
    std::vector<AbstractQueryComponent*> columns()
    {
        YXELEMSQLSelectColumnExprData record{};
        yx_getELEMSQLSelectColumnExprData(host.elements().selectColumnExpr, &record);
        std::vector<AbstractQueryComponent*> out;
        for (void* item : YXTest::itemsOf(record.columns))
            out.push_back(static_cast<AbstractQueryComponent*>(item));
        return out;
    }
};

TEST_F(IdentifierToolExports, ACatalogTableIsAddedToFromAndFoundByItsNames)
{
    host.parse("SELECT t.a FROM t");
    YXIdentifierCandidate* u = host.candidate("s/u");
    ASSERT_NE(u, nullptr);

    SQLIdentifierSourceComponent* added = yx_addIdentifierComponentToExpression(host.engine, sender(), u);
    ASSERT_NE(added, nullptr);
    // The current schema s is left out of the text.
    EXPECT_EQ(host.sql(), "SELECT t.a FROM t, u");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0", "modified sender {1} 0"}));

    // By qualifier path and name; the alias counts unless it is ignored.
    YXStringList* schema = newStringList({"s"});
    YXStringList* none = newStringList({});
    EXPECT_EQ(yx_findTargetIdentifierSourceNode(host.elements().sourceExpr, schema, "u", "x", true), added);
    EXPECT_EQ(yx_findTargetIdentifierSourceNode(host.elements().sourceExpr, schema, "u", "x", false), nullptr);
    EXPECT_EQ(yx_findTargetIdentifierSourceNode(host.elements().sourceExpr, none, "u", nullptr, false), nullptr);
    EXPECT_EQ(takeItems(yx_findTargetIdentifierSourceNodes(host.elements().sourceExpr, schema, "u", "", false)),
              (std::vector<void*>{added}));
    EXPECT_TRUE(takeItems(yx_findTargetIdentifierSourceNodes(nullptr, schema, "u", "", false)).empty());

    // The field column a of t (the parse qualified t with the current
    // schema); none with a function, another field or another qualifier.
    AbstractQueryComponent* a = columns().at(0);
    const YXSQLSelectStmtComponentData e = host.elements();
    EXPECT_EQ(reinterpret_cast<AbstractQueryComponent*>(yx_findFieldColumnComponent(
                  e.selectColumnExpr, e.sourceExpr, schema, "t", "", "a", "", "", true)),
              a);
    EXPECT_EQ(yx_findFieldColumnComponent(e.selectColumnExpr, e.sourceExpr, schema, "t", "", "a", "", "count", true),
              nullptr);
    EXPECT_EQ(yx_findFieldColumnComponent(e.selectColumnExpr, e.sourceExpr, schema, "t", "", "b", "", "", true),
              nullptr);
    EXPECT_EQ(yx_findFieldColumnComponent(e.selectColumnExpr, e.sourceExpr, none, "t", "", "a", "", "", true),
              nullptr);

    // The catalog entries of the table and of its field.
    EXPECT_EQ(yx_findTargetIdentifierCandidate(reinterpret_cast<AbstractQueryComponent*>(added), host.engine, false),
              u);
    EXPECT_EQ(yx_findTargetIdentifierCandidate(a, host.engine, false), host.candidate("s/t/a"));
    EXPECT_EQ(yx_findTargetIdentifierCandidate(a, host.engine, true), host.candidate("s/t"));
    EXPECT_EQ(yx_findTargetIdentifierCandidate(a, nullptr, false), nullptr);
    yx_deleteStringList(schema);
    yx_deleteStringList(none);
}

TEST_F(IdentifierToolExports, JoinTypesHaveTheirNames)
{
    const std::vector<std::pair<uint32_t, std::string>> names = {
        {0, "[Custom Join]"}, {1, ","},          {2, "INNER JOIN"},      {3, "LEFT JOIN"},
        {4, "RIGHT JOIN"},    {5, "CROSS JOIN"}, {6, "FULL OUTER JOIN"}, {7, ""},
        {0xFFFFFFFFu, ""}};
    for (const auto& [type, name] : names)
        EXPECT_EQ(take(yx_joinTypeName(type)), name) << type;
}

// Each delivery of a subquery's field names: its id and subquery, then the names.
struct FieldLists {
    std::vector<Lines> delivered;
    static bool done(int32_t id, void* context, const SQLSubquerySourceComponent* subquery,
                     const YXStringList* fieldNames)
    {
        Lines delivery{std::to_string(id) + " " + YXTest::name(subquery)};
        for (const std::string& field : textsOf(fieldNames))
            delivery.push_back(field);
        static_cast<FieldLists*>(context)->delivered.push_back(delivery);
        return false;
    }
};

TEST_F(IdentifierToolExports, ASubquerysFieldsAreFetchedBeforeTheyAreDelivered)
{
    // v is not in the tree until the worker asks the host for it.
    host.parse("SELECT q.k FROM (SELECT *, t.a AS z FROM v JOIN t ON t.a = v.k) q");
    EXPECT_EQ(host.candidate("s/v/k"), nullptr);
    auto* q = reinterpret_cast<SQLSubquerySourceComponent*>(host.source("q"));
    YXTest::nameObject(q, "q");

    FieldLists lists;
    yx_obtainAndFetchSubqueryFieldList(host.engine, q, 7, &lists, &FieldLists::done);
    ASSERT_EQ(lists.delivered.size(), 1u);
    // The named column first; then the fields of the tables that "*"
    // stands for, table by table in the order of their catalog entries'
    // addresses.
    Lines fields = lists.delivered[0];
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0], "7 q");
    EXPECT_EQ(fields[1], "z");
    std::sort(fields.begin() + 2, fields.end());
    EXPECT_EQ(Lines(fields.begin() + 2, fields.end()), (Lines{"a", "b", "c", "k", "y"}));
    EXPECT_NE(host.candidate("s/v/k"), nullptr);

    // Without a callback, or a subquery, nothing is delivered.
    yx_obtainAndFetchSubqueryFieldList(host.engine, q, 8, &lists, nullptr);
    yx_obtainAndFetchSubqueryFieldList(host.engine, nullptr, 9, &lists, &FieldLists::done);
    EXPECT_EQ(lists.delivered.size(), 1u);
}

// The map's layout, which the diagram's layout export reads as its
// identifying names.
using AliasPaths = std::map<uint64_t, std::vector<std::string>>;

TEST_F(IdentifierToolExports, NestedStatementsAreKeyedByTheirAliasPaths)
{
    host.parse("SELECT * FROM (SELECT * FROM (SELECT 1 AS one) q2) q1, (SELECT 2 AS two) AS q3");
    auto statementOf = [](SQLAbstractSourceComponent* subquery) {
        YXSQLSubquerySourceComponentData record{};
        yx_getSQLSubquerySourceComponentData(reinterpret_cast<SQLSubquerySourceComponent*>(subquery), &record);
        return record.statement;
    };
    SQLSelectStmtComponent* q1 = statementOf(host.source("q1"));
    SQLSelectStmtComponent* q3 = statementOf(host.source("q3"));
    YXSQLSelectStmtComponentData inner{};
    yx_getSQLSelectStmtComponentData(q1, &inner);
    YXELEMSQLSourceExprData innerFrom{};
    yx_getELEMSQLSourceExprData(inner.sourceExpr, &innerFrom);
    SQLSelectStmtComponent* q2 = statementOf(YXTest::nodeData(innerFrom.root).value);
    auto key = [](const void* statement) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(statement)); };

    YXStringList* prefix = newStringList({"p"});
    YXAliasPathMap* map = yx_obtainTopLevelQueryComponentAliasPaths(
        reinterpret_cast<AbstractTopLevelQueryComponent*>(host.statement()), prefix);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(*reinterpret_cast<const AliasPaths*>(map), (AliasPaths{{key(host.statement()), {"p"}},
                                                                     {key(q1), {"p", "q1"}},
                                                                     {key(q2), {"p", "q1", "q2"}},
                                                                     {key(q3), {"p", "q3"}}}));
    yx_deleteAliasPathMap(map);

    // An empty prefix; a statement of another kind, or none, maps nothing.
    YXStringList* empty = newStringList({});
    map = yx_obtainTopLevelQueryComponentAliasPaths(reinterpret_cast<AbstractTopLevelQueryComponent*>(q3), empty);
    EXPECT_EQ(*reinterpret_cast<const AliasPaths*>(map), (AliasPaths{{key(q3), {}}}));
    yx_deleteAliasPathMap(map);
    map = yx_obtainTopLevelQueryComponentAliasPaths(nullptr, empty);
    EXPECT_TRUE(reinterpret_cast<const AliasPaths*>(map)->empty());
    yx_deleteAliasPathMap(map);
    yx_deleteStringList(prefix);
    yx_deleteStringList(empty);
}

// The engine deletes no candidate: those that a forced refresh takes out of
// the tree are freed by the host's updater, the rest with the engine (the
// sanitizer build finds any that is not).
TEST_F(IdentifierToolExports, CandidatesARefreshTakesOutAreTheHostsToFree)
{
    host.parse("SELECT t.a, t.c FROM t");
    YXIdentifierCandidate* t = host.candidate("s/t");
    ASSERT_NE(host.candidate("s/t/c"), nullptr);
    host.catalog["s/t"] = {{"a", 7}, {"b", 7}};

    yx_requestIdentifierCandidateChildren(host.engine, t, true);
    yx_refreshRequestedIdentifierCandidateChildren(host.engine);
    EXPECT_EQ(host.freed, (Lines{"s/t/c"}));
    EXPECT_EQ(host.candidate("s/t/c"), nullptr);

    // The column of the field that went is found invalid now.
    YXInvalidReasonMap* found = yx_invalidateRefComponents(0, host.engine, sender());
    uint32_t reason = 99;
    EXPECT_EQ(yx_getInvalidReasonMapCount(found), 1u);
    EXPECT_TRUE(yx_findInvalidReason(found, columns().at(1), &reason));
    EXPECT_EQ(reason, uint32_t{YXInvalidReasonFieldNotInTable});
    yx_deleteInvalidReasonMap(found);
}

} // namespace
