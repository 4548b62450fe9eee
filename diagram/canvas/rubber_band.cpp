/*
 * Turns a drag's two corner points into a rectangle for hit tests and one for drawing, and
 * combines the objects it covers with the selection kept from its start.
 */
#include "diagram/canvas/rubber_band.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/libdg/dg_event.h"

namespace YX::DiagramDG {

// Corners (10, 7) and (4, 9) give x = trunc(3.5) = 3, y = 6, width 6 and height 2.
DGRect YXDGRubberBand::rect() const {
    return {int32_t(std::trunc(std::min(start.x, end.x) - 0.5)), int32_t(std::trunc(std::min(start.y, end.y) - 0.5)),
            std::abs(start.x - end.x), std::abs(start.y - end.y)};
}

DGDoubleRect YXDGRubberBand::paintRect() const {
    return {std::min(start.x, end.x) - 0.5, std::min(start.y, end.y) - 0.5, double(std::abs(start.x - end.x)),
            double(std::abs(start.y - end.y))};
}

void YXDGRubberBand::reset() {
    active = false;
    base.clear();
    start = end = {-1, -1};
}

YXDGRubberBand::Objects YXDGRubberBand::select(const Objects& hits, uint32_t keys) {
    if (keys == DGEventKeyLeftButton) {
        base = hits;
        return hits;
    }
    // Works on a copy of the base, so an object the band leaves regains its earlier state.
    Objects out = base;
    if (keys & DGEventKeyControl) {
        for (YXDGObject* hit : hits)
            if (!out.erase(hit)) out.insert(hit);
    } else if (keys & DGEventKeyShift) {
        out.insert(hits.begin(), hits.end());
    } else if (keys & DGEventKeyAlt) {
        for (YXDGObject* hit : hits) out.erase(hit);
    }
    return out;
}

} // namespace YX::DiagramDG
