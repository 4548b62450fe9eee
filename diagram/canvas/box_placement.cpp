#include "diagram/canvas/box_placement.h"

#include <algorithm>

namespace YX::DiagramDG {

namespace {

// dgIntersectsRect, here where a search runs it over the frames.
inline bool meets(const DGRect& a, const DGRect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

// The proposal moves only to the right, and each move passes every frame it
// met: the canvas's width matters only to the final proposal (it widens
// until that fits), and a search is a function of the frames and the
// proposal's x alone. Only frames whose right edge lies past the proposal's
// x can meet it; with the frames in the order of their right edges, each
// round looks at those alone.
void YXDGBoxPlacement::search(DGSize size, const std::vector<DGRect>& framesByRight, int32_t x,
                              std::vector<int32_t>& path) {
    for (;;) {
        path.push_back(x);
        const DGRect proposal{x, Start.y, size.width, size.height};
        bool firstRowCollision = false;
        DGRect firstRowObstacles{}, obstacles{};
        for (auto frame = std::upper_bound(framesByRight.begin(), framesByRight.end(), x,
                                           [](int32_t left, const DGRect& f) { return left < dgGetMaxX(f); });
             frame != framesByRight.end(); ++frame) {
            if (!meets(*frame, proposal)) continue;
            if (frame->y == Start.y) {
                firstRowCollision = true;
                firstRowObstacles = dgUnionRect(firstRowObstacles, *frame);
            }
            obstacles = dgUnionRect(obstacles, *frame);
        }
        if (dgIsEmptyRect(obstacles)) return;
        DGRect moved = proposal;
        if (firstRowCollision) moved.x = dgGetMaxX(firstRowObstacles) + FirstRowGap;
        if (dgIntersectsRect(moved, obstacles)) moved.x = dgGetMaxX(obstacles) + Gap;
        x = moved.x;
    }
}

void YXDGBoxPlacement::insertByRight(std::vector<DGRect>& framesByRight, const DGRect& frame) {
    framesByRight.insert(std::upper_bound(framesByRight.begin(), framesByRight.end(), dgGetMaxX(frame),
                                          [](int32_t right, const DGRect& f) { return right < dgGetMaxX(f); }),
                         frame);
}

std::vector<DGRect> YXDGBoxPlacement::sortedByRight(const std::vector<DGRect>& frames) {
    std::vector<DGRect> sorted = frames;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DGRect& a, const DGRect& b) { return dgGetMaxX(a) < dgGetMaxX(b); });
    return sorted;
}

DGRect YXDGBoxPlacement::finish(DGSize size, int32_t x, DGSize& canvasSize) {
    const DGRect placed{x, Start.y, size.width, size.height};
    while (dgGetMaxX(placed) > canvasSize.width) canvasSize.width += CanvasGrowth;
    return placed;
}

DGRect YXDGBoxPlacement::place(DGSize size, const std::vector<DGRect>& bodyFrames, DGSize& canvasSize) {
    // Widening never makes room below the row.
    canvasSize.height = std::max(canvasSize.height, Start.y + size.height);
    std::vector<int32_t> path;
    search(size, sortedByRight(bodyFrames), Start.x, path);
    return finish(size, path.back(), canvasSize);
}

DGRect YXDGBoxPlacement::placeNext(DGSize size, const std::vector<DGRect>& bodyFrames, DGSize& canvasSize) {
    canvasSize.height = std::max(canvasSize.height, Start.y + size.height);
    const bool oneMore = !lastPath_.empty() && size == lastSize_ && bodyFrames.size() == lastFrames_.size() + 1 &&
                         std::equal(lastFrames_.begin(), lastFrames_.end(), bodyFrames.begin());
    if (oneMore) {
        // The last search up to the first proposal that meets the new frame
        // is this one's too. The proposals' x only grows: the first that
        // reaches past the frame's left edge is the only one that may meet
        // it first.
        const DGRect added = bodyFrames.back();
        const auto first = std::upper_bound(lastPath_.begin(), lastPath_.end(), added.x - size.width);
        size_t met = size_t(first - lastPath_.begin());
        if (met < lastPath_.size() && !meets(added, {lastPath_[met], Start.y, size.width, size.height}))
            met = lastPath_.size();
        insertByRight(lastByRight_, added);
        if (met < lastPath_.size()) {
            const int32_t from = lastPath_[met];
            lastPath_.resize(met);
            search(size, lastByRight_, from, lastPath_);
        }
        lastFrames_.push_back(added);
    } else {
        lastSize_ = size;
        lastFrames_ = bodyFrames;
        lastByRight_ = sortedByRight(bodyFrames);
        lastPath_.clear();
        search(size, lastByRight_, Start.x, lastPath_);
    }
    return finish(size, lastPath_.back(), canvasSize);
}

} // namespace YX::DiagramDG
