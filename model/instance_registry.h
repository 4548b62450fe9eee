#pragma once
// Process-wide numbering of components, engines and host-requested ids.

#include <cstdint>
#include <functional>

namespace YX {

class YXInstanceRegistry {
public:
    // Next id from the one counter, recorded as live; never reused. A thread
    // takes ids in runs of consecutive ones, so the ids one thread is given
    // follow each other (0, 1, 2, ... on the first thread to number), and
    // only the start of a run takes the registry's lock.
    static int32_t registerInstance();
    // The id is no longer live; an id that is not live is ignored.
    static void unregisterInstance(int32_t id);
    // Calls `fn` once with whether `id` is live, while holding the registry's
    // recursive lock, so `fn` may itself create or delete components.
    static void checkInstanceExist(int32_t id, std::function<void(bool)> fn);

    // While one lives on a thread, the ids that the thread unregisters are
    // released together under one taking of the lock, when the outermost one
    // ends (or when many are waiting): a statement torn down releases the ids
    // of all its components in one step, on its way out. Nests.
    class ReleaseBatch {
    public:
        ReleaseBatch() noexcept;
        ~ReleaseBatch();
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
    };
};

} // namespace YX
