// The validation tool exports on an engine's statement, their maps of
// findings, the join scopes of a FROM layout, and every tool export on a
// null engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/statement_host.h"
#include "support/tool_host.h"

using YXTest::newStringList;
using YXTest::takeItems;
using YXTest::TestHost;
using YXTest::ToolHost;
using Lines = std::vector<std::string>;

namespace {

// Fixture for the checks that answer with a map of findings. The keys of such a map are the
// component pointers themselves, so each test fetches the pointers from the element records with
// these helpers and looks its findings up by them.
class ValidationToolExports : public YXTest::ToolExportTest {
protected:

    // The cast is unchecked: element must be a column list such as GROUP BY's. The SELECT list has
    // a record type of its own and goes through selectColumns().
    std::vector<void*> columnsOf(void* element)
    {
        YXELEMSQLColumnExprData record{};
        yx_getELEMSQLColumnExprData(static_cast<ELEMSQLColumnExpr*>(element), &record);
        return YXTest::itemsOf(record.columns);
    }
    std::vector<void*> selectColumns()
    {
        YXELEMSQLSelectColumnExprData record{};
        yx_getELEMSQLSelectColumnExprData(host.elements().selectColumnExpr, &record);
        return YXTest::itemsOf(record.columns);
    }
    // The reasons of a map in key order; the map is freed.
    static std::vector<int32_t> reasons(YXInvalidReasonMap* map)
    {
        std::vector<int32_t> out;
        for (size_t i = 0; i < yx_getInvalidReasonMapCount(map); ++i)
            out.push_back(yx_getInvalidReasonMapValueAt(map, i));
        // One past the last entry must give -1. For an empty map that is index 0, so this line
        // also covers maps without findings.
        EXPECT_EQ(yx_getInvalidReasonMapValueAt(map, out.size()), -1);
        yx_deleteInvalidReasonMap(map);
        return out;
    }
    // Gives -1 for a key that is not in the map. The start value 99 shows up in the result if the
    // lookup reports success without writing a reason. The map stays with the caller, unlike in
    // reasons().
    static int32_t reasonOf(const YXInvalidReasonMap* map, const void* key)
    {
        uint32_t reason = 99;
        return yx_findInvalidReason(map, key, &reason) ? static_cast<int32_t>(reason) : -1;
    }
};

TEST_F(ValidationToolExports, ColumnsAreCheckedAgainstFromAndTheCatalog)
{
    host.parse("SELECT t.a, t.zz, x.b, 1 AS one FROM t ORDER BY t.a");
    // In list order: 0 is t.a, 1 is t.zz, 2 is x.b and 3 is the expression 1 AS one. Only 1 and 2
    // are expected in the map, so the count of 2 also shows that the expression is not reported.
    const std::vector<void*> select = selectColumns();

    YXInvalidReasonMap* found = yx_invalidateRefComponents(0, host.engine, sender());
    EXPECT_EQ(yx_getInvalidReasonMapCount(found), 2u);
    EXPECT_EQ(reasonOf(found, select[1]), int32_t{YXInvalidReasonFieldNotInTable});
    EXPECT_EQ(reasonOf(found, select[2]), int32_t{YXInvalidReasonQualifierNamesNoSource});
    EXPECT_EQ(reasonOf(found, select[0]), -1);
    // Reason 2 counts as a change, though nothing was cleared.
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {0} 0"}));

    // Erasing a key, and one that is not there.
    yx_eraseInvalidReasonMapKey(found, select[1]);
    // t.a was never a key, so this call must leave the map alone: the count goes from 2 to 1
    // through the first erase and stays there.
    yx_eraseInvalidReasonMapKey(found, select[0]);
    EXPECT_EQ(yx_getInvalidReasonMapCount(found), 1u);
    EXPECT_EQ(yx_getInvalidReasonMapValueAt(found, 0), int32_t{YXInvalidReasonQualifierNamesNoSource});
    yx_deleteInvalidReasonMap(found);

    // ORDER BY is checked the same way; another kind finds nothing, posts nothing.
    EXPECT_TRUE(reasons(yx_invalidateRefComponents(5, host.engine, sender())).empty());
    // The kind number selects the clause. In these tests 0 is SELECT, 1 the ON conditions of
    // joins, 2 WHERE, 3 GROUP BY, 4 HAVING and 5 ORDER BY. Kind 1 has no column list to check
    // here, hence the empty map.
    EXPECT_TRUE(reasons(yx_invalidateRefComponents(1, host.engine, sender())).empty());
    EXPECT_TRUE(host.log.take().empty());
    // The columns with findings are still written as they were. The added ASC is the writer
    // spelling out the default direction, not an effect of the checks.
    EXPECT_EQ(host.sql(), "SELECT t.a, t.zz, x.b, 1 AS one FROM t ORDER BY t.a ASC");
}

TEST_F(ValidationToolExports, ASourceThatLeftFromIsClearedFromItsColumns)
{
    host.parse("SELECT u.k, t.a FROM t, u GROUP BY u.k");
    // u is taken out of FROM through its rows.
    YXComponentsListLayout* layout = yx_createComponentsListLayout();
    yx_setListLayoutSources(layout, host.elements().sourceExpr);
    // The comma has a row of its own, so the rows are t, comma, u and row 2 is u.
    yx_removeItem(layout, host.engine, 1, sender(), yx_getListLayoutItem(layout, 2));
    yx_deleteComponentsListLayout(layout);
    // Drops what the removal itself posted, so that the log compared in the loop holds the
    // notification of the check alone.
    host.log.take();

    // Every clause that may name u is checked before the statement is
    // written again: the columns still point at the deleted source.
    for (const int32_t kind : {0, 3}) {
        // Element 0 is u.k in both clauses. SELECT also holds t.a, whose source is still in FROM,
        // so the count stays at 1 for either kind. at() throws on an empty list instead of reading
        // past its end.
        const std::vector<void*> columns =
            kind == 0 ? selectColumns() : columnsOf(host.elements().groupByExpr);
        YXInvalidReasonMap* found = yx_invalidateRefComponents(kind, host.engine, sender());
        EXPECT_EQ(yx_getInvalidReasonMapCount(found), 1u) << kind;
        EXPECT_EQ(reasonOf(found, columns.at(0)), int32_t{YXInvalidReasonSourceGone}) << kind;
        yx_deleteInvalidReasonMap(found);
        EXPECT_EQ(host.log.take(), (Lines{"modified sender {" + std::to_string(kind) + "} 0"}));
        YXSQLFieldColumnComponentData column{};
        yx_getSQLFieldColumnComponentData(static_cast<SQLFieldColumnComponent*>(columns[0]), &column);
        // The check does more than report: it sets the column's source pointer to null, so that
        // the column no longer refers to the deleted source.
        EXPECT_EQ(column.source, nullptr) << kind;
    }
    // Only the link to the source is cleared. The column keeps its written qualifier, so u.k still
    // appears in both clauses although u has left FROM.
    EXPECT_EQ(host.sql(), "SELECT u.k, t.a FROM t GROUP BY u.k");
}

TEST_F(ValidationToolExports, ConditionOperandsAndSubqueriesWithoutAlias)
{
    host.parse("SELECT * FROM t JOIN u ON t.a = z.k, (SELECT 1 AS one) AS q WHERE t.b IS NULL AND x.y = 2 "
               "HAVING 1 = 1");
    const YXSQLSelectStmtComponentData elements = host.elements();
    // The host clears the subquery's alias.
    auto* subquery = reinterpret_cast<SQLSubquerySourceComponent*>(host.source("q"));
    // The whole record is read first and written back with one field changed, because the setter
    // takes a full record and the other fields must keep their values.
    YXSQLSubquerySourceComponentData named{};
    yx_getSQLSubquerySourceComponentData(subquery, &named);
    named.alias = nullptr;
    yx_setSQLSubquerySourceComponentData(subquery, &named);

    // WHERE: x.y names no source (its slot's reason); IS NULL has no right operand.
    EXPECT_EQ(reasons(yx_invalidateConditionComponents(elements.whereExpr, 2, host.engine, sender())),
              (std::vector<int32_t>{YXInvalidReasonQualifierNamesNoSource}));
    // HAVING 1 = 1 compares two constants, so there is no column to look up and nothing to find.
    EXPECT_TRUE(reasons(yx_invalidateConditionComponents(elements.havingExpr, 4, host.engine, sender())).empty());
    EXPECT_TRUE(reasons(yx_invalidateConditionComponents(nullptr, 2, host.engine, sender())).empty());
    // Unlike the column check, which posted a modification along with its findings, the condition
    // check finds x.y and posts nothing.
    EXPECT_TRUE(host.log.take().empty());

    // The join's ON chain: z names no source either.
    SQLJoinSourceNodeComponent* join = host.joins().at(1);
    EXPECT_EQ(reasons(yx_invalidateJoinConditionComponents(join, 1, host.engine, sender())),
              (std::vector<int32_t>{YXInvalidReasonQualifierNamesNoSource}));
    EXPECT_TRUE(reasons(yx_invalidateJoinConditionComponents(nullptr, 1, host.engine, sender())).empty());

    // The subquery without alias.
    YXInvalidReasonMap* found = yx_invalidateSubquerySourceComponents(host.engine);
    EXPECT_EQ(yx_getInvalidReasonMapCount(found), 1u);
    // The key is the subquery source itself, not a column. The count of 1 shows that the plain
    // sources t and u are not reported for having no alias.
    EXPECT_EQ(reasonOf(found, subquery), int32_t{YXInvalidReasonSubqueryWithoutAlias});
    yx_deleteInvalidReasonMap(found);
    EXPECT_TRUE(host.log.take().empty());
}

// A join's scope is the set of sources its ON conditions may name: those on its left and the one
// it joins. Conditions naming a source outside it are first listed, then removed.
TEST_F(ValidationToolExports, JoinScopesAndTheConditionsThatReachOutsideThem)
{
    host.parse("SELECT * FROM t JOIN u ON t.a = u.a AND t.b = v.k JOIN v ON u.k = v.k, w");
    YXComponentsListLayout* layout = yx_createComponentsListLayout();
    yx_setListLayoutSources(layout, host.elements().sourceExpr);
    // Rows: t, J1, u, J2, v, comma, w.
    ASSERT_EQ(yx_getListLayoutItemCount(layout), 7u);
    SQLAbstractSourceComponent* t = host.source("t");
    SQLAbstractSourceComponent* u = host.source("u");
    SQLAbstractSourceComponent* v = host.source("v");

    EXPECT_EQ(takeItems(yx_findItemComponentsInJoinScope(layout, 1)), (std::vector<void*>{t, u}));
    // The left side is listed from the nearest source outwards, then the joined source: for J2
    // that is u, t, then v. The order is part of the expected result.
    EXPECT_EQ(takeItems(yx_findItemComponentsInJoinScope(layout, 3)), (std::vector<void*>{u, t, v}));
    // Row 7 is one past the last of the seven rows. It gives a null pointer, not an empty list,
    // and so does a null layout.
    EXPECT_EQ(yx_findItemComponentsInJoinScope(layout, 7), nullptr);
    EXPECT_EQ(yx_findItemComponentsInJoinScope(nullptr, 1), nullptr);

    // t.b = v.k reaches outside J1's scope [t, u]: found, then removed.
    SQLJoinSourceNodeComponent* j1 = host.joins().at(2);
    YXSQLJoinSourceNodeComponentData record{};
    yx_getSQLJoinSourceNodeComponentData(j1, &record);
    YXSQLAbstractConditionComponentData first{};
    yx_getSQLAbstractConditionComponentData(record.condition, &first);
    // J1's chain is t.a = u.a, then t.b = v.k. v is joined only later, by J2, so the second
    // condition, first.next, is the one reported.
    EXPECT_EQ(takeItems(yx_invalidateJoinConditions(layout, 1, host.engine)), (std::vector<void*>{first.next}));
    // Row 0 is the source t and not a join, so it has no conditions to check. The result is an
    // empty list.
    EXPECT_TRUE(takeItems(yx_invalidateJoinConditions(layout, 0, host.engine)).empty());
    EXPECT_TRUE(takeItems(yx_invalidateJoinConditions(nullptr, 1, host.engine)).empty());
    EXPECT_TRUE(host.log.take().empty());
    // Listing left the statement alone and posted nothing. This call takes the condition out of
    // the chain and posts one modification of kind 1. J2's u.k = v.k stays, as both of its sources
    // are in J2's scope.
    yx_removeInvalidJoinConditions(host.engine, sender(), layout, 1);
    EXPECT_EQ(host.sql(), "SELECT * FROM t JOIN u ON t.a = u.a JOIN v ON u.k = v.k, w");
    EXPECT_EQ(host.log.take(), (Lines{"modified sender {1} 0"}));

    // A negative row is refused with the export's code.
    EXPECT_EQ(yx_findItemComponentsInJoinScope(layout, -1), nullptr);
    // Exactly one message is expected, so the refusals of row 7 and of the null layout above were
    // silent.
    EXPECT_EQ(TestHost::instance().messages(),
              (Lines{"Unknown Internal Error (YX22149896).\n\ninvalid vector subscript\n"}));
    TestHost::instance().clearRecords();
    yx_deleteComponentsListLayout(layout);
}

// A null engine is an engine without current statement: every tool export
// that takes one gives its empty result, changes nothing, posts nothing and
// reports nothing.
TEST(ToolExportsWithoutEngine, FindNothingAndChangeNothing)
{
    TestHost::instance().install();
    YXTest::HostStatement s("SELECT t.a FROM t JOIN u ON t.a = u.k WHERE t.b = 1");
    // The root of the FROM tree is the join itself and its first child is the node of t. The casts
    // below rely on this shape and on the ON condition being a comparison.
    const YXBinaryTreeNodeData top = YXTest::nodeData(s.root());
    auto* t = static_cast<SQLAbstractSourceComponent*>(YXTest::nodeData(top.first).value);
    auto* join = reinterpret_cast<SQLJoinSourceNodeComponent*>(top.value);
    YXSQLJoinSourceNodeComponentData on{};
    yx_getSQLJoinSourceNodeComponentData(join, &on);
    auto* condition = reinterpret_cast<SQLCompareConditionComponent*>(on.condition);
    YXIdentifierCandidate* candidate = yx_createIdentifierCandidate(nullptr);
    YXComponentsListLayout* layout = yx_createComponentsListLayout();
    yx_setListLayoutSources(layout, s.from());

    // Requires a map that exists and has no entries: a null map fails the check, as the empty
    // result of these exports is an empty map.
    auto emptyMap = [](YXInvalidReasonMap* map) {
        const bool empty = map && yx_getInvalidReasonMapCount(map) == 0;
        yx_deleteInvalidReasonMap(map);
        return empty;
    };
    auto emptyList = [](YXPointerList* list) { return list && takeItems(list).empty(); };
    // The lambdas capture the components, the layout and the candidate by reference, so they must
    // run before the deletions at the end. Exports without a result return true here; for them the
    // check is the unchanged text and the absence of messages in the loop below.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"yx_makeJoinLinkIfNecessary",
         [&] {
             yx_makeJoinLinkIfNecessary(nullptr, nullptr, t, "a", t, "b");
             return true;
         }},
        {"yx_makeJoinLinkByForeignKeyIfNecessary",
         [&] {
             yx_makeJoinLinkByForeignKeyIfNecessary(nullptr, nullptr,
                                                    reinterpret_cast<SQLIdentifierSourceComponent*>(t));
             return true;
         }},
        {"yx_findNeighbourItemComponents",
         [&] {
             // Both outputs start out non-null, so the check passes only if the export writes null
             // to them and does not merely return early.
             SQLAbstractSourceComponent* b = t;
             SQLAbstractSourceComponent* a = t;
             yx_findNeighbourItemComponents(nullptr, reinterpret_cast<AbstractQueryComponent*>(t), &b, &a);
             return !b && !a;
         }},
        {"yx_findItemComponentsOfJoinComponent",
         [&] {
             SQLAbstractSourceComponent* l = t;
             SQLAbstractSourceComponent* r = t;
             YXPointerList* list = yx_createPointerList();
             yx_appendPointerToList(list, condition);
             yx_findItemComponentsOfJoinComponent(nullptr, join, &l, &r, list);
             // The two source outputs are reset, but the caller's list keeps the condition it
             // already held.
             return !l && !r && takeItems(list) == std::vector<void*>{condition};
         }},
        {"yx_findJoinComponentsOfConditionSources",
         [&] {
             YXPointerList* list = yx_createPointerList();
             yx_appendPointerToList(list, join);
             yx_findJoinComponentsOfConditionSources(nullptr, condition, list);
             // Here, in contrast, the join put into the list beforehand must be gone: the export
             // empties the list even without an engine.
             return takeItems(list).empty();
         }},
        {"yx_changeItemComponentAllSelection",
         [&] {
             yx_changeItemComponentAllSelection(nullptr, nullptr, t, true, true);
             return true;
         }},
        {"yx_changeItemComponentFieldSelection",
         [&] {
             yx_changeItemComponentFieldSelection(nullptr, nullptr, t, "a", false);
             return true;
         }},
        {"yx_addIdentifierComponentToExpression",
         [&] { return yx_addIdentifierComponentToExpression(nullptr, nullptr, candidate) == nullptr; }},
        {"yx_findTargetIdentifierCandidate",
         [&] {
             return !yx_findTargetIdentifierCandidate(reinterpret_cast<AbstractQueryComponent*>(t), nullptr, true);
         }},
        {"yx_obtainAndFetchSubqueryFieldList",
         [&] {
             yx_obtainAndFetchSubqueryFieldList(nullptr, nullptr, 1, nullptr,
                                                [](int32_t, void*, const SQLSubquerySourceComponent*,
                                                   const YXStringList*) {
                                                    ADD_FAILURE() << "delivered without engine";
                                                    return false;
                                                });
             return true;
         }},
        {"yx_invalidateRefComponents", [&] { return emptyMap(yx_invalidateRefComponents(0, nullptr, nullptr)); }},
        {"yx_invalidateConditionComponents",
         [&] { return emptyMap(yx_invalidateConditionComponents(s.data().whereExpr, 2, nullptr, nullptr)); }},
        {"yx_invalidateJoinConditionComponents",
         [&] { return emptyMap(yx_invalidateJoinConditionComponents(join, 1, nullptr, nullptr)); }},
        {"yx_invalidateSubquerySourceComponents",
         [&] { return emptyMap(yx_invalidateSubquerySourceComponents(nullptr)); }},
        {"yx_invalidateJoinConditions", [&] { return emptyList(yx_invalidateJoinConditions(layout, 1, nullptr)); }},
        {"yx_removeInvalidJoinConditions",
         [&] {
             yx_removeInvalidJoinConditions(nullptr, nullptr, layout, 1);
             return true;
         }},
    };
    YXQueryComponentStringifier* writer = yx_createStringifier(2, 0);
    // The text is taken before the first call and compared after each one, so a change is reported
    // under the name of the export that made it.
    const std::string text = YXTest::written(writer, s.statement());
    for (const auto& [name, call] : calls) {
        EXPECT_TRUE(call()) << name;
        EXPECT_EQ(YXTest::written(writer, s.statement()), text) << name;
        EXPECT_TRUE(TestHost::instance().messages().empty()) << name;
    }
    yx_deleteStringifier(writer);
    yx_deleteComponentsListLayout(layout);
    yx_deleteIdentifierCandidate(candidate);
}

} // namespace
