// Joins and join conditions removed: the links that the user deletes on the
// diagram.

#include <algorithm>

#include "engine/engine_top_layer_modifier.h"
#include "engine/tools/current_statement.h"
#include "engine/tools/join_tools.h"
#include "engine/tools/validation_tools.h"
#include "model/component_type_test.h"
#include "model/list_layout/components_list_layout.h"

namespace YX::Tools::SQL {

using namespace Component::SQL;

namespace {

// The named conditions of the join's ON chain, each taken out by one list
// edit of the chain.
void removeConditions(YXEngine* engine, void* sender, SQLJoinSourceNodeComponent* join,
                      const std::vector<SQLCompareConditionComponent*>& named)
{
    YXComponentsListLayout on;
    on.setupWithConditions(&join->condition);
    YXComponentsListLayoutItemVector rows;
    for (SQLCompareConditionComponent* condition : named) {
        const YXComponentsListLayoutItemVector& all = on.implementation()->items();
        auto row = std::find_if(all.begin(), all.end(),
                                [&](const YXComponentsListLayoutItem* r) { return r->component == condition; });
        if (row != all.end() && std::find(rows.begin(), rows.end(), *row) == rows.end())
            rows.push_back(*row);
    }
    if (rows.empty())
        return;
    YXEngineTopLayerModifier modifier(engine);
    on.removeItems(&modifier, TopLevelQueryComponentElementSource, sender, rows);
}

} // namespace

void removeJoins(YXEngine* engine, void* sender, const YXJoinConditionPairs& pairs)
{
    modifyCurrentStatement<ELEMSQLSourceExpr>(
        engine, TopLevelQueryComponentElementSource,
        [&](ELEMSQLSourceExpr* from) {
            YXComponentsListLayout layout;
            layout.setupWithSourceTree(&from->root);
            // The row count is read again after each join: the list edits
            // below change ON chains, not the FROM rows.
            for (size_t i = 0; i < layout.implementation()->items().size(); ++i) {
                auto* join = Component::as<SQLJoinSourceNodeComponent>(layout.implementation()->items()[i]->component);
                if (!join)
                    continue;
                // Every pair that names the join counts: a pair without
                // condition takes the whole join, the others each their
                // condition.
                bool whole = false;
                std::vector<SQLCompareConditionComponent*> named;
                for (const YXJoinConditionPair& pair : pairs) {
                    if (pair.first != join)
                        continue;
                    if (pair.second)
                        named.push_back(pair.second);
                    else
                        whole = true;
                }
                if (!whole && named.empty())
                    continue;
                if (whole) {
                    join->joinType = JoinTypeComma;
                    join->customJoinText.clear();
                    join->usingClause = false;
                    SQLAbstractConditionComponent* chain = join->condition;
                    join->condition = nullptr;
                    delete chain;
                } else {
                    removeConditions(engine, sender, join, named);
                }
                Validation::removeInvalidJoinConditions(engine, sender, &layout, i + 1);
            }
            return true;
        },
        sender);
}

} // namespace YX::Tools::SQL
