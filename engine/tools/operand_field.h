#pragma once
// The field of a condition operand as the join tools read it: the first
// value of a value condition, when that value is a field column.

#include "model/component_type_test.h"
#include "model/components.h"

namespace YX::Tools {

inline Component::SQL::SQLFieldColumnComponent* operandField(Component::AbstractQueryComponent* operand)
{
    auto* values = Component::as<Component::SQL::SQLConditionValueComponent>(operand);
    if (!values || values->values.empty())
        return nullptr;
    return Component::as<Component::SQL::SQLFieldColumnComponent>(values->values.front());
}

} // namespace YX::Tools
