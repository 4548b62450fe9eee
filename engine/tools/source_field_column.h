#pragma once
// A field column that the tools make for a field of a FROM source: the
// source as its source and, for an identifier source, the source's
// qualifier path followed by its object name as its qualifier (what the
// parser gives a column of an unaliased table).

#include <memory>
#include <string>

#include "model/component_type_test.h"
#include "model/components.h"

namespace YX::Tools {

inline std::unique_ptr<Component::SQL::SQLFieldColumnComponent>
makeSourceFieldColumn(Component::SQL::SQLAbstractSourceComponent* source, const std::string& fieldName)
{
    auto column = std::make_unique<Component::SQL::SQLFieldColumnComponent>();
    column->fieldName = fieldName;
    column->source = source;
    if (auto* table = Component::as<Component::SQL::SQLIdentifierSourceComponent>(source)) {
        column->qualifierPath = table->qualifierPath;
        column->qualifierPath.push_back(table->objectName);
    }
    return column;
}

} // namespace YX::Tools
