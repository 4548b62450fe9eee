/*
 * Works in two passes: the select list yields names in column order and shows whether a wildcard
 * is present, and only then is the FROM tree walked to append the names of its tables and, by
 * recursion, of its nested subqueries.
 */
#include "engine/tools/subquery_field_names.h"

#include <algorithm>

#include "engine/tools/field_name_list.h"
#include "engine/tools/identifier_tools.h"
#include "model/component_type_test.h"
#include "model/source_tree_search.h"

namespace YX::Tools {

using namespace Component::SQL;

std::vector<std::string> obtainSubqueryFieldNames(YXEngine* engine, const SQLSubquerySourceComponent* subquery)
{
    std::vector<std::string> names;
    const SQLSelectStmtComponent* statement = subquery ? subquery->statement : nullptr;
    if (!statement || !statement->selectColumnExpr)
        return names;
    bool wildcard = false;
    for (SQLAbstractColumnComponent* column : statement->selectColumnExpr->columns) {
        if (!column)
            continue;
        // An alias wins over everything else, so an aliased column never triggers the expansion
        // below; an expression column without alias adds no name.
        if (!column->alias.empty()) {
            names.push_back(column->alias);
        } else if (auto* field = Component::as<SQLFieldColumnComponent>(column)) {
            if (field->allColumns && !standsForEveryField(field))
                continue;
            names.push_back(field->fieldName);
            // An empty field name marks the wildcard. Expansion waits for the loop to end, so a
            // "*" followed by "id AS k", over a table with fields a and b, gives "", k, a, b and
            // finally k, a, b.
            wildcard = wildcard || field->fieldName.empty();
        }
    }
    if (wildcard && statement->sourceExpr) {
        for (SQLAbstractSourceComponent* value : collectSourceTreeComponents(statement->sourceExpr->root)) {
            const Component::TypeTest type(value);
            if (auto* table = type.as<SQLIdentifierSourceComponent>()) {
                // A table without a candidate adds nothing, so the result can be incomplete.
                if (YXIdentifierCandidate* candidate =
                        Identifier::findTargetIdentifierCandidate(table, engine, true).candidate)
                    appendChildNames(names, candidate);
            } else if (auto* nested = type.as<SQLSubquerySourceComponent>()) {
                for (const std::string& name : obtainSubqueryFieldNames(engine, nested))
                    appendUnique(names, name);
            }
        }
    }
    // Drops the empty entries pushed for wildcards.
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    return names;
}

} // namespace YX::Tools
