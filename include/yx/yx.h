/* libyx: the interface for hosts. */
#ifndef YX_H
#define YX_H

#include "yx_base.h"
#include "yx_host_services.h"

#endif
