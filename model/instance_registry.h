#pragma once
// Process-wide numbering of components, engines and host-requested ids.

#include <cstdint>
#include <functional>

namespace YX {

class YXInstanceRegistry {
public:
    // Next id from the one counter (0, 1, 2, ...), recorded as live. Never reused.
    static int32_t registerInstance();
    // The id is no longer live; an id that is not live is ignored.
    static void unregisterInstance(int32_t id);
    // Calls `fn` once with whether `id` is live, while holding the registry's
    // recursive lock, so `fn` may itself create or delete components.
    static void checkInstanceExist(int32_t id, std::function<void(bool)> fn);
};

} // namespace YX
