// Every tool on an engine without current statement (no layer yet, or a
// layer without statement): empty results, no change, no notification, and
// no "Out of bound" from the layer lookup.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tools/field_selection_tools.h"
#include "engine/tools/identifier_tools.h"
#include "engine/tools/join_tools.h"
#include "engine/tools/subquery_field_names.h"
#include "engine/tools/validation_tools.h"
#include "model/components.h"
#include "model/list_layout/components_list_layout.h"
#include "support/test_engine.h"

namespace {

using namespace YX;
using namespace YX::Component::SQL;
using namespace YXTest;
namespace Validation = YX::Tools::Validation;
namespace Join = YX::Tools::SQL;

// Calls the tools one after another with an engine that is null, has no layer, or has a layer
// without statement. The components are locals of this function, so a tool that deleted one or
// kept it would do damage here. The calls pass null where a modifier or a notification target
// could stand.
void expectEveryToolFindsNothing(YXEngine* engine)
{
    // Components of no statement, as a host may still hold them.
    SQLSelectStmtComponent other;
    SQLIdentifierSourceComponent table;
    table.qualifierPath = {"s"};
    table.objectName = "t";
    SQLJoinSourceNodeComponent join;
    SQLCompareConditionComponent condition;
    SQLSubquerySourceComponent subquery;
    YXComponentsListLayout layout;
    // The layout is bound to the FROM tree of a statement that the engine does not hold and that
    // has no sources, so the join tools get a valid list with nothing in it.
    layout.setupWithSourceTree(&other.sourceExpr->root);

    // The output arguments start out filled, so that the checks can tell writing from leaving
    // alone: before and after must come back null and the joins emptied, while the list of
    // conditions keeps its one entry.
    EXPECT_NO_THROW({
        SQLAbstractSourceComponent* before = &table;
        SQLAbstractSourceComponent* after = &table;
        Join::findNeighbourItemComponents(engine, &table, before, after);
        EXPECT_EQ(before, nullptr);
        EXPECT_EQ(after, nullptr);
        std::vector<SQLCompareConditionComponent*> conditions{&condition};
        Join::findItemComponentsOfJoinComponent(engine, &join, before, after, conditions);
        EXPECT_EQ(conditions.size(), 1u);
        std::vector<Component::AbstractQueryComponent*> joins{&join};
        Join::findJoinComponentsOfConditionSources(engine, &condition, joins);
        EXPECT_TRUE(joins.empty());
        EXPECT_EQ(Join::sourceExprOfTopLevelQueryComponent(engine), nullptr);
        Join::makeJoinLinkIfNecessary(engine, nullptr, &table, "a", &table, "b");
        Join::makeJoinLinkByForeignKeyIfNecessary(engine, nullptr, &table);
        Join::removeJoins(engine, nullptr, {{&join, nullptr}});

        Tools::SQL::changeItemComponentAllSelection(engine, nullptr, &table, true, true);
        Tools::SQL::changeItemComponentFieldSelection(engine, nullptr, &table, "a", true);
        Tools::SQL::changeItemComponentFieldSelection(engine, nullptr, &table, "a", false);

        for (auto kind : {TopLevelQueryComponentElementSelectColumns, TopLevelQueryComponentElementGroupBy,
                          TopLevelQueryComponentElementOrderBy})
            EXPECT_TRUE(Validation::invalidateRefComponents(kind, engine, nullptr).empty());
        EXPECT_TRUE(Validation::invalidateConditionComponents(&other.whereExpr->first,
                                                              TopLevelQueryComponentElementWhere, engine, nullptr)
                        .empty());
        EXPECT_TRUE(Validation::invalidateSubquerySourceComponents(engine).empty());
        EXPECT_TRUE(Validation::invalidateJoinConditions(&layout, 0, engine).empty());
        Validation::removeInvalidJoinConditions(engine, nullptr, &layout, 0);

        SQLIdentifierSourceComponent* added = Tools::Identifier::addIdentifierComponentToExpression(
            engine, nullptr, engine ? engine->identifierCandidateRoot() : nullptr);
        if (engine) {
            // A failed ASSERT returns from this function, so the delete below is not reached with
            // null. Without an engine the candidate root is null too, and the result is left
            // unchecked.
            ASSERT_NE(added, nullptr) << "made all the same, and the caller's";
            // No statement took the new component in, so nobody else will delete it.
            delete added;
        }
        EXPECT_TRUE(Tools::obtainSubqueryFieldNames(engine, &subquery).empty());
    });
}

TEST(ToolsWithoutStatement, AnEngineWithoutLayers)
{
    TestEngine engine;
    expectEveryToolFindsNothing(engine.get());
    EXPECT_TRUE(engine.log().notes().empty());
    // The tools must not create a layer in order to have something to work on.
    EXPECT_EQ(engine->topLevelQueryComponentLayerCount(), 0);
}

TEST(ToolsWithoutStatement, ALayerWithoutStatement)
{
    TestEngine engine;
    // Whatever the call prints to standard output is captured and dropped, to keep it out of the
    // test's own output.
    testing::internal::CaptureStdout();
    engine->setDatabaseServer(DatabaseTypeMongoDB, 1);
    testing::internal::GetCapturedStdout();
    // Notifications caused by the setup do not count; the log must hold just what the tools add.
    engine.log().clear();
    // Capturing starts after the setup, so the text compared below comes from the tools alone. A
    // lookup that complains on stderr without throwing would pass EXPECT_NO_THROW, and is caught
    // here.
    testing::internal::CaptureStderr();
    expectEveryToolFindsNothing(engine.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no \"Inconsistent component requested\"";
    EXPECT_TRUE(engine.log().notes().empty());
}

TEST(ToolsWithoutStatement, NoEngine)
{
    // Without an engine there is no log to look at, so the checks inside the helper are the whole
    // test.
    expectEveryToolFindsNothing(nullptr);
}

} // namespace
