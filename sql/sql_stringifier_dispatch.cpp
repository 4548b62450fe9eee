// Which writer renders a component: run-time type tests in a fixed order.

#include <typeinfo>

#include "model/components.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using StringifyResult = YXQueryComponentStringifier::StringifyResult;

namespace {

// The type tests of the chain below. None of the eleven classes derives from
// another, so for a component of exactly one of them the chain finds that
// class: the tests are then answered by comparing type names by address,
// which costs a fraction of the failed dynamic_casts before a late match.
// Any other type (or a name at another address) takes dynamic_cast.
class TypeTest {
public:
    explicit TypeTest(Component::AbstractQueryComponent* component)
        : component_(component), name_(component ? typeid(*component).name() : nullptr)
    {
        for (const char* known :
             {typeid(SQLSelectStmtComponent).name(), typeid(SQLFieldColumnComponent).name(),
              typeid(SQLAnyExpressionColumnComponent).name(), typeid(SQLIdentifierSourceComponent).name(),
              typeid(SQLJoinSourceNodeComponent).name(), typeid(SQLSubquerySourceComponent).name(),
              typeid(SQLBracketedSourceNodeComponent).name(), typeid(SQLAnyExpressionSourceComponent).name(),
              typeid(SQLConditionValueComponent).name(), typeid(SQLCompareConditionComponent).name(),
              typeid(SQLBracketedConditionComponent).name()})
            exact_ = exact_ || name_ == known;
    }

    template <typename T> T* as() const
    {
        if (exact_)
            return name_ == typeid(T).name() ? static_cast<T*>(component_) : nullptr;
        return dynamic_cast<T*>(component_);
    }

private:
    Component::AbstractQueryComponent* component_;
    const char* name_;
    bool exact_ = false;
};

} // namespace

StringifyResult YXQueryComponentStringifier_SQL::stringifyComponent(Component::AbstractQueryComponent* component,
                                                                    int32_t indent, ChildFunction child)
{
    StringifyResult result;
    const TypeTest type(component);
    if (auto* statement = type.as<SQLSelectStmtComponent>())
        result = stringifyComponent_SQLSelectStmtComponent(statement, indent);
    else if (auto* field = type.as<SQLFieldColumnComponent>())
        result = stringifyComponent_SQLFieldColumnComponent(field, indent);
    else if (auto* expressionColumn = type.as<SQLAnyExpressionColumnComponent>())
        result = stringifyComponent_SQLAnyExpressionColumnComponent(expressionColumn, indent);
    else if (auto* identifier = type.as<SQLIdentifierSourceComponent>())
        result = stringifyComponent_SQLIdentifierSourceComponent(identifier, indent);
    else if (auto* join = type.as<SQLJoinSourceNodeComponent>())
        result = stringifyComponent_SQLJoinSourceNodeComponent(join, indent, std::move(child));
    else if (auto* subquery = type.as<SQLSubquerySourceComponent>())
        result = stringifyComponent_SQLSubquerySourceComponent(subquery, indent);
    else if (auto* bracket = type.as<SQLBracketedSourceNodeComponent>())
        result = stringifyComponent_SQLBracketedSourceNodeComponent(bracket, indent, std::move(child));
    else if (auto* expressionSource = type.as<SQLAnyExpressionSourceComponent>())
        result = stringifyComponent_SQLAnyExpressionSourceComponent(expressionSource, indent);
    else if (auto* values = type.as<SQLConditionValueComponent>())
        result = stringifyComponent_SQLConditionValueComponent(values, indent, -1);
    else if (auto* comparison = type.as<SQLCompareConditionComponent>())
        result = stringifyComponent_SQLCompareConditionComponent(comparison, indent);
    else if (auto* bracketed = type.as<SQLBracketedConditionComponent>())
        result = stringifyComponent_SQLBracketedConditionComponent(bracketed, indent);
    result.component = component;
    return result;
}

} // namespace YX
