#pragma once
// Replaces the global operator new and delete of a test program with ones
// that count live blocks and can fail the n-th allocation from now, for tests
// that prove a failing allocation leaves everything as it was and leaks
// nothing. Include it in exactly one source file of the program.

#include <cstdlib>
#include <new>

namespace yxtest {
// 0: no failure planned; n: the n-th allocation from now fails.
inline thread_local long failCountdown = 0;
inline thread_local long liveBlocks = 0;
} // namespace yxtest

// The replacements below pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (yxtest::failCountdown > 0 && --yxtest::failCountdown == 0)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    ++yxtest::liveBlocks;
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
// The forms that answer null count and fail the same way.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept
{
    if (p) {
        --yxtest::liveBlocks;
        std::free(p);
    }
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
