/* Host code that the library calls back; compiled so that its frames unwind
   from a faulting instruction, as a real host's callbacks must be. */
#include "fault_test_host.h"

#include <stddef.h>

int yx_test_host_read(const volatile int* p)
{
    return *p;
}

void yx_test_host_faulting_bool_result(void* block, bool result)
{
    volatile int* volatile nowhere = NULL;
    (void)block;
    *nowhere = result;
}
