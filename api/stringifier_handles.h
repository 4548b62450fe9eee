#pragma once
// Stringifiers and their range maps behind their C handles.

#include "api/handles.h"
#include "include/yx/yx_types.h"
#include "sql/stringifier.h"

YX_API_HANDLE(::YXQueryComponentStringifier, YX::YXQueryComponentStringifier);
YX_API_HANDLE(::YXComponentRangeMap, YX::ComponentRangeMap);
