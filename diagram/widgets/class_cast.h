#pragma once
// The cast of a framework object to a class of the toolkit, answered after
// the first dynamic_cast of an object of the same exact class from what that
// cast found. The diagram casts thousands of objects for every box it adds
// (anchoring the children of each object, finding the box above a row), and
// a dynamic_cast that compares type names costs many times more than this.
// Without virtual bases (the framework and the toolkit have none), a class
// sits at one offset in every object of one exact class. User-interface
// thread only, as the whole diagram.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/libdg/dg_object.h"

namespace YX::DiagramDG {

template <class To>
To* classCast(const DGObject* object) {
    if (!object) return nullptr;
    struct Slot {
        const char* exactClass = nullptr;
        std::ptrdiff_t offset = 0;
        bool isTo = false;
    };
    static Slot slots[64];
    const char* exactClass = typeid(*object).name();
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(exactClass) >> 4) % 64];
    if (slot.exactClass != exactClass) {
        To* to = dynamic_cast<To*>(const_cast<DGObject*>(object));
        slot.exactClass = exactClass;
        slot.isTo = to != nullptr;
        slot.offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(object) : 0;
    }
    if (!slot.isTo) return nullptr;
    return reinterpret_cast<To*>(const_cast<char*>(reinterpret_cast<const char*>(object)) + slot.offset);
}

} // namespace YX::DiagramDG
