#include "engine/tools/source_tree_tools.h"

#include <algorithm>
#include <utility>

#include "model/component_type_test.h"
#include "model/source_tree_search.h"
#include "model/source_tree_walk.h"

namespace YX::Tools {

using namespace Component::SQL;
using Component::AbstractTopLevelQueryComponent;

std::vector<const SQLIdentifierSourceComponent*> findTargetIdentifierSourceNodes(
    const ELEMSQLSourceExpr* sources, const std::vector<std::string>& path, const std::string& name,
    const std::string& alias, bool ignoreAlias)
{
    std::vector<const SQLIdentifierSourceComponent*> found;
    if (!sources)
        return found;
    walkSourceTree(sources->root, [&](SQLAbstractSourceComponent* value) {
        const auto* source = Component::as<SQLIdentifierSourceComponent>(value);
        if (source && source->qualifierPath == path && source->objectName == name &&
            (ignoreAlias || source->alias == alias))
            found.push_back(source);
        return true;
    });
    return found;
}

const SQLIdentifierSourceComponent* findTargetIdentifierSourceNode(const ELEMSQLSourceExpr* sources,
                                                                   const std::vector<std::string>& path,
                                                                   const std::string& name,
                                                                   const std::string& alias, bool ignoreAlias)
{
    const SQLIdentifierSourceComponent* first = nullptr;
    if (!sources)
        return first;
    walkSourceTree(sources->root, [&](SQLAbstractSourceComponent* value) {
        const auto* source = Component::as<SQLIdentifierSourceComponent>(value);
        if (source && source->qualifierPath == path && source->objectName == name &&
            (ignoreAlias || source->alias == alias))
            first = source;
        return first == nullptr;
    });
    return first;
}

SQLFieldColumnComponent* findFieldColumnComponent(ELEMSQLSelectColumnExpr* columns, const ELEMSQLSourceExpr* sources,
                                                  const std::vector<std::string>& sourcePath,
                                                  const std::string& sourceName, const std::string& sourceAlias,
                                                  const std::string& field, const std::string& fieldAlias,
                                                  const std::string& function, bool ignoreFieldAlias)
{
    if (!columns)
        return nullptr;
    // The source a column with source must have; looked up once.
    bool sourceLooked = false;
    const SQLIdentifierSourceComponent* named = nullptr;
    for (SQLAbstractColumnComponent* c : columns->columns) {
        auto* column = Component::as<SQLFieldColumnComponent>(c);
        if (!column || column->fieldName != field || (!ignoreFieldAlias && column->alias != fieldAlias) ||
            column->functionName != function)
            continue;
        if (column->source) {
            if (!sourceLooked) {
                named = findTargetIdentifierSourceNode(sources, sourcePath, sourceName, sourceAlias, false);
                sourceLooked = true;
            }
            if (named && named == column->source)
                return column;
            continue;
        }
        const std::vector<std::string>& path = column->qualifierPath;
        if (path.empty() || !sourceAlias.empty() || path.size() != sourcePath.size() + 1 ||
            path.back() != sourceName || !std::equal(sourcePath.begin(), sourcePath.end(), path.begin()))
            continue;
        return column;
    }
    return nullptr;
}

std::string joinTypeName(int32_t joinType)
{
    switch (joinType) {
    case JoinTypeCustom: return "[Custom Join]";
    case JoinTypeComma: return ",";
    case JoinTypeInner: return "INNER JOIN";
    case JoinTypeLeft: return "LEFT JOIN";
    case JoinTypeRight: return "RIGHT JOIN";
    case JoinTypeCross: return "CROSS JOIN";
    case JoinTypeFullOuter: return "FULL OUTER JOIN";
    default: return "";
    }
}

YXTopLevelQueryComponentAliasPaths obtainTopLevelQueryComponentAliasPaths(AbstractTopLevelQueryComponent* statement,
                                                                         const std::vector<std::string>& prefix)
{
    YXTopLevelQueryComponentAliasPaths paths;
    if (!Component::as<SQLSelectStmtComponent>(statement))
        return paths;
    // Depth first, each statement's subqueries in pre-order, so that the
    // first entry made for a statement is the one a recursive walk makes
    // first; a statement met again (a host may share one) is not entered
    // again.
    std::vector<std::pair<AbstractTopLevelQueryComponent*, std::vector<std::string>>> pending;
    pending.emplace_back(statement, prefix);
    while (!pending.empty()) {
        auto [current, path] = std::move(pending.back());
        pending.pop_back();
        auto* select = static_cast<SQLSelectStmtComponent*>(current);
        if (!paths.emplace(current, path).second || !select->sourceExpr)
            continue;
        const auto subqueries = collectSourceTreeComponents<SQLSubquerySourceComponent>(select->sourceExpr->root);
        for (auto it = subqueries.rbegin(); it != subqueries.rend(); ++it) {
            SQLSubquerySourceComponent* subquery = *it;
            if (subquery->alias.empty() || !subquery->statement)
                continue;
            std::vector<std::string> longer = path;
            longer.push_back(subquery->alias);
            pending.emplace_back(subquery->statement, std::move(longer));
        }
    }
    return paths;
}

} // namespace YX::Tools
