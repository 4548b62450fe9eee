#pragma once

#include <cstddef>
#include <vector>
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
// An object of the library's, read through a reference.
struct YXTestRows {
    std::vector<int> items;
};
// The number of rows, read with vector::size(): noexcept code, inlined here.
size_t yxTestRowCount(const YXTestRows& rows);
// Reads through p in the destructor of a local object (a destructor is noexcept).
int yxTestReadOnDestruction(const volatile int* p);
// Reads through p in a noexcept function of its own.
int yxTestNoexceptRead(const volatile int* p) noexcept;
// Reads through p in a noexcept function while a local object is alive whose
// destructor sets *released, as a lock guard's releases its lock.
int yxTestNoexceptReadReleasing(const volatile int* p, bool* released) noexcept;
// Calls yxTestNoexceptRead(p) from a frame with a cleanup and a call that
// may throw after it: the compiler gives the noexcept call no exception range.
int yxTestCallNoexceptRead(const volatile int* p);
