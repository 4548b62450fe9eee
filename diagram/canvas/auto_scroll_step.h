#pragma once
// How far the canvas scrolls itself at each tick while something is dragged
// near or past the edge of the view.

#include <optional>

#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

struct YXDGAutoScrollStep {
    // The band along the view's edges where the scrolling starts.
    static constexpr int32_t Margin = 15;
    static constexpr int32_t MinDistance = 3;
    static constexpr int32_t MaxDistance = 100;
    static constexpr int32_t Divisor = 3;

    // None while the pointer (canvas space) lies inside the view shown
    // (display, canvas space) less the margin; else per axis the distance
    // past that inner rect, held to [3, 100] and divided by 3, towards the
    // pointer (0 on an axis where the pointer is within the inner rect).
    static std::optional<DGPoint> forPointer(const DGPoint& pointer, const DGRect& display);
};

} // namespace YX::DiagramDG
