#pragma once
// The engine, identifier candidates and components behind their C handles.

#include "api/containers.h"
#include "engine/engine_win.h"
#include "engine/identifier_candidate.h"
#include "engine/identifier_candidate_accessor.h"
#include "include/yx/yx_types.h"
#include "model/components.h"

YX_API_HANDLE(::YXEngine_WIN, YX::YXEngine_WIN);
YX_API_HANDLE(::YXIdentifierCandidate, YX::YXIdentifierCandidate);
YX_API_HANDLE(::IYXIdentifierCandidateAccessor, YX::IYXIdentifierCandidateAccessor);
YX_API_HANDLE(::AbstractQueryComponent, YX::Component::AbstractQueryComponent);
YX_API_HANDLE(::AbstractTopLevelQueryComponent, YX::Component::AbstractTopLevelQueryComponent);
YX_API_HANDLE(::SQLSubquerySourceComponent, YX::Component::SQL::SQLSubquerySourceComponent);
YX_API_HANDLE(::ELEMSQLSelectColumnExpr, YX::ELEMSQLSelectColumnExpr);
YX_API_HANDLE(::ELEMSQLSourceExpr, YX::ELEMSQLSourceExpr);
YX_API_HANDLE(::ELEMSQLConditionExpr, YX::ELEMSQLConditionExpr);
YX_API_HANDLE(::ELEMSQLColumnExpr, YX::ELEMSQLColumnExpr);
YX_API_HANDLE(::ELEMSQLLimitExpr, YX::ELEMSQLLimitExpr);
