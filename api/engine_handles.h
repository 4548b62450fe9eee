#pragma once
// The engine and identifier candidates behind their C handles.

#include "api/component_handles.h"
#include "api/containers.h"
#include "engine/engine_win.h"
#include "engine/identifier_candidate.h"
#include "engine/identifier_candidate_accessor.h"
#include "include/yx/yx_types.h"

YX_API_HANDLE(::YXEngine_WIN, YX::YXEngine_WIN);
YX_API_HANDLE(::YXIdentifierCandidate, YX::YXIdentifierCandidate);
YX_API_HANDLE(::IYXIdentifierCandidateAccessor, YX::IYXIdentifierCandidateAccessor);
