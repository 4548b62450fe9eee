#pragma once
// List layouts and their rows behind their C handles.

#include "api/handles.h"
#include "include/yx/yx_types.h"
#include "model/list_layout/components_list_layout.h"

YX_API_HANDLE(::YXComponentsListLayout, YX::YXComponentsListLayout);
YX_API_HANDLE(::YXComponentsListLayoutItem, YX::YXComponentsListLayoutItem);
