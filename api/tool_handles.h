#pragma once
// The containers of the editing tools behind their C handles: the findings
// of the validation tools, and the map and the pair list that the diagram
// fills and the host hands on to the join tools.

#include "api/handles.h"
#include "engine/tools/join_tools.h"
#include "engine/tools/validation_tools.h"
#include "include/yx/yx_types.h"

YX_API_HANDLE(::YXInvalidReasonMap, YX::InvalidReasonMap);
YX_API_HANDLE(::YXJoinFieldSourceMap, YX::Tools::SQL::YXJoinConditionFieldSources);
YX_API_HANDLE(::YXJoinConditionPairList, YX::Tools::SQL::YXJoinConditionPairs);
