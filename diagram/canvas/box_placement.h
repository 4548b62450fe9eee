#pragma once
// Where the canvas puts a box that comes without a position: in the row at
// (40, 40), right of the bodies already there, the canvas widening by 3000
// at a time when the row runs out of room.

#include <vector>

#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

struct YXDGBoxPlacement {
    static constexpr DGPoint Start{40, 40};
    static constexpr int32_t CanvasGrowth = 3000;
    // Past a body whose top is on the row's line, and past any other body.
    static constexpr int32_t FirstRowGap = 100;
    static constexpr int32_t Gap = 80;

    // The rect for a box of size among the other boxes' body frames (canvas
    // space). canvasSize grows as the placement needs: by CanvasGrowth in
    // width; in height once, to hold a box taller than the room below the
    // row (it could never fit otherwise).
    static DGRect place(DGSize size, const std::vector<DGRect>& bodyFrames, DGSize& canvasSize);
};

} // namespace YX::DiagramDG
