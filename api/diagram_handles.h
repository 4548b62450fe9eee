#pragma once
// The diagram's objects behind their C handles. The framework's classes
// (DGObject, DGContext, DGControl, DGImageResourceProvider) are their own
// handles; a box, a link, the context and the provider stand at the address
// of their framework base, which each reaches in a single line from its
// first base.

#include "api/handles.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/right_click_info.h"
#include "diagram/drawer/diagram_drawer_win.h"
#include "diagram/drawer/image_resource_provider.h"
#include "diagram/links/join_link.h"
#include "include/yx/yx_diagram.h"
#include "platform/libdg/dg_object.h"

YX_API_HANDLE(::DGObject, ::DGObject);
YX_API_HANDLE(::DGContext, ::DGContext);
YX_API_HANDLE(::DGControl, ::DGControl);
YX_API_HANDLE(::DGImageResourceProvider, ::DGImageResourceProvider);
YX_API_HANDLE(::YXDGContext, YX::DiagramDG::YXDGContext);
YX_API_HANDLE(::YXDGDiagramDrawer_WIN, YX::YXDGDiagramDrawer_WIN);
YX_API_HANDLE(::YXDGImageResourceProvider_WIN, YX::DiagramDG::YXDGImageResourceProvider_WIN);
YX_API_HANDLE(::YXDGItem, YX::DiagramDG::YXDGItem);
YX_API_HANDLE(::YXDGJoinLink, YX::DiagramDG::YXDGJoinLink);
YX_API_HANDLE(::YXDGRightClickInfo, YX::DiagramDG::YXDGRightClickInfo);
