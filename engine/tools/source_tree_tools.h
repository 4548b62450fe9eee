#pragma once
// Small questions about a FROM clause and a statement: identifier sources
// and select-list field columns by their names, the names of the join
// kinds, and the alias path of every nested statement. They read only.
// Names are compared as exact byte strings.

#include <map>
#include <string>
#include <vector>

#include "model/components.h"

namespace YX::Tools {

// The identifier sources of the FROM tree whose qualifier path equals
// `path` part by part, whose object name is `name` and, unless
// `ignoreAlias`, whose alias is `alias`; in pre-order through joins and
// brackets (subqueries are not entered). Empty for a null element or tree.
std::vector<const Component::SQL::SQLIdentifierSourceComponent*>
findTargetIdentifierSourceNodes(const ELEMSQLSourceExpr* sources, const std::vector<std::string>& path,
                                const std::string& name, const std::string& alias, bool ignoreAlias);
// The first of them, or null.
const Component::SQL::SQLIdentifierSourceComponent*
findTargetIdentifierSourceNode(const ELEMSQLSourceExpr* sources, const std::vector<std::string>& path,
                               const std::string& name, const std::string& alias, bool ignoreAlias);

// The first field column of the select list with that field name, function
// name (an empty one matches only plain columns) and, unless
// `ignoreFieldAlias`, alias, that belongs to the source named by
// `sourcePath`, `sourceName` and `sourceAlias`: its source is the first such
// identifier source of `sources`, or, without source, its qualifier path is
// `sourcePath` + `sourceName` (only when `sourceAlias` is empty). Null for a
// null column element.
Component::SQL::SQLFieldColumnComponent*
findFieldColumnComponent(ELEMSQLSelectColumnExpr* columns, const ELEMSQLSourceExpr* sources,
                         const std::vector<std::string>& sourcePath, const std::string& sourceName,
                         const std::string& sourceAlias, const std::string& field, const std::string& fieldAlias,
                         const std::string& function, bool ignoreFieldAlias);

// "[Custom Join]", ",", "INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "CROSS JOIN"
// and "FULL OUTER JOIN" for the join types 0 to 6; empty for any other.
std::string joinTypeName(int32_t joinType);

// For the statement and every statement nested in it through aliased
// subquery sources: the aliases that lead to it, outermost first, behind
// `prefix`. A subquery without alias, and everything below it, gets no
// entry. Empty unless the statement is a SELECT statement.
using YXTopLevelQueryComponentAliasPaths =
    std::map<Component::AbstractTopLevelQueryComponent*, std::vector<std::string>>;
YXTopLevelQueryComponentAliasPaths
obtainTopLevelQueryComponentAliasPaths(Component::AbstractTopLevelQueryComponent* statement,
                                       const std::vector<std::string>& prefix);

} // namespace YX::Tools
