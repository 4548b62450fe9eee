#pragma once
// The rubber band of the canvas: the rect between the point where a drag on
// the empty canvas began and the pointer, and the selection it makes from
// the selection at its start (its base) and the objects it covers.

#include <cstdint>
#include <set>

#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

class YXDGObject;

struct YXDGRubberBand {
    using Objects = std::set<YXDGObject*>;

    bool active = false;
    Objects base;
    DGPoint start{-1, -1}; // (-1, -1): no band
    DGPoint end{-1, -1};

    // The band's rect in whole pixels, for hit tests.
    DGRect rect() const;
    // The band as it is drawn, on the half pixel.
    DGDoubleRect paintRect() const;
    void reset();

    // The selection for the held keys, tested in this order: the left button
    // alone takes the hits (which become the base too); Control toggles the
    // hits in the base; Shift adds them; Alt takes them away; anything else
    // keeps the base.
    Objects select(const Objects& hits, uint32_t keys);
};

} // namespace YX::DiagramDG
