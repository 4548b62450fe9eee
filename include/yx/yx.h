/* libyx: the interface for hosts. */
#ifndef YX_H
#define YX_H

#include "yx_base.h"
#include "yx_host_services.h"
#include "yx_types.h"
#include "yx_containers.h"
#include "yx_engine.h"
#include "yx_records.h"
#include "yx_components.h"
#include "yx_list_layout.h"
#include "yx_stringifier.h"
#include "yx_tools.h"
#include "yx_editing_tools.h"
#include "yx_diagram.h"
#include "yx_diagram_control.h"

#endif
