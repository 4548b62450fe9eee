#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "diagram/canvas/box_placement.h"
#include "diagram/support/canvas_scene.h"

namespace {

using YX::DiagramDG::YXDGBoxPlacement;

// The placement as the canvas first did it, round by round over every frame:
// check the proposal against the canvas and every body; widen the canvas
// while the proposal lies outside it; else move right past what it meets.
DGRect roundByRound(DGSize size, const std::vector<DGRect>& frames, DGSize& canvas) {
    DGRect proposal{YXDGBoxPlacement::Start.x, YXDGBoxPlacement::Start.y, size.width, size.height};
    if (dgGetMaxY(proposal) > canvas.height) canvas.height = dgGetMaxY(proposal);
    for (;;) {
        if (!dgContainsRect({0, 0, canvas.width, canvas.height}, proposal)) {
            if (dgGetMaxX(proposal) <= canvas.width) return proposal;
            while (dgGetMaxX(proposal) > canvas.width) canvas.width += YXDGBoxPlacement::CanvasGrowth;
            continue;
        }
        bool firstRow = false;
        DGRect firstRowObstacles{}, obstacles{};
        for (const DGRect& frame : frames) {
            if (!dgIntersectsRect(frame, proposal)) continue;
            if (frame.y == YXDGBoxPlacement::Start.y) {
                firstRow = true;
                firstRowObstacles = dgUnionRect(firstRowObstacles, frame);
            }
            obstacles = dgUnionRect(obstacles, frame);
        }
        if (dgIsEmptyRect(obstacles)) return proposal;
        if (firstRow) proposal.x = dgGetMaxX(firstRowObstacles) + YXDGBoxPlacement::FirstRowGap;
        if (dgIntersectsRect(proposal, obstacles)) proposal.x = dgGetMaxX(obstacles) + YXDGBoxPlacement::Gap;
    }
}

// The placement, fresh or remembering its last search, answers as the
// round-by-round one, whatever happens to the frames between two placements: boxes
// added where the row puts them (the case it takes up from), others added
// anywhere, moved or taken away, sizes that change, the first-row rule
// (frames whose top is on the row's line) and canvases that widen.
TEST(BoxPlacement, TheRememberedSearchAnswersAsAFreshOne) {
    std::mt19937 random(20240521);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int run = 0; run < 200; ++run) {
        YXDGBoxPlacement remembering;
        std::vector<DGRect> frames;
        DGSize canvas{pick(0, 4000), pick(0, 2000)};
        DGSize size{168, 178};
        for (int step = 0; step < 60; ++step) {
            switch (pick(0, 9)) {
            case 0: size = {pick(0, 500), pick(0, 400)}; break;
            case 1:
                frames.push_back({pick(-100, 5000), pick(0, 1) ? 40 : pick(-50, 600), pick(0, 400), pick(0, 300)});
                break;
            case 2:
                if (!frames.empty()) frames.erase(frames.begin() + pick(0, int(frames.size()) - 1));
                break;
            case 3:
                if (!frames.empty()) frames[size_t(pick(0, int(frames.size()) - 1))].x += pick(-200, 200);
                break;
            default: break; // the box placed last joins the frames below
            }
            DGSize reference = canvas, fresh = canvas, again = canvas;
            const DGRect expected = roundByRound(size, frames, reference);
            ASSERT_EQ(YXDGBoxPlacement::place(size, frames, fresh), expected) << "run " << run << " step " << step;
            ASSERT_EQ(fresh, reference);
            const DGRect placed = remembering.placeNext(size, frames, again);
            ASSERT_EQ(placed, expected) << "run " << run << " step " << step;
            ASSERT_EQ(again, reference) << "run " << run << " step " << step;
            canvas = reference;
            // The body of the box placed, inset in it, or (now and then) the
            // box's rect itself, its top on the row's line.
            frames.push_back(pick(0, 4) ? DGRect{placed.x + 9, placed.y + 4, placed.width - 18, placed.height - 8}
                                        : placed);
        }
    }
}

} // namespace
