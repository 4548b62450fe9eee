/*
 * Releases what the source classes own: condition chain, subquery statement and text buffers.
 */
#include "model/components/source_components.h"

#include "model/components/condition_components.h"
#include "model/components/select_stmt_component.h"

namespace YX::Component::SQL {

SQLIdentifierSourceComponent::~SQLIdentifierSourceComponent()
{
    ComponentBuffers::giveUp(qualifierPath);
    ComponentBuffers::giveUp(objectName);
}

SQLJoinSourceNodeComponent::~SQLJoinSourceNodeComponent()
{
    // Deleting the head is enough, as its destructor takes the later links along.
    delete condition;
    ComponentBuffers::giveUp(customJoinText);
}

SQLAnyExpressionSourceComponent::~SQLAnyExpressionSourceComponent()
{
    ComponentBuffers::giveUp(expression);
}

SQLSubquerySourceComponent::~SQLSubquerySourceComponent()
{
    // Needs the full class included above, since the header only forward-declares it.
    delete statement;
}

} // namespace YX::Component::SQL
