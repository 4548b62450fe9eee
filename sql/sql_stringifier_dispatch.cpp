// Which writer renders a component: run-time type tests in a fixed order.

#include "model/component_type_test.h"
#include "model/components.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using StringifyResult = YXQueryComponentStringifier::StringifyResult;
using Component::TypeTest;

// Tries the component types one by one and returns from the first branch that matches. Statements,
// FROM sources, columns and conditions all come through here, and the writers call back into it
// for nested parts, so a new component type needs a branch here before it yields text. Only joins
// and bracketed sources receive `child`, which they ask for the nodes below them.
StringifyResult YXQueryComponentStringifier_SQL::stringifyComponent(Component::AbstractQueryComponent* component,
                                                                    int32_t indent, ChildFunction child)
{
    const TypeTest type(component);
    // Each branch hands its node straight to `result`: no move on the way.
    auto render = [&]() -> StringifyResult {
        if (auto* statement = type.as<SQLSelectStmtComponent>())
            return stringifyComponent_SQLSelectStmtComponent(statement, indent);
        if (auto* field = type.as<SQLFieldColumnComponent>())
            return stringifyComponent_SQLFieldColumnComponent(field, indent);
        if (auto* expressionColumn = type.as<SQLAnyExpressionColumnComponent>())
            return stringifyComponent_SQLAnyExpressionColumnComponent(expressionColumn, indent);
        if (auto* identifier = type.as<SQLIdentifierSourceComponent>())
            return stringifyComponent_SQLIdentifierSourceComponent(identifier, indent);
        // `child` can be given away here because the branch returns at once and render() runs a
        // single time.
        if (auto* join = type.as<SQLJoinSourceNodeComponent>())
            return stringifyComponent_SQLJoinSourceNodeComponent(join, indent, std::move(child));
        if (auto* subquery = type.as<SQLSubquerySourceComponent>())
            return stringifyComponent_SQLSubquerySourceComponent(subquery, indent);
        if (auto* bracket = type.as<SQLBracketedSourceNodeComponent>())
            return stringifyComponent_SQLBracketedSourceNodeComponent(bracket, indent, std::move(child));
        if (auto* expressionSource = type.as<SQLAnyExpressionSourceComponent>())
            return stringifyComponent_SQLAnyExpressionSourceComponent(expressionSource, indent);
        if (auto* values = type.as<SQLConditionValueComponent>())
            return stringifyComponent_SQLConditionValueComponent(values, indent, -1);
        if (auto* comparison = type.as<SQLCompareConditionComponent>())
            return stringifyComponent_SQLCompareConditionComponent(comparison, indent);
        if (auto* bracketed = type.as<SQLBracketedConditionComponent>())
            return stringifyComponent_SQLBracketedConditionComponent(bracketed, indent);
        // A component that no branch matches gives an empty node, not an error.
        return StringifyResult();
    };
    StringifyResult result = render();
    // The source and statement writers leave this unset. With it, add() keeps the node as a child
    // of its own, so its token ranges are recorded on flattening; without it the node would be
    // spliced into its parent.
    result.component = component;
    return result;
}

} // namespace YX
