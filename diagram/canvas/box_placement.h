#pragma once
// Where the canvas puts a box that comes without a position: in the row at
// (40, 40), right of the bodies already there, the canvas widening by 3000
// at a time when the row runs out of room.

#include <cstdint>
#include <vector>

#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

class YXDGBoxPlacement {
public:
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

    // The same answer as place, remembering the search: when the frames are
    // those of the last search and one more, and the size is the same (a
    // row of boxes added one after the other), the search takes up where
    // the last one first met the new frame, instead of passing every box of
    // the row again.
    DGRect placeNext(DGSize size, const std::vector<DGRect>& bodyFrames, DGSize& canvasSize);

private:
    // The search's proposals from x on, each x it checks appended to path;
    // the last one is free of every frame. The frames are in the order of
    // their right edges.
    static void search(DGSize size, const std::vector<DGRect>& framesByRight, int32_t x, std::vector<int32_t>& path);
    static std::vector<DGRect> sortedByRight(const std::vector<DGRect>& frames);
    static void insertByRight(std::vector<DGRect>& framesByRight, const DGRect& frame);
    static DGRect finish(DGSize size, int32_t x, DGSize& canvasSize);

    DGSize lastSize_{};
    std::vector<DGRect> lastFrames_; // in the order given
    std::vector<DGRect> lastByRight_;
    std::vector<int32_t> lastPath_;
};

} // namespace YX::DiagramDG
