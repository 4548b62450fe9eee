#include "diagram/canvas/box_placement.h"

namespace YX::DiagramDG {

namespace {

struct ProposedRectCheckingResult {
    bool outside = false;
    bool firstRowCollision = false;
    DGRect firstRowObstacles{};
    DGRect obstacles{};
};

ProposedRectCheckingResult check(const DGRect& proposal, const std::vector<DGRect>& bodyFrames, DGSize canvasSize) {
    ProposedRectCheckingResult result;
    if (!dgContainsRect({0, 0, canvasSize.width, canvasSize.height}, proposal)) {
        result.outside = true;
        return result;
    }
    for (const DGRect& frame : bodyFrames) {
        if (!dgIntersectsRect(frame, proposal)) continue;
        if (frame.y == YXDGBoxPlacement::Start.y) {
            result.firstRowCollision = true;
            result.firstRowObstacles = dgUnionRect(result.firstRowObstacles, frame);
        }
        result.obstacles = dgUnionRect(result.obstacles, frame);
    }
    return result;
}

} // namespace

DGRect YXDGBoxPlacement::place(DGSize size, const std::vector<DGRect>& bodyFrames, DGSize& canvasSize) {
    DGRect proposal{Start.x, Start.y, size.width, size.height};
    // Widening never makes room below the row.
    if (dgGetMaxY(proposal) > canvasSize.height) canvasSize.height = dgGetMaxY(proposal);
    // Every round either places the box, widens the canvas until the
    // proposal fits it, or moves the proposal right past a body it meets:
    // the search ends.
    for (;;) {
        const ProposedRectCheckingResult result = check(proposal, bodyFrames, canvasSize);
        if (result.outside) {
            if (dgGetMaxX(proposal) <= canvasSize.width) return proposal; // widening cannot help
            while (dgGetMaxX(proposal) > canvasSize.width) canvasSize.width += CanvasGrowth;
            continue;
        }
        if (dgIsEmptyRect(result.obstacles)) return proposal;
        if (result.firstRowCollision) proposal.x = dgGetMaxX(result.firstRowObstacles) + FirstRowGap;
        if (dgIntersectsRect(proposal, result.obstacles)) proposal.x = dgGetMaxX(result.obstacles) + Gap;
    }
}

} // namespace YX::DiagramDG
