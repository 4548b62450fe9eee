/* Host code that the library calls back: reads through the pointer it is given. */
#include "fault_test_host.h"

int yx_test_host_read(const volatile int* p)
{
    return *p;
}
