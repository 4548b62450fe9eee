#include "faulting_code.h"

__attribute__((noinline)) int yxTestFaultingRead(const volatile int* p)
{
    return *p;
}

__attribute__((noinline)) int yxTestFaultingDivide(int n, int d)
{
    volatile int divisor = d;
    return n / divisor;
}

__attribute__((noinline)) int yxTestCallHost(int (*callback)(const volatile int*), const volatile int* p)
{
    const int v = callback(p);
    // Keeps the call from becoming a jump, so this frame stays on the stack.
    return v + 1;
}
