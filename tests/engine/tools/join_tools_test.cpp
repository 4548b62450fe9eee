// The join tools: a field dropped on a field, the joins and conditions
// found around a join, and joins and conditions removed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tools/join_tools.h"
#include "model/component_type_test.h"
#include "tools/tool_fixture.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
namespace Join = YX::Tools::SQL;
using Kinds = std::vector<std::set<int32_t>>;
using Sources = std::vector<SQLAbstractSourceComponent*>;

// The element kind that the tests expect in a modification note; Kinds{{kFrom}} thus means one
// notification that names the FROM clause and nothing else.
constexpr auto kFrom = TopLevelQueryComponentElementSource;

class JoinTools : public ToolTest {
protected:
    // Drops field `fieldA` of `a` on field `fieldB` of `b`, on the main thread.
    void link(const std::string& a, const std::string& fieldA, const std::string& b, const std::string& fieldB)
    {
        // The sources are looked up by name before the call, so both must come from the latest
        // parse. Clearing the log first makes a later modified() report this link alone.
        SQLAbstractSourceComponent* sa = source(a);
        SQLAbstractSourceComponent* sb = source(b);
        engine.log().clear();
        onMain([&] { Join::makeJoinLinkIfNecessary(engine.get(), &engine, sa, fieldA, sb, fieldB); });
    }
    // Returns condition `i` of the join's linked list, counted from 0. The result is null when the
    // list is shorter, which the tests use to prove that a condition is gone, and also when the
    // entry is not a comparison, such as a bracket.
    SQLCompareConditionComponent* onCondition(SQLJoinSourceNodeComponent* j, size_t i)
    {
        SQLAbstractConditionComponent* c = j->condition;
        while (c && i-- > 0)
            c = c->next;
        return Component::as<SQLCompareConditionComponent>(c);
    }
};

TEST_F(JoinTools, AFieldDroppedBetweenTwoCommaSeparatedTables)
{
    parse("SELECT t.a, u.k FROM s.t, s.u");
    EXPECT_EQ(fromRows(), "t | , | u");
    link("t", "a", "u", "k");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | u");
    // The drop does two things in one edit: the comma becomes an INNER JOIN, and the two field
    // names become its first condition.
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.a = u.k");
    SQLCompareConditionComponent* on = onCondition(join(0), 0);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->connector, LogicalOpAnd);
    EXPECT_EQ(on->compareOp, CompareOpEqual);
    EXPECT_EQ(modified(), (Kinds{{kFrom}}));
    expectAccepted();

    // Joined already: one more condition.
    link("u", "x", "t", "b");
    // The new condition is appended after the existing one and keeps the order of the drop, u.x
    // before t.b, although t stands left of u in the join.
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.a = u.k AND u.x = t.b");
    EXPECT_EQ(modified(), (Kinds{{kFrom}}));
    expectAccepted();
}

TEST_F(JoinTools, AFieldDroppedAmongThreeTables)
{
    parse("SELECT * FROM s.t, s.v, s.u");
    EXPECT_EQ(fromRows(), "t | , | v | , | u");
    link("t", "a", "u", "k");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | u | , | v") << "the two joined directly, the one between them after";
    // v had stood between the two tables. Joining t and u directly moves it behind them, still
    // attached by a comma, so no table is lost from the clause.
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.a = u.k, v");
    EXPECT_EQ(modified(), (Kinds{{kFrom}}));
    expectAccepted();

    parse("SELECT * FROM s.w, s.t, s.v, s.u");
    // Now the drop goes from the later table to the earlier one. The tables keep their written
    // order, t before u, and only the condition follows the drop: u.k = t.a.
    link("u", "k", "t", "a");
    EXPECT_EQ(fromRows(), "w | , | t | INNER JOIN | u | , | v");
    EXPECT_EQ(fromText(), "w, t INNER JOIN u ON u.k = t.a, v");
    // join(0) is the root of the tree here, the comma before v; the new INNER JOIN sits below it.
    EXPECT_EQ(join(0)->joinType, JoinTypeComma);
    expectAccepted();
}

TEST_F(JoinTools, LinksThatChangeNothingOrOnlyTheJoin)
{
    parse("SELECT * FROM s.t, s.u, (SELECT 1 AS one) q, generate_series(1, 2) AS f");
    // A source linked to itself must leave the tree alone. As link() clears the log each time, the
    // modified() check below speaks for the second call, and the comparison of the FROM text
    // covers both.
    link("t", "a", "t", "b");
    link("t", "a", "f", "x");
    EXPECT_TRUE(modified().empty()) << "an expression source is not linked";
    // A source that belongs to no tree. It cannot be found by name, so the tool is called directly
    // instead of through link().
    SQLIdentifierSourceComponent elsewhere;
    engine.log().clear();
    onMain([&] { Join::makeJoinLinkIfNecessary(engine.get(), &engine, source("t"), "a", &elsewhere, "k"); });
    EXPECT_TRUE(modified().empty());
    EXPECT_EQ(fromText(), "t, u, ( SELECT 1 AS one ) AS q, generate_series(1, 2) AS f");

    // An empty field name still turns the comma into a join but adds no ON. PostgreSQL's grammar
    // requires ON or USING after INNER JOIN, so acceptance is checked only after the next link has
    // supplied a condition.
    link("u", "", "q", "one");
    EXPECT_EQ(fromText(), "t, u INNER JOIN ( SELECT 1 AS one ) AS q, generate_series(1, 2) AS f")
        << "no condition without both names";
    EXPECT_EQ(modified(), (Kinds{{kFrom}}));
    link("q", "one", "u", "k");
    EXPECT_EQ(fromText(), "t, u INNER JOIN ( SELECT 1 AS one ) AS q ON q.one = u.k, generate_series(1, 2) AS f");
    expectAccepted();
}

TEST_F(JoinTools, NeighboursAndTheSourcesOfAJoin)
{
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a AND t.b > 1 AND u.k = t.c, s.v, s.w");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | u | , | v | , | w");
    SQLAbstractSourceComponent* before = nullptr;
    SQLAbstractSourceComponent* after = nullptr;
    // Joins are counted from the root of a left-deep tree, so the join written first has the
    // highest index: 2 is the INNER JOIN, 1 the comma before v, 0 the comma before w.
    SQLJoinSourceNodeComponent* inner = join(2);
    SQLJoinSourceNodeComponent* comma = join(1);
    ASSERT_EQ(inner->joinType, JoinTypeInner);
    // For a join the neighbours are the sources on either side of its own row, here u and v, not
    // the whole left subtree.
    Join::findNeighbourItemComponents(engine.get(), comma, before, after);
    EXPECT_EQ(before, source("u"));
    EXPECT_EQ(after, source("v"));
    // For a source, `before` is the source itself and `after` is the next source, with the comma
    // row between them skipped.
    Join::findNeighbourItemComponents(engine.get(), source("v"), before, after);
    EXPECT_EQ(before, source("v"));
    EXPECT_EQ(after, source("w"));
    // Both outputs still hold v and w from the call above, so this shows that a null item resets
    // them.
    Join::findNeighbourItemComponents(engine.get(), nullptr, before, after);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(after, nullptr);

    // The null entry is there to be replaced: the result must overwrite the list, not append to
    // it.
    std::vector<SQLCompareConditionComponent*> others{nullptr};
    SQLAbstractSourceComponent* left = nullptr;
    SQLAbstractSourceComponent* right = nullptr;
    // t.a = u.a settles left and right. t.b > 1 does not pair two fields and lands in `others`;
    // u.k = t.c joins the same two sources and is left out.
    Join::findItemComponentsOfJoinComponent(engine.get(), inner, left, right, others);
    EXPECT_EQ(left, source("t"));
    EXPECT_EQ(right, source("u"));
    EXPECT_EQ(others, (std::vector<SQLCompareConditionComponent*>{onCondition(inner, 1)}))
        << "the first pair decides; u.k = t.c pairs the two as well";

    // A comma join has no left side: its neighbours, and every comparison.
    comma->condition = new SQLCompareConditionComponent;
    Join::findItemComponentsOfJoinComponent(engine.get(), comma, left, right, others);
    EXPECT_EQ(left, source("u"));
    EXPECT_EQ(right, source("v"));
    EXPECT_EQ(others, std::vector<SQLCompareConditionComponent*>{onCondition(comma, 0)});

    // A join that is not in the tree has no neighbours to find: left becomes null, while `others`
    // keeps the one entry of the previous call.
    SQLJoinSourceNodeComponent stranger;
    Join::findItemComponentsOfJoinComponent(engine.get(), &stranger, left, right, others);
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(others.size(), 1u) << "left as it was";
}

TEST_F(JoinTools, JoinsThatCompareTheSameTwoFields)
{
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a AND t.b = u.x AND u.a = t.a LEFT JOIN s.v ON v.k = u.k "
          "CROSS JOIN s.w");
    SQLJoinSourceNodeComponent* j1 = join(2);
    SQLCompareConditionComponent* given = onCondition(j1, 0);
    std::vector<Component::AbstractQueryComponent*> found{nullptr};
    Join::findJoinComponentsOfConditionSources(engine.get(), given, found);
    // The join comes first, then its matching conditions in list order. The given one is included,
    // and u.a = t.a matches t.a = u.a because the sides may be swapped.
    EXPECT_EQ(found, (std::vector<Component::AbstractQueryComponent*>{j1, given, onCondition(j1, 2)}));

    Join::findJoinComponentsOfConditionSources(engine.get(), onCondition(j1, 1), found);
    EXPECT_EQ(found, (std::vector<Component::AbstractQueryComponent*>{j1, onCondition(j1, 1)}));

    // A comparison without operands names no fields, so the earlier result is emptied and not even
    // a join is reported.
    SQLCompareConditionComponent notFields;
    Join::findJoinComponentsOfConditionSources(engine.get(), &notFields, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(JoinTools, TheSourcesOfTheFieldsOfAJoinCondition)
{
    parse("SELECT * FROM s.t AS a INNER JOIN (s.u INNER JOIN s.v ON u.k = v.k) AS b ON a.a = b.k AND (a.b = 1 OR "
          "s.t.c IS NULL)");
    YXSourceTreeNode* root = statement().sourceExpr->root;
    auto* on = static_cast<SQLJoinSourceNodeComponent*>(root->value);
    auto* bracket = Component::as<SQLBracketedConditionComponent>(on->condition->next);
    ASSERT_NE(bracket, nullptr);
    // Unwraps an operand: it must be a condition value whose first entry is a field column.
    auto fieldOf = [](Component::AbstractQueryComponent* operand) {
        return Component::as<SQLFieldColumnComponent>(
            Component::as<SQLConditionValueComponent>(operand)->values.front());
    };
    auto* first = static_cast<SQLCompareConditionComponent*>(on->condition);
    SQLFieldColumnComponent* aa = fieldOf(first->left);
    SQLFieldColumnComponent* bk = fieldOf(first->right);
    SQLFieldColumnComponent* ab = fieldOf(static_cast<SQLCompareConditionComponent*>(bracket->inner)->left);
    SQLFieldColumnComponent* stc = fieldOf(static_cast<SQLCompareConditionComponent*>(bracket->inner->next)->left);
    // With the links cleared, the search has to resolve these fields from their qualifiers. `ab`
    // keeps its link.
    aa->source = nullptr; // found again by the alias
    bk->source = nullptr;
    stc->source = nullptr;
    // The field was written s.t.c. Pointing its path at s.u makes the expected answer the table u
    // inside the bracket, so the search must match schema and table name and look below the
    // bracket.
    stc->qualifierPath = {"s", "u"};

    Join::YXJoinConditionFieldSources found{{nullptr, nullptr}};
    Join::findParentItemComponentOfJoinConditionFieldComponent(root, found);
    // The list follows the order of the conditions, including those inside brackets. b.k belongs
    // to the bracket node that carries the alias b, not to u or v within it.
    const Join::YXJoinConditionFieldSources expected{
        {aa, source("a")}, {bk, root->second->value}, {ab, source("a")}, {stc, source("u")}};
    EXPECT_EQ(found, expected);
    Join::findParentItemComponentOfJoinConditionFieldComponent(root->first, found);
    EXPECT_TRUE(found.empty()) << "not a join";
}

TEST_F(JoinTools, TheSidesOfAJoin)
{
    // The chain t, J1 u, J2 v, then a comma and w J3 x: J1 and J2 are one
    // chain of joins, J3 another.
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a INNER JOIN s.v ON u.k = v.k, s.w INNER JOIN s.u AS x ON "
          "w.k = x.k");
    YXSourceTreeNode* root = statement().sourceExpr->root;
    // The root is the comma; its first child is the chain ending in J2, and its second child is
    // J3.
    YXSourceTreeNode* j2 = root->first;
    YXSourceTreeNode* j1 = j2->first;
    ASSERT_EQ(static_cast<SQLJoinSourceNodeComponent*>(j1->value)->joinType, JoinTypeInner);
    // source("u") means the table without alias; the second s.u is found only as "x".
    const Sources all{source("t"), source("u"), source("v"), source("w"), source("x")};
    Sources left{nullptr}, right;
    Join::checkItemComponentsSideOnJoinComponent(root, j1, all, left, right);
    EXPECT_EQ(left, (Sources{source("t")}));
    // The right side holds every later source of the chain, so v counts for J1 although J2 is what
    // joins it.
    EXPECT_EQ(right, (Sources{source("u"), source("v")})) << "w and x belong to another chain";
    Join::checkItemComponentsSideOnJoinComponent(root, j2, all, left, right);
    EXPECT_EQ(left, (Sources{source("t"), source("u")}));
    EXPECT_EQ(right, (Sources{source("v")}));
    Join::checkItemComponentsSideOnJoinComponent(root, root->second, all, left, right);
    EXPECT_EQ(left, (Sources{source("w")}));
    EXPECT_EQ(right, (Sources{source("x")}));
}

TEST_F(JoinTools, RemovingAWholeJoinAndSingleConditions)
{
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a AND t.b = u.x AND t.c = u.k AND t.a = u.k INNER JOIN s.v "
          "ON v.k = u.k");
    SQLJoinSourceNodeComponent* j1 = join(1);
    SQLJoinSourceNodeComponent* j2 = join(0);
    ASSERT_EQ(fromRows(), "t | INNER JOIN | u | INNER JOIN | v");

    engine.log().clear();
    // Each pair names a join and one of its conditions; index 3 is t.a = u.k.
    onMain([&] { Join::removeJoins(engine.get(), &engine, {{j1, onCondition(j1, 3)}}); });
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.a = u.a AND t.b = u.x AND t.c = u.k INNER JOIN v ON v.k = u.k");
    EXPECT_EQ(modified(), (Kinds{{kFrom}, {kFrom}})) << "the condition list's edit, then the tool's block";
    expectAccepted();

    // Two conditions of one join named: both go, in one list edit.
    const Join::YXJoinConditionPairs two{{j1, onCondition(j1, 0)}, {j1, onCondition(j1, 2)}};
    engine.log().clear();
    // The pointers were taken before the edit, so removing the first condition does not shift the
    // second: t.a = u.a and t.c = u.k go, t.b = u.x remains.
    onMain([&] { Join::removeJoins(engine.get(), &engine, two); });
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.b = u.x INNER JOIN v ON v.k = u.k");
    EXPECT_EQ(modified(), (Kinds{{kFrom}, {kFrom}}));
    expectAccepted();

    // A whole join: a comma join without condition; J2's condition reached
    // nothing outside its scope and stays.
    const Join::YXJoinConditionPairs whole{{j2, nullptr}};
    engine.log().clear();
    // A null condition in the pair stands for the whole join. Its own v.k = u.k goes with it,
    // while J1 keeps t.b = u.x.
    onMain([&] { Join::removeJoins(engine.get(), &engine, whole); });
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.b = u.x, v");
    // The same node stays in the tree with its type changed, so a pointer to a removed join
    // remains usable here.
    EXPECT_EQ(j2->joinType, JoinTypeComma);
    EXPECT_EQ(j2->condition, nullptr);
    EXPECT_EQ(modified(), (Kinds{{kFrom}}));
    expectAccepted();
}

// Removing a join re-examines the joins after it: a condition that names a
// source now beyond its join's scope goes too.
TEST_F(JoinTools, RemovingAJoinRemovesTheConditionsItLeavesOutOfScope)
{
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a INNER JOIN s.v ON v.k = u.k AND v.k = t.a");
    SQLJoinSourceNodeComponent* j1 = join(1);
    SQLJoinSourceNodeComponent* j2 = join(0);
    // JOIN binds tighter than a comma, so once J1 is a comma, t is no longer visible to the ON of
    // J2.
    onMain([&] { Join::removeJoins(engine.get(), &engine, {{j1, nullptr}}); });
    // J2's scope is now [u, v]: v.k = t.a reaches t.
    EXPECT_EQ(fromText(), "t, u INNER JOIN v ON v.k = u.k");
    EXPECT_EQ(onCondition(j2, 1), nullptr);
    expectAccepted();
}

} // namespace
