#pragma once

#include <cstddef>
// Code of the "library" side of the translation tests: built into the test
// program, which holds the fault module, so it lies inside the library image.

// Reads through p; faults for a pointer into unmapped memory.
int yxTestFaultingRead(const volatile int* p);
// Divides by d; faults for zero.
int yxTestFaultingDivide(int n, int d);
// Executes an undefined instruction.
void yxTestFaultingTrap();
// Calls the host's callback with p, from a library frame.
int yxTestCallHost(int (*callback)(const volatile int*), const volatile int* p);
// Recurses `depth` frames deep, then reads through p.
int yxTestFaultingDeep(int depth, const volatile int* p);
// Calls through f; faults for null, at address 0 with no code there.
int yxTestCallThrough(int (*f)());
// The C library's strlen on p, called from a library frame.
size_t yxTestSystemStrlen(const char* p);
