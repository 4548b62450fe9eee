#pragma once
// The components, top-level elements and column extra data behind their C
// handles. A handle is the object's address; for every class that address is
// also the address of its family's root (AbstractQueryComponent,
// ELEMAbstractTopLevelQueryExpr, ExtraDataBase), since each family derives
// in a single line from a polymorphic root.

#include "api/handles.h"
#include "include/yx/yx_types.h"
#include "model/components.h"

YX_API_HANDLE(::AbstractQueryComponent, YX::Component::AbstractQueryComponent);
YX_API_HANDLE(::AbstractTopLevelQueryComponent, YX::Component::AbstractTopLevelQueryComponent);
YX_API_HANDLE(::SQLSelectStmtComponent, YX::Component::SQL::SQLSelectStmtComponent);
YX_API_HANDLE(::SQLAbstractColumnComponent, YX::Component::SQL::SQLAbstractColumnComponent);
YX_API_HANDLE(::SQLFieldColumnComponent, YX::Component::SQL::SQLFieldColumnComponent);
YX_API_HANDLE(::SQLAnyExpressionColumnComponent, YX::Component::SQL::SQLAnyExpressionColumnComponent);
YX_API_HANDLE(::SQLAbstractSourceComponent, YX::Component::SQL::SQLAbstractSourceComponent);
YX_API_HANDLE(::SQLIdentifierSourceComponent, YX::Component::SQL::SQLIdentifierSourceComponent);
YX_API_HANDLE(::SQLJoinSourceNodeComponent, YX::Component::SQL::SQLJoinSourceNodeComponent);
YX_API_HANDLE(::SQLSubquerySourceComponent, YX::Component::SQL::SQLSubquerySourceComponent);
YX_API_HANDLE(::SQLBracketedSourceNodeComponent, YX::Component::SQL::SQLBracketedSourceNodeComponent);
YX_API_HANDLE(::SQLAnyExpressionSourceComponent, YX::Component::SQL::SQLAnyExpressionSourceComponent);
YX_API_HANDLE(::SQLAbstractConditionComponent, YX::Component::SQL::SQLAbstractConditionComponent);
YX_API_HANDLE(::SQLConditionValueComponent, YX::Component::SQL::SQLConditionValueComponent);
YX_API_HANDLE(::SQLCompareConditionComponent, YX::Component::SQL::SQLCompareConditionComponent);
YX_API_HANDLE(::SQLBracketedConditionComponent, YX::Component::SQL::SQLBracketedConditionComponent);
YX_API_HANDLE(::ExtraDataBase, YX::Component::SQL::SQLAbstractColumnComponent::ExtraDataBase);
YX_API_HANDLE(::ExtraDataOrderDirection, YX::Component::SQL::SQLAbstractColumnComponent::ExtraDataOrderDirection);
YX_API_HANDLE(::ELEMAbstractTopLevelQueryExpr, YX::ELEMAbstractTopLevelQueryExpr);
YX_API_HANDLE(::ELEMSQLSelectColumnExpr, YX::ELEMSQLSelectColumnExpr);
YX_API_HANDLE(::ELEMSQLSourceExpr, YX::ELEMSQLSourceExpr);
YX_API_HANDLE(::ELEMSQLConditionExpr, YX::ELEMSQLConditionExpr);
YX_API_HANDLE(::ELEMSQLColumnExpr, YX::ELEMSQLColumnExpr);
YX_API_HANDLE(::ELEMSQLLimitExpr, YX::ELEMSQLLimitExpr);
