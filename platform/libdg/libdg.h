#pragma once
// Everything the diagram uses of the framework.

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_event.h"
#include "platform/libdg/dg_font.h"
#include "platform/libdg/dg_geometry.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_label.h"
#include "platform/libdg/dg_layout_helper.h"
#include "platform/libdg/dg_matrix.h"
#include "platform/libdg/dg_object.h"
#include "platform/libdg/dg_paint_tree.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_timer.h"
#include "platform/libdg/dg_virtual_scroll_view.h"
