#pragma once
// A process-wide object made on first use, in static storage, and never
// destroyed: for state that objects with static lifetime still use while
// static destruction runs (components owned by statics, threads that end
// late). Making it allocates nothing.

#include <new>

namespace YX {

// One object per type T; the first call constructs it, thread-safely.
template <typename T>
T& neverDestroyed()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* object = new (storage) T();
    return *object;
}

} // namespace YX
