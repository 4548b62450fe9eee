#pragma once
// A host callback living in a module of its own.

#ifdef __cplusplus
extern "C" {
#endif

int yx_test_host_read(const volatile int* p);

#ifdef __cplusplus
}
#endif
