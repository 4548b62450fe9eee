// Columns and aliases, and the identifier-quoting hook they go through.

#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;

// The hook is loaded once into a local, so the pointer tested is the one called even if the hook
// is replaced meanwhile. Without a hook the name is returned unchanged.
std::string YXQueryComponentStringifier_SQL::quote(const std::string& name) const
{
    YXHostServiceHooks::QuoteFn hook = YXHostServiceHooks::quoteIdentifier.load();
    if (!hook)
        return name;
    return hook(name, static_cast<int32_t>(databaseServer_.databaseType),
                static_cast<int32_t>(databaseServer_.databaseVersion));
}

// Expects an alias that is already quoted; the 4 reserved is the length of " AS ".
Node YXQueryComponentStringifier_SQL::stringifyAlias(const std::string& quotedAlias)
{
    Node node;
    node.text.reserve(4 + quotedAlias.size());
    node.text += " AS ";
    node.text += quotedAlias;
    finish(node);
    return node;
}

void YXQueryComponentStringifier_SQL::addAliasPart(Node& node, const std::string& alias)
{
    if (!alias.empty())
        add(node, stringifyAlias(quote(alias)));
}

// Without a hook, function COUNT, source alias t, field id and alias n give "COUNT(t.id) AS n".
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLFieldColumnComponent(SQLFieldColumnComponent* column,
                                                                                 int32_t)
{
    Node node;
    std::string& text = node.text;
    const bool withFunction = !column->functionName.empty();
    if (withFunction) {
        text += column->functionName;
        text += '(';
    }
    if (column->aliasedSelectColumn) {
        // A select-list alias is a name like any other: it goes through the
        // quoting hook, or a reserved or mixed-case alias would not read back.
        text += quote(column->aliasedSelectColumn->alias);
    } else {
        const bool inScope = !scopeStack_.empty();
        const Scope& scope = currentScope();
        // The qualifier is left out only if the scope allows it and its single source is this
        // column's own; a column of an outer query's source keeps its qualifier.
        const bool inferred = inScope && scope.qualifierInferred && scope.sources.size() == 1 &&
                              scope.sources.front() == column->source;
        if (!inferred) {
            // A source with an alias is named by it alone, since SQL hides the table's own name
            // behind the alias.
            if (column->source && !column->source->alias.empty()) {
                text += quote(column->source->alias);
                text += '.';
            } else {
                const auto& path = column->qualifierPath;
                // With current schema "main", {"main", "t"} is written as "t.". A path of one part
                // is never shortened, or the qualifier would vanish.
                const bool dropSchema = path.size() >= 2 && inScope && !scope.multipleSchemasInvolved &&
                                        path.front() == currentSchema_;
                for (size_t i = dropSchema ? 1 : 0; i < path.size(); ++i) {
                    text += quote(path[i]);
                    text += '.';
                }
            }
        }
        if (column->allColumns)
            text += '*';
        else
            text += quote(column->fieldName);
    }
    if (withFunction)
        text += ')';

    // A bare "*" cannot take an alias in SQL, but "COUNT(*)" can.
    if (!column->allColumns || withFunction)
        addAliasPart(node, column->alias);
    finish(node);
    return node;
}

// The expression is raw SQL and is written as it stands; only the alias goes through the quoting
// hook.
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLAnyExpressionColumnComponent(
    SQLAnyExpressionColumnComponent* column, int32_t)
{
    Node node;
    node.text = column->expression;
    addAliasPart(node, column->alias);
    finish(node);
    return node;
}

} // namespace YX
