#pragma once
// What a host's tests ask of components through the exports alone.

#include <cstdint>
#include <string>
#include <vector>

#include <yx/yx.h>

namespace YXTest {

// Whether the instance id is live, through yx_checkInstanceExist.
bool isLive(int32_t id);

// The entries of a pointer list, in order.
std::vector<void*> itemsOf(const YXPointerList* list);

// A handle seen as another handle type of the header (a component as its
// family root, a list as the pointer list it is).
template <class To, class From>
To* as(From* p)
{
    return reinterpret_cast<To*>(p);
}

} // namespace YXTest
