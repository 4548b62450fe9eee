/*
 * Deletes what join and subquery sources own; the includes supply the complete types that delete
 * needs to run their destructors.
 */
#include "model/components/source_components.h"

#include "model/components/condition_components.h"
#include "model/components/select_stmt_component.h"

namespace YX::Component::SQL {

SQLJoinSourceNodeComponent::~SQLJoinSourceNodeComponent()
{
    delete condition;
}

SQLSubquerySourceComponent::~SQLSubquerySourceComponent()
{
    delete statement;
}

} // namespace YX::Component::SQL
