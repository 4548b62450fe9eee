/*
 * Ends the column classes: each hands its own strings and qualifier vector to ComponentBuffers
 * before its members and base part are destroyed.
 */
#include "model/components/column_components.h"

namespace YX::Component::SQL {

SQLAbstractColumnComponent::ExtraDataBase::~ExtraDataBase() = default;

SQLFieldColumnComponent::~SQLFieldColumnComponent()
{
    ComponentBuffers::giveUp(qualifierPath);
    ComponentBuffers::giveUp(fieldName);
    ComponentBuffers::giveUp(functionName);
}

SQLAnyExpressionColumnComponent::~SQLAnyExpressionColumnComponent()
{
    ComponentBuffers::giveUp(expression);
}

} // namespace YX::Component::SQL
