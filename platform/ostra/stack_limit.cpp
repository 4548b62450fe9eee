#include "platform/ostra/stack_limit.h"

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace ostra {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kMargin = 512 * 1024; // sanitizer frames are large
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr size_t kMargin = 512 * 1024;
#else
constexpr size_t kMargin = 128 * 1024;
#endif
#else
constexpr size_t kMargin = 128 * 1024;
#endif

// When the stack cannot be asked for: assume this much below the caller.
constexpr size_t kAssumedStack = 512 * 1024;

// The lowest address of the calling thread's stack, null when it cannot be
// asked for. On Linux the main thread's answer comes from reading
// /proc/self/maps, which cost more than the parse of a short statement, so
// each thread asks once: a thread's stack does not move.
const char* askLowestStackAddress() {
  const char* low = nullptr;
#ifdef _WIN32
  ULONG_PTR lowest = 0, highest = 0;
  GetCurrentThreadStackLimits(&lowest, &highest);
  low = reinterpret_cast<const char*>(lowest);
#else
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* address = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &address, &size) == 0) low = static_cast<const char*>(address);
    pthread_attr_destroy(&attr);
  }
#endif
  return low;
}

} // namespace

const char* stackLimitOfThisThread() {
  const char* here = stackPosition();
  thread_local const char* const low = askLowestStackAddress();
  if (!low || low >= here) {
    uintptr_t h = reinterpret_cast<uintptr_t>(here);
    return reinterpret_cast<const char*>(h > kAssumedStack ? h - kAssumedStack : 0);
  }
  if (size_t(here - low) <= kMargin) return here; // no room: the first nesting fails cleanly
  return low + kMargin;
}

} // namespace ostra
