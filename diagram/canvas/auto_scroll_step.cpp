/*
 * Turns a pointer position into a signed scroll step, working out each axis on its own.
 */
#include "diagram/canvas/auto_scroll_step.h"

#include <algorithm>

namespace YX::DiagramDG {

namespace {

int32_t axisStep(int32_t p, int32_t min, int32_t max) {
    auto scaled = [](int32_t distance) {
        return std::clamp(distance, YXDGAutoScrollStep::MinDistance, YXDGAutoScrollStep::MaxDistance) /
               YXDGAutoScrollStep::Divisor;
    };
    if (p < min) return -scaled(min - p);
    // With an inner range of 15 to 385, a pointer at 400 is 15 past and gives 5; at 385 the
    // distance 0 is raised to 3 and gives 1.
    if (p >= max) return scaled(p - max); // the inner rect ends just before max
    return 0;
}

} // namespace

std::optional<DGPoint> YXDGAutoScrollStep::forPointer(const DGPoint& pointer, const DGRect& display) {
    const DGRect inner = dgInflateRect(display, -Margin, -Margin);
    if (dgPointInRect(pointer, inner)) return std::nullopt;
    return DGPoint{axisStep(pointer.x, inner.x, dgGetMaxX(inner)), axisStep(pointer.y, inner.y, dgGetMaxY(inner))};
}

} // namespace YX::DiagramDG
