#pragma once
// A host's pointer list as the typed vector that a tool reads or fills.

#include <cstddef>

#include "api/containers.h"

namespace YX::Api {

// A typed copy of the list's items, each the address of a T.
template <class T>
PointerVector<T> itemsOf(const YXPointerList* list)
{
    const UntypedPointerVector& items = *fromHandle(list);
    PointerVector<T> copy;
    copy.reserve(items.itemCount());
    for (size_t i = 0; i < items.itemCount(); ++i)
        copy.push_back(static_cast<T*>(items.itemAt(i)));
    return copy;
}

// Runs `fill` on a typed copy of the list, then the list takes the copy's
// items: a tool edits the host's list as its own vector, and a failure on
// the way leaves the list as it was.
template <class T, class Fill>
void fillHostList(YXPointerList* list, Fill&& fill)
{
    PointerVector<T> items = itemsOf<T>(list);
    fill(static_cast<std::vector<T*>&>(items));
    fromHandle(list)->assignItems(items);
}

} // namespace YX::Api
