/* The host header is plain C: this file only has to compile, warning-free. */
#include <yx/yx.h>

void (*const yxHeaderCheckFunctions[])(void) = {
    (void (*)(void))yx_registerHostServices, (void (*)(void))yx_performTask, (void (*)(void))yx_allocateMemory,
    (void (*)(void))yx_freeMemory, (void (*)(void))yx_setLocalizedString, (void (*)(void))yx_setDoubleClickInterval,
    (void (*)(void))yx_registerInstance, (void (*)(void))yx_unregisterInstance, (void (*)(void))yx_checkInstanceExist,
};
