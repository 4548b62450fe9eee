/* The diagram: what the host supplies to it. */
#ifndef YX_DIAGRAM_H
#define YX_DIAGRAM_H

#include "yx_base.h"

YX_EXTERN_C_BEGIN

/* Gives the bytes of the named image (they stay the host's and must live
   while the diagram may load them) and writes their count through `size`;
   null when the host has no such image. */
typedef const void* (*YXImageResourceLoader)(const char* resourceId, size_t* size);

YX_EXTERN_C_END

#endif
