#pragma once
// Host code that the library calls back, living in a module of its own.

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

// Reads through p.
int yx_test_host_read(const volatile int* p);
// A YXBoolResultCallback that dereferences null.
void yx_test_host_faulting_bool_result(void* block, bool result);

#ifdef __cplusplus
}
#endif
