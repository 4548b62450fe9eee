#pragma once
// Code of the "library" side of the translation tests: built into the test
// program, which holds the fault module, so it lies inside the library image.

// Reads through p; faults for a pointer into unmapped memory.
int yxTestFaultingRead(const volatile int* p);
// Divides by d; faults for zero.
int yxTestFaultingDivide(int n, int d);
// Calls the host's callback with p, from a library frame.
int yxTestCallHost(int (*callback)(const volatile int*), const volatile int* p);
