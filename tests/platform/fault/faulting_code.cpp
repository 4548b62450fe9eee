#include "faulting_code.h"

#include <cstring>
#include <stdexcept>
#include <string>

__attribute__((noinline)) int yxTestFaultingRead(const volatile int* p)
{
    return *p;
}

__attribute__((noinline)) int yxTestFaultingDivide(int n, int d)
{
    volatile int divisor = d;
    return n / divisor;
}

// Unconditional: a conditional trap would be moved out to a cold section.
__attribute__((noinline)) void yxTestFaultingTrap()
{
    __builtin_trap();
}

__attribute__((noinline)) int yxTestCallHost(int (*callback)(const volatile int*), const volatile int* p)
{
    const int v = callback(p);
    // Keeps the call from becoming a jump, so this frame stays on the stack.
    return v + 1;
}

__attribute__((noinline)) int yxTestFaultingDeep(int depth, const volatile int* p)
{
    if (depth == 0)
        return *p;
    // Through a volatile pointer, so that the recursion stays real calls.
    int (*volatile self)(int, const volatile int*) = yxTestFaultingDeep;
    return self(depth - 1, p) + depth;
}

__attribute__((noinline)) int yxTestCallThrough(int (*f)())
{
    int (*volatile target)() = f;
    return target() + 1;
}

__attribute__((noinline)) size_t yxTestSystemStrlen(const char* p)
{
    // Through a volatile pointer, so that the call is not folded or inlined.
    size_t (*volatile length)(const char*) = std::strlen;
    return length(p) + 1;
}

__attribute__((noinline)) size_t yxTestRowCount(const YXTestRows& rows)
{
    return rows.items.size();
}

namespace {

struct ReadOnDestruction {
    const volatile int* p;
    int* value;
    ~ReadOnDestruction() { *value = *p; }
};

} // namespace

__attribute__((noinline)) int yxTestReadOnDestruction(const volatile int* p)
{
    int value = 0;
    {
        ReadOnDestruction reader{p, &value};
    }
    return value;
}

__attribute__((noinline)) int yxTestNoexceptRead(const volatile int* p) noexcept
{
    return *p;
}

namespace {

struct Release {
    bool* released;
    ~Release() { *released = true; }
};

} // namespace

__attribute__((noinline)) int yxTestNoexceptReadReleasing(const volatile int* p, bool* released) noexcept
{
    const Release release{released};
    return *p;
}

namespace {

__attribute__((noinline)) void throwIfNegative(int value)
{
    if (value < 0)
        throw std::invalid_argument("negative");
}

} // namespace

__attribute__((noinline)) int yxTestCallNoexceptRead(const volatile int* p)
{
    const std::string label(40, 'x');
    const int value = yxTestNoexceptRead(p);
    throwIfNegative(value);
    return value + static_cast<int>(label.size());
}
