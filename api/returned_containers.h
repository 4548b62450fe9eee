#pragma once
// The new containers that exports return: the host owns them and frees them
// with the container's own export, never the objects they point to.

#include <vector>

#include "api/containers.h"

namespace YX::Api {

// A new pointer list holding `items` in order.
template <class T>
YXPointerList* newPointerList(const std::vector<T*>& items)
{
    return toHandle<YXPointerList>(new PointerList(items.begin(), items.end()));
}

} // namespace YX::Api
