// Which writer renders a component: run-time type tests in a fixed order.

#include "model/components.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using StringifyResult = YXQueryComponentStringifier::StringifyResult;

StringifyResult YXQueryComponentStringifier_SQL::stringifyComponent(Component::AbstractQueryComponent* component,
                                                                    int32_t indent, ChildFunction child)
{
    StringifyResult result;
    if (auto* statement = dynamic_cast<SQLSelectStmtComponent*>(component))
        result = stringifyComponent_SQLSelectStmtComponent(statement, indent);
    else if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(component))
        result = stringifyComponent_SQLFieldColumnComponent(field, indent);
    else if (auto* expressionColumn = dynamic_cast<SQLAnyExpressionColumnComponent*>(component))
        result = stringifyComponent_SQLAnyExpressionColumnComponent(expressionColumn, indent);
    else if (auto* identifier = dynamic_cast<SQLIdentifierSourceComponent*>(component))
        result = stringifyComponent_SQLIdentifierSourceComponent(identifier, indent);
    else if (auto* join = dynamic_cast<SQLJoinSourceNodeComponent*>(component))
        result = stringifyComponent_SQLJoinSourceNodeComponent(join, indent, std::move(child));
    else if (auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(component))
        result = stringifyComponent_SQLSubquerySourceComponent(subquery, indent);
    else if (auto* bracket = dynamic_cast<SQLBracketedSourceNodeComponent*>(component))
        result = stringifyComponent_SQLBracketedSourceNodeComponent(bracket, indent, std::move(child));
    else if (auto* expressionSource = dynamic_cast<SQLAnyExpressionSourceComponent*>(component))
        result = stringifyComponent_SQLAnyExpressionSourceComponent(expressionSource, indent);
    else if (auto* values = dynamic_cast<SQLConditionValueComponent*>(component))
        result = stringifyComponent_SQLConditionValueComponent(values, indent, -1);
    else if (auto* comparison = dynamic_cast<SQLCompareConditionComponent*>(component))
        result = stringifyComponent_SQLCompareConditionComponent(comparison, indent);
    else if (auto* bracketed = dynamic_cast<SQLBracketedConditionComponent*>(component))
        result = stringifyComponent_SQLBracketedConditionComponent(bracketed, indent);
    result.component = component;
    return result;
}

} // namespace YX
