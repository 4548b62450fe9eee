// The scope of a join and the ON conditions that reach outside it.

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "engine/engine_top_layer_modifier.h"
#include "engine/tools/condition_walk.h"
#include "engine/tools/current_statement.h"
#include "engine/tools/from_sources.h"
#include "engine/tools/join_scope.h"
#include "engine/tools/source_tree_tools.h"
#include "engine/tools/validation_tools.h"
#include "model/system_errors.h"

namespace YX::Tools::Validation {

using namespace Component::SQL;
using Component::AbstractQueryComponent;
using Item = YXComponentsListLayoutItem;

namespace {

// Null stands for a missing layout as well as one not bound to anything. Otherwise this is the
// layout's own list, not a copy, so it follows later edits.
const YXComponentsListLayoutItemVector* rowsOf(const YXComponentsListLayout* layout)
{
    if (!layout || !layout->implementation())
        return nullptr;
    return &layout->implementation()->items();
}

// Whether the value condition names a source outside the scope: a column
// whose source lies outside loses it, and the rest of the values are not
// looked at.
bool reachesOutside(AbstractQueryComponent* operand, const std::unordered_set<const void*>& scope,
                    const ELEMSQLSourceExpr* from)
{
    auto* values = Component::as<SQLConditionValueComponent>(operand);
    if (!values)
        return false;
    for (AbstractQueryComponent* value : values->values) {
        auto* field = Component::as<SQLFieldColumnComponent>(value);
        if (!field)
            continue;
        // A bound source decides alone, and the qualifier is not read. Clearing it changes the
        // model, so this test has a side effect: the column is left with just its qualifier path.
        if (field->source) {
            if (!scope.count(field->source)) {
                field->source = nullptr;
                return true;
            }
            continue;
        }
        const std::vector<std::string>& path = field->qualifierPath;
        // A column with neither source nor qualifier cannot be placed, so it does not count
        // against the condition.
        if (path.empty())
            continue;
        // The last part is the source's name and the rest its schema path: {sales, orders} splits
        // into {sales} and orders.
        const std::vector<std::string> schemaPath(path.begin(), path.end() - 1);
        const SQLIdentifierSourceComponent* named =
            findTargetIdentifierSourceNode(from, schemaPath, path.back(), std::string(), true);
        // A qualifier that finds no source in the FROM tree counts as outside too.
        if (!named || !scope.count(named))
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<std::vector<SQLAbstractSourceComponent*>> findItemComponentsInJoinScope(YXComponentsListLayout* layout,
                                                                                       int32_t index)
{
    const YXComponentsListLayoutItemVector* rows = rowsOf(layout);
    // An index past the end gives null, a negative one throws, but only when there are rows: an
    // empty layout gives null even for -1.
    if (!rows || rows->empty() || (index >= 0 && static_cast<size_t>(index) >= rows->size()))
        return nullptr;
    if (index < 0)
        throwInvalidVectorSubscript();
    // The sources before come first, nearest first, then those after in row order. For A J1 B J2 C
    // on one level without commas, index 3 (J2) gives B, A, C, and index 1 (J1) gives A, B, as the
    // forward walk stops at J2.
    JoinScope sides = joinScopeAt(*rows, static_cast<size_t>(index));
    auto scope = std::make_unique<std::vector<SQLAbstractSourceComponent*>>(std::move(sides.before));
    scope->insert(scope->end(), sides.after.begin(), sides.after.end());
    return scope;
}

std::vector<SQLAbstractConditionComponent*> invalidateJoinConditions(YXComponentsListLayout* layout, size_t index,
                                                                     YXEngine* engine)
{
    std::vector<SQLAbstractConditionComponent*> invalid;
    if (!engine)
        return invalid;
    // Held to the end, as the walk both reads the chain and may clear column sources. The mutex is
    // recursive, so a thread that already holds it can call this.
    std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
    const ELEMSQLSourceExpr* from = currentSourceExpr(engine);
    const YXComponentsListLayoutItemVector* rows = rowsOf(layout);
    // The upper limit keeps the cast to int32_t below from turning negative, which would throw.
    // With the index in range, `found` is never null.
    if (!from || !rows || index >= rows->size() || index > size_t(std::numeric_limits<int32_t>::max()))
        return invalid;
    auto* join = Component::as<SQLJoinSourceNodeComponent>((*rows)[index]->component);
    if (!join)
        return invalid;
    const auto found = findItemComponentsInJoinScope(layout, static_cast<int32_t>(index));
    const std::unordered_set<const void*> scope(found->begin(), found->end());

    walkConditionChain(&join->condition, [&](SQLAbstractConditionComponent** slot) {
        SQLAbstractConditionComponent* condition = *slot;
        const Component::TypeTest type(condition);
        bool outside = false;
        // The right operand is only looked at when the left stays inside; after a hit on the left,
        // its columns keep their sources.
        if (auto* compare = type.as<SQLCompareConditionComponent>())
            outside = reachesOutside(compare->left, scope, from) || reachesOutside(compare->right, scope, from);
        else if (type.as<SQLConditionValueComponent>())
            outside = reachesOutside(condition, scope, from);
        if (outside && std::find(invalid.begin(), invalid.end(), condition) == invalid.end())
            invalid.push_back(condition);
    });
    return invalid;
}

void removeInvalidJoinConditions(YXEngine* engine, void* sender, YXComponentsListLayout* layout, size_t index)
{
    const YXComponentsListLayoutItemVector* current = rowsOf(layout);
    // An index equal to the row count is a normal call: removeJoins passes i + 1, also after the
    // last row.
    if (!engine || !current || index >= current->size())
        return;
    // The FROM rows as they are now: the removals below edit ON chains only.
    const YXComponentsListLayoutItemVector rows = *current;
    const int32_t level = rows[index]->level;
    YXEngineTopLayerModifier modifier(engine);
    // After J1 in A J1 B J2 C becomes a comma join, the call starts at B. J2's scope is now B and
    // C, so its condition A.x = C.x goes. Deeper rows are skipped, and the next comma join ends
    // the work, since scopes beyond it never reached back past it.
    for (size_t i = index; i < rows.size(); ++i) {
        if (rows[i]->level > level)
            continue;
        auto* join = Component::as<SQLJoinSourceNodeComponent>(rows[i]->component);
        if (!join)
            continue;
        if (join->joinType == JoinTypeComma)
            return;
        const std::vector<SQLAbstractConditionComponent*> invalid = invalidateJoinConditions(layout, i, engine);
        if (invalid.empty())
            continue;
        YXComponentsListLayout conditions;
        conditions.setupWithConditions(&join->condition);
        // Each removal changes the rows of the ON layout, so the list is read and the row searched
        // again every time. A condition that no longer has a row is passed over.
        for (auto it = invalid.rbegin(); it != invalid.rend(); ++it) {
            const YXComponentsListLayoutItemVector& onRows = conditions.implementation()->items();
            auto row = std::find_if(onRows.begin(), onRows.end(), [&](const Item* r) { return r->component == *it; });
            if (row != onRows.end())
                conditions.removeItems(&modifier, TopLevelQueryComponentElementSource, sender, {*row});
        }
    }
}

} // namespace YX::Tools::Validation
