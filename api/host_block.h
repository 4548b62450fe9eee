#pragma once
// A host block run through the host's element callback: the body of a
// modification block and the predicate of the FROM-tree searches.

#include "include/yx/yx_host_services.h"
#include "model/host_service_hooks.h"

namespace YX::Api {

// The element callback's answer for (block, object); false, without calling
// anything, when no element callback is registered or the block is null.
inline bool runHostBlock(void* block, void* object)
{
    YXElementCallback callback = YXHostServiceHooks::services.element.load();
    return callback && block ? callback(block, object) : false;
}

} // namespace YX::Api
