// The validation tools after the statement was edited piece by piece: the
// reasons found, the references cleared, the notifications, and what the
// next run finds.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_top_layer_modifier.h"
#include "engine/tools/validation_tools.h"
#include "model/component_type_test.h"
#include "model/list_layout/components_list_layout.h"
#include "tools/tool_fixture.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
namespace Validation = YX::Tools::Validation;
using Kinds = std::vector<std::set<int32_t>>;

// The clauses the tests name most often: each serves both as the kind handed to a tool and as the
// element expected in a notification's set.
constexpr auto kSelect = TopLevelQueryComponentElementSelectColumns;
constexpr auto kFrom = TopLevelQueryComponentElementSource;
constexpr auto kWhere = TopLevelQueryComponentElementWhere;
constexpr auto kGroupBy = TopLevelQueryComponentElementGroupBy;

// Each helper returns the tool's map of reasons, so a test compares the whole map and a surplus
// finding fails as well as a lacking one.
class ValidationTools : public ToolTest {
protected:
    // Runs a validation tool on the main thread, with the log cleared first.
    InvalidReasonMap run(const std::function<InvalidReasonMap()>& tool)
    {
        // Without this, modified() would also count what a previous run or edit notified, and the
        // expected lists below hold exactly one run's notifications.
        engine.log().clear();
        InvalidReasonMap found;
        // onMain waits for the dispatched work, so both the captured map and the log are complete
        // when run() returns.
        onMain([&] { found = tool(); });
        return found;
    }
    InvalidReasonMap refs(TopLevelQueryComponentElementEnum kind)
    {
        return run([&] { return Validation::invalidateRefComponents(kind, engine.get(), &engine); });
    }
    InvalidReasonMap where()
    {
        return run([&] {
            // The tool gets the address of the list's head pointer, and the map it returns is
            // keyed by the addresses of operand pointers, not by the operands.
            return Validation::invalidateConditionComponents(&statement().whereExpr->first, kWhere, engine.get(),
                                                             &engine);
        });
    }
    SQLAbstractColumnComponent* selected(size_t i) { return statement().selectColumnExpr->columns.at(i); }
    SQLCompareConditionComponent* whereCondition(size_t i)
    {
        // Counts conditions on the top level, a bracket being one of them; i must stay below their
        // number, since the walk follows next without a check.
        SQLAbstractConditionComponent* c = statement().whereExpr->first;
        while (i-- > 0)
            c = c->next;
        return Component::as<SQLCompareConditionComponent>(c);
    }
    static SQLFieldColumnComponent* fieldOf(Component::AbstractQueryComponent* operand)
    {
        // The operand must be a value component with at least one value; the first value is taken
        // as the field.
        return Component::as<SQLFieldColumnComponent>(
            Component::as<SQLConditionValueComponent>(operand)->values.front());
    }

    // The FROM list for the join tools, bound afresh.
    YXComponentsListLayout& fromList()
    {
        // Every call binds the one shared layout again, because a parse or an edit may have
        // changed the FROM tree since the last call. Calling this therefore also changes what an
        // earlier returned reference shows.
        from_.setupWithSourceTree(&statement().sourceExpr->root);
        return from_;
    }
    std::vector<SQLAbstractSourceComponent*> scope(int32_t row)
    {
        // A null answer and an empty scope look the same here; tests that need to tell them apart
        // call the tool directly.
        auto found = Validation::findItemComponentsInJoinScope(&fromList(), row);
        return found ? *found : std::vector<SQLAbstractSourceComponent*>{};
    }

private:
    YXComponentsListLayout from_;
};

TEST_F(ValidationTools, KindsWithoutColumnsFindNothing)
{
    // The catalog gives s.t the fields a, b and c, so zz would be reported if one of these kinds
    // were examined; an empty map shows that the kind alone stops the search.
    parse("SELECT t.zz FROM s.t WHERE t.zz = 1 HAVING t.zz > 0 LIMIT 1");
    for (auto kind : {kFrom, kWhere, TopLevelQueryComponentElementHaving, TopLevelQueryComponentElementLimit}) {
        EXPECT_TRUE(refs(kind).empty()) << kind;
        EXPECT_TRUE(modified().empty()) << kind;
    }
}

// A table leaves FROM: its columns lose their source (reason 1); the next
// run finds that their qualifier names no table any more (reason 2), and
// notifies again although nothing changes.
TEST_F(ValidationTools, AfterATableLeavesFrom)
{
    parse("SELECT t.a, u.k FROM s.t, s.u GROUP BY t.a, u.k");
    onMain([&] {
        YXEngineTopLayerModifier modifier(engine.get());
        // Row 0 is t. The comma row goes with it, which is why the rows shrink from three to the
        // single u.
        fromList().removeItems(&modifier, kFrom, nullptr, {fromList().implementation()->items().at(0)});
    });
    EXPECT_EQ(fromRows(), "u");
    auto* a = static_cast<SQLFieldColumnComponent*>(selected(0));
    auto* groupA = statement().groupByExpr->columns.at(0);

    // The column still holds its link on this run, so the tool has something to clear; that is
    // reason 1. u.k keeps its source and stays out of the map.
    EXPECT_EQ(refs(kSelect), (InvalidReasonMap{{a, InvalidReasonSourceGone}}));
    EXPECT_EQ(a->source, nullptr);
    EXPECT_EQ(modified(), (Kinds{{kSelect}}));
    // Clearing the select column left the GROUP BY column untouched: it is a separate component
    // with its own link, and needs its own run.
    EXPECT_EQ(refs(kGroupBy), (InvalidReasonMap{{groupA, InvalidReasonSourceGone}}));
    EXPECT_EQ(modified(), (Kinds{{kGroupBy}}));

    // The link is null now, so the column is judged by its qualifier, and t matches nothing in a
    // FROM list that holds just u.
    EXPECT_EQ(refs(kSelect), (InvalidReasonMap{{a, InvalidReasonQualifierNamesNoSource}}));
    EXPECT_EQ(modified(), (Kinds{{kSelect}}));
    EXPECT_EQ(refs(kGroupBy), (InvalidReasonMap{{groupA, InvalidReasonQualifierNamesNoSource}}));
    // The text still says t.a without a table t. That passes because the check is for syntax, not
    // for names that resolve.
    expectAccepted();
}

TEST_F(ValidationTools, FieldsTheCatalogDoesNotListAndSubqueriesWithoutAlias)
{
    // Has to precede parse(), which waits for the candidate refresh that reads the catalog.
    catalog["s/v"] = {}; // a table without fields
    // Columns 0 to 5 in turn: zz is not among a, b, c; a is; the star names no field; v is listed
    // without fields, so k is missing; q.a depends on the alias; w2 stands for a table the catalog
    // does not list at all.
    parse("SELECT t.zz, t.a, *, v.k, q.a, w2.k FROM s.t, s.v, (SELECT a FROM s.t) q, s.nocat w2");
    SQLAbstractSourceComponent* q = source("q");
    // Done after the parse, so q.a is already linked to the subquery and the missing alias is the
    // sole thing left to find.
    q->alias.clear(); // as a host may leave it
    EXPECT_EQ(refs(kSelect), (InvalidReasonMap{{selected(0), InvalidReasonFieldNotInTable},
                                               {selected(3), InvalidReasonFieldNotInTable},
                                               {selected(4), InvalidReasonSourceWithoutAlias}}))
        << "a table without candidate (nocat) gives nothing";
    EXPECT_TRUE(modified().empty()) << "reasons 3 and 4 change nothing";
    // Here the key is the subquery source itself, whereas refs() reported the column that uses it.
    EXPECT_EQ(Validation::invalidateSubquerySourceComponents(engine.get()),
              (InvalidReasonMap{{q, InvalidReasonSubqueryWithoutAlias}}));
}

// A function in FROM is a source like a table: its columns and the join
// conditions that name it are valid.
TEST_F(ValidationTools, AnExpressionSourceIsASource)
{
    parse("SELECT f.x, t.a FROM generate_series(1, 3) AS f INNER JOIN s.t ON f.x = t.a AND t.b = 1 WHERE f.x > 1");
    EXPECT_TRUE(refs(kSelect).empty());
    EXPECT_TRUE(where().empty());
    EXPECT_TRUE(modified().empty());
    // An empty map would prove little if f.x had no link at all, so the test makes sure that the
    // parser linked it to the function.
    EXPECT_NE(fieldOf(whereCondition(0)->left)->source, nullptr);

    // Row 1 is the join between f (row 0) and t (row 2).
    EXPECT_EQ(scope(1), (std::vector<SQLAbstractSourceComponent*>{source("f"), source("t")}));
    // This call does not go through run(), so the log is cleared by hand.
    engine.log().clear();
    onMain([&] { Validation::removeInvalidJoinConditions(engine.get(), &engine, &fromList(), 0); });
    EXPECT_TRUE(modified().empty());
    // Both parts of the ON clause survive: the one that names the function and the one that
    // compares t.b with a constant.
    EXPECT_EQ(fromText(), "generate_series(1, 3) AS f INNER JOIN t ON f.x = t.a AND t.b = 1");
    expectAccepted();
}

TEST_F(ValidationTools, ConditionOperands)
{
    // Top-level conditions 0 to 3: IS NULL, t.b = 1, the bracket, t.a = 4. The unknown field zz is
    // the second condition inside the bracket, so finding it takes a descent.
    parse("SELECT * FROM s.t WHERE t.a IS NULL AND t.b = 1 AND (t.c = 2 OR t.zz = 3) AND t.a = 4");
    SQLCompareConditionComponent* isNull = whereCondition(0);
    SQLCompareConditionComponent* equal = whereCondition(1);
    auto* bracket = Component::as<SQLBracketedConditionComponent>(statement().whereExpr->first->next->next);
    ASSERT_TRUE(isNull && equal && bracket);
    auto* zz = Component::as<SQLCompareConditionComponent>(bracket->inner->next);
    SQLCompareConditionComponent* last = whereCondition(3);
    // An operand a host emptied, and one it removed.
    auto* values = Component::as<SQLConditionValueComponent>(last->right);
    // The vector holds raw pointers: clear() alone would drop the values without deleting them.
    for (auto* value : values->values)
        delete value;
    values->values.clear();
    // The operand is there and holds one value, but that is an expression left as constructed,
    // with no text given to it.
    auto* expression = new SQLAnyExpressionColumnComponent;
    values->values.push_back(expression);
    delete equal->right;
    // Set to null at once, so that neither the tool nor the statement's destruction meets the
    // deleted operand.
    equal->right = nullptr;

    // Keys are the addresses of the operand pointers, which is how an operand that is null can
    // still be reported: &equal->right exists although equal->right does not.
    EXPECT_EQ(where(), (InvalidReasonMap{{&equal->right, InvalidReasonOperandUnusable},
                                         {&zz->left, InvalidReasonFieldNotInTable},
                                         {&last->right, InvalidReasonOperandUnusable}}))
        << "IS NULL has no right operand";
    EXPECT_TRUE(modified().empty());
    // A null head pointer address is accepted as a list without conditions.
    EXPECT_TRUE(run([&] {
                    return Validation::invalidateConditionComponents(nullptr, kWhere, engine.get(), &engine);
                }).empty());
}

// A condition column keeps its table while its last qualifier part names the
// table or its alias.
TEST_F(ValidationTools, AConditionColumnWhoseQualifierNoLongerNamesItsTable)
{
    parse("SELECT * FROM s.t AS q WHERE q.a = 1");
    SQLFieldColumnComponent* a = fieldOf(whereCondition(0)->left);
    ASSERT_EQ(a->source, source("q"));
    // The path ends in t, the table's object name. The alias q is no longer used, yet the match on
    // either name is enough to keep the link.
    a->qualifierPath = {"s", "t"};
    EXPECT_TRUE(where().empty());
    EXPECT_EQ(a->source, source("q"));
    EXPECT_TRUE(modified().empty());

    // Both names change, to r and u, so the last part t now matches neither of them.
    auto* table = static_cast<SQLIdentifierSourceComponent*>(source("q"));
    table->alias = "r";
    table->objectName = "u";
    // Unlike the columns in refs(), this one loses its link while the map stays empty; the
    // notification is the sign that something changed.
    EXPECT_TRUE(where().empty()) << "the reference goes without a reason";
    EXPECT_EQ(a->source, nullptr);
    EXPECT_EQ(modified(), (Kinds{{kWhere}}));
    expectAccepted();
}

TEST_F(ValidationTools, JoinScopes)
{
    using Sources = std::vector<SQLAbstractSourceComponent*>;
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a INNER JOIN s.v ON u.k = v.k");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | u | INNER JOIN | v");
    // The left side is walked backwards from the join, nearest first, then the right side follows:
    // from row 3 that gives u, t, then v.
    EXPECT_EQ(scope(3), (Sources{source("u"), source("t"), source("v")}));
    EXPECT_EQ(scope(1), (Sources{source("t"), source("u")}));
    // The rows are 0 to 4, so 5 is the first row past the end and yields null, while a negative
    // row throws.
    EXPECT_EQ(Validation::findItemComponentsInJoinScope(&fromList(), 5), nullptr) << "the row count";
    EXPECT_THROW(
        {
            try {
                Validation::findItemComponentsInJoinScope(&fromList(), -1);
            } catch (const std::out_of_range& e) {
                // EXPECT_THROW looks at the type alone, so the message is compared here and the
                // exception thrown on for the outer check.
                EXPECT_STREQ(e.what(), "invalid vector subscript");
                throw;
            }
        },
        std::out_of_range);
    EXPECT_EQ(Validation::findItemComponentsInJoinScope(nullptr, 0), nullptr);

    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a, s.v");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | u | , | v");
    EXPECT_EQ(scope(3), (Sources{source("v")})) << "back no further than the comma join itself";
    EXPECT_EQ(scope(1), (Sources{source("t"), source("u")}));

    parse("SELECT * FROM s.t INNER JOIN (s.u INNER JOIN s.v ON u.k = v.k) ON t.a = u.a");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | ( | u | INNER JOIN | v | )");
    // A bracket on the right side contributes the sources within it, so u and v are both in reach
    // of the outer join's condition.
    EXPECT_EQ(scope(1), (Sources{source("t"), source("u"), source("v")}));
}

// J1's condition names v, which lies beyond J1's scope [t, u]: the column
// loses v and the condition goes; J2 is looked at next, and a comma join
// ends the work.
TEST_F(ValidationTools, JoinConditionsOutsideTheScopeAreRemoved)
{
    // Rows 0 to 8. J1 is row 1, J2 row 3, the comma row 5 and the last join row 7. w is behind the
    // comma, so J2's t.b = w.k reaches outside its scope of u, t and v.
    parse("SELECT * FROM s.t INNER JOIN s.u ON t.a = u.a AND t.a = v.k INNER JOIN s.v ON u.k = v.k AND t.b = w.k, "
          "s.w INNER JOIN s.v AS v2 ON w.k = v2.k AND t.c = v2.k");
    EXPECT_EQ(fromRows(), "t | INNER JOIN | u | INNER JOIN | v | , | w | INNER JOIN | v2");
    YXComponentsListLayout& list = fromList();
    auto* j1 = static_cast<SQLJoinSourceNodeComponent*>(list.implementation()->items().at(1)->component);
    // The parser left v.k of J1 without source (v comes later); a host that
    // links it gives it one.
    SQLFieldColumnComponent* vk = fieldOf(static_cast<SQLCompareConditionComponent*>(j1->condition->next)->right);
    // The name lookup prefers the alias, so this is the v of J2 and not the second use of the
    // table, which answers to v2.
    vk->source = source("v");

    // The call reports the condition and clears its link but leaves it in the list;
    // removeInvalidJoinConditions takes it out below, even though the link is null by then.
    EXPECT_EQ(Validation::invalidateJoinConditions(&list, 1, engine.get()),
              std::vector<SQLAbstractConditionComponent*>{j1->condition->next});
    EXPECT_EQ(vk->source, nullptr) << "the reference that reached outside is cleared";

    engine.log().clear();
    onMain([&] { Validation::removeInvalidJoinConditions(engine.get(), &engine, &fromList(), 0); });
    EXPECT_EQ(modified(), (Kinds{{kFrom}, {kFrom}})) << "one removal in J1, one in J2";
    // The last join keeps t.c = v2.k although t lies on the other side of the comma, because the
    // work stopped before reaching that join.
    EXPECT_EQ(fromText(), "t INNER JOIN u ON t.a = u.a INNER JOIN v ON u.k = v.k, w INNER JOIN v AS v2 ON w.k = v2.k "
                          "AND t.c = v2.k")
        << "the comma join ends the work";
    expectAccepted();
    // A row past the nine of this list gives an empty result, not an exception.
    EXPECT_TRUE(Validation::invalidateJoinConditions(&fromList(), 99, engine.get()).empty());
}

} // namespace
