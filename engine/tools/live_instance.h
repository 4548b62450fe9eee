#pragma once
// Whether a component that a task holds by pointer is still the object it
// was: ids are never reused, so a live id is the same object.

#include <cstdint>

#include "model/instance_registry.h"

namespace YX::Tools {

inline bool isLiveInstance(int32_t id)
{
    bool live = false;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool exists) { live = exists; });
    return live;
}

} // namespace YX::Tools
