/*
 * Drives a canvas of boxes with simulated mouse, keys and clock, and checks what moves: the boxes,
 * the view's origin, the rubber band, the field drag or the zoom. A gesture is a press, a drag at
 * the same point that starts it, further drags and a drop. Pointer positions are given in view
 * pixels while rects and anchors are in canvas pixels, so the two differ by the view's origin once
 * it has scrolled. Auto-scroll runs on the driver's clock, so nothing scrolls by itself until the
 * test advances it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagram/canvas/auto_scroll_step.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/scroll_view.h"

namespace {

using namespace YX::DiagramDG;

constexpr uint32_t Left = DGEventKeyLeftButton;

// Boxes a at (100, 100) and b at (400, 300) on a canvas of 3000 x 1600 in an
// 800 x 600 view.
struct MoveScene : Tests::CanvasScene {
    // The boxes are made by member initialisers, which run after the CanvasScene base is built, so
    // the canvas is there to take them.
    YXDGItem* a = addTableBox("orders", "o", {"id", "total"}, {100, 100});
    YXDGItem* b = addTableBox("customer", "c", {"id", "name"}, {400, 300});
    // A point in the box's header, (80, 20) from its corner: (180, 120) for a. Dragging there
    // moves the box, whereas dragging from a row drags a field.
    static DGPoint header(const YXDGItem* item) { return canvasPoint(item, {80, 20}); }
    // Presses a's header and starts dragging there; control points.
    void grab(DGPoint at, uint32_t keys = Left) {
        driver.mouseDown(at.x, at.y, keys);
        driver.drag(at.x, at.y, keys);
    }
    void selectBoth() {
        // The first call replaces the selection and the second, with true, adds to it.
        canvas.selectObject(a, false);
        canvas.selectObject(b, true);
    }
};

TEST(CanvasMoves, AGroupDragStopsAsAGroupAtTheCanvasEdgeKeepingItsShape) {
    struct Case {
        const char* what;
        DGPoint by;
        DGRect a, b;
    } cases[] = {
        // The union (100, 100)-(568, 478) of 468 x 378 stops at 900 - 468 and
        // 700 - 378.
        {"right and bottom", {600, 600}, {432, 322, 168, 178}, {732, 522, 168, 178}},
        {"left and top", {-600, -600}, {0, 0, 168, 178}, {300, 200, 168, 178}},
        {"right only", {600, 0}, {432, 100, 168, 178}, {732, 300, 168, 178}},
        {"a step within the canvas", {50, -20}, {150, 80, 168, 178}, {450, 280, 168, 178}},
    };
    for (const auto& c : cases) {
        MoveScene s;
        s.canvas.setRect({0, 0, 900, 700});
        s.selectBoth();
        const DGPoint from = MoveScene::header(s.a);
        // For "right and bottom" the pointer travels 600 both ways, but the union can go only 432
        // - 100 = 332 right and 322 - 100 = 222 down. Both boxes move by that much, so b ends at
        // (400 + 332, 300 + 222) = (732, 522).
        s.dragPath(from, {from.x + c.by.x, from.y + c.by.y}, 8);
        EXPECT_EQ(s.a->getRect(), c.a) << c.what;
        EXPECT_EQ(s.b->getRect(), c.b) << c.what;
        EXPECT_EQ(s.canvas.getDraggedItem(), nullptr) << c.what << ": the drop forgets the dragged box";
    }
}

TEST(CanvasMoves, ArrowKeysMoveTheSelectedBoxesByThreePixels) {
    MoveScene s;
    YXDGItem* c = s.addTableBox("lineitem", "l", {"id"}, {0, 0});
    s.canvas.selectObject(s.a, false);
    s.canvas.selectObject(c, true);
    s.driver.keyDown(DGKeyCodeLeft);
    EXPECT_EQ(c->getRect().origin(), (DGPoint{-3, 0})) << "not held to the canvas";
    // Left, up, two rights and two downs add up to +3 both ways, so a goes from (100, 100) to
    // (103, 103). Shift doesn't stop a step; it only sets keepAspectRatio, which follows the
    // latest key down.
    s.driver.keyDown(DGKeyCodeUp);
    s.driver.keyDown(DGKeyCodeRight);
    s.driver.keyDown(DGKeyCodeRight);
    s.driver.keyDown(DGKeyCodeDown, DGEventKeyShift);
    s.driver.keyDown(DGKeyCodeDown);
    EXPECT_EQ(s.a->getRect(), (DGRect{103, 103, 168, 178}));
    EXPECT_EQ(c->getRect().origin(), (DGPoint{3, 3}));
    EXPECT_EQ(s.b->getRect(), (DGRect{400, 300, 168, 178})) << "b is not selected";
    EXPECT_FALSE(s.canvas.keepAspectRatio) << "the last key down held no Shift";
    s.driver.keyDown(DGKeyCodeDown, DGEventKeyShift);
    EXPECT_TRUE(s.canvas.keepAspectRatio);
    s.layout();
    EXPECT_EQ(s.a->body->getRect(), (DGRect{9, 4, 150, 170})) << "laid out again where it went";

    // Not while a field is dragged.
    const DGPoint row = s.rowCentre(s.b, 1);
    // A press on a row followed by a drag starts a field drag, and while that is active the arrow
    // keys must leave the box alone.
    s.grab(row);
    s.driver.drag(row.x + 40, row.y);
    ASSERT_TRUE(s.canvas.fieldDrag.active);
    ASSERT_EQ(s.canvas.selectedItems(), (std::vector<YXDGItem*>{s.b})) << "the press on the row selected b";
    s.driver.keyDown(DGKeyCodeLeft);
    EXPECT_EQ(s.b->getRect(), (DGRect{400, 300, 168, 178}));
    s.driver.drop(row.x + 40, row.y);
    s.driver.keyDown(DGKeyCodeLeft);
    EXPECT_EQ(s.b->getRect(), (DGRect{397, 300, 168, 178})) << "the drop ended the field drag";
}

TEST(CanvasMoves, AutoScrollStepsOnTheFrameworkClock) {
    MoveScene s;
    const DGPoint from = MoveScene::header(s.a); // (180, 120)
    s.grab(from);
    // The view is 800 wide and its inner rect ends at 785, so the pointer is 215 past it. The
    // distance is capped at 100 and divided by 3, giving 33. The box keeps its grab offset: 1000 -
    // 80 = 920.
    s.driver.drag(1000, 120);
    EXPECT_TRUE(s.canvas.isAutoScrolling());
    EXPECT_EQ(s.canvas.getAutoScrollStep(), (DGPoint{33, 0})) << "215 past the inner rect: 100 / 3";
    EXPECT_EQ(s.canvas.getAnchor(), (DGPoint{1000, 120}));
    EXPECT_EQ(s.a->getRect().x, 920);
    // A step is due every 33 ms, so nothing has moved after 32. The next millisecond scrolls by
    // 33, and the box and the anchor go along, since the same view pixel is now 33 further on in
    // the canvas.
    s.driver.advanceMs(32);
    EXPECT_EQ(s.driver.origin(), (DGPoint{0, 0}));
    s.driver.advanceMs(1);
    EXPECT_EQ(s.driver.origin(), (DGPoint{33, 0}));
    EXPECT_EQ(s.a->getRect().x, 953) << "the dragged box follows the pointer into the view's new part";
    EXPECT_EQ(s.canvas.getAnchor(), (DGPoint{1033, 120}));
    s.driver.advanceMs(66);
    EXPECT_EQ(s.driver.origin(), (DGPoint{99, 0}));
    EXPECT_EQ(s.a->getRect().x, 1019);
    // View x 400 is canvas x 499, left of the box at 1019. The pointer's place in the box is held
    // at 0 instead of going negative, so the box moves by 0 - 80.
    s.driver.drag(400, 120);
    EXPECT_FALSE(s.canvas.isAutoScrolling()) << "back inside the view";
    EXPECT_EQ(s.canvas.getAnchor(), (DGPoint{-1, -1}));
    EXPECT_EQ(s.a->getRect().x, 1019 - 80) << "a pointer left of the box is held at the box's corner for a step";
    s.driver.advanceMs(200);
    EXPECT_EQ(s.driver.origin(), (DGPoint{99, 0}));
    // The inner rect's bottom is 600 - 15 = 585; 650 is 65 below it, and 65 / 3 = 21 in whole
    // pixels.
    s.driver.drag(400, 650);
    EXPECT_EQ(s.canvas.getAutoScrollStep(), (DGPoint{0, 21})) << "65 below the inner rect";
    s.driver.drop(400, 650);
    EXPECT_FALSE(s.canvas.isAutoScrolling()) << "the drop stops it";
    s.driver.advanceMs(200);
    EXPECT_EQ(s.driver.origin(), (DGPoint{99, 0}));
}

// The step is worked out on each axis from the distance past the view inset by 15, capped at 100
// and divided by 3, but at least 1 once outside. So (886, 300) gives 1, though 1 / 3 is 0. The
// inner rect holds its left and top edges but not its right and bottom ones: 115 is inside and 885
// is not. Inside on both axes there is no step at all.
TEST(CanvasMoves, AutoScrollStepsFromThePointersDistance) {
    const DGRect view{100, 50, 800, 600}; // inner (115, 65)-(885, 635)
    struct Case {
        DGPoint pointer;
        std::optional<DGPoint> step;
    } cases[] = {
        {{500, 300}, std::nullopt},
        {{115, 65}, std::nullopt},
        {{884, 634}, std::nullopt},
        {{1100, 300}, DGPoint{33, 0}},  // 200 past the view
        {{886, 300}, DGPoint{1, 0}},    // 1 past the inner rect, 14 inside the view
        {{114, 300}, DGPoint{-1, 0}},
        {{885, 300}, DGPoint{1, 0}},    // the first column outside
        {{500, 58}, DGPoint{0, -2}},    // 7 above: 7 / 3
        {{-500, 900}, DGPoint{-33, 33}},
    };
    for (const auto& c : cases) {
        const auto step = YXDGAutoScrollStep::forPointer(c.pointer, view);
        EXPECT_EQ(step.has_value(), c.step.has_value()) << c.pointer;
        // A failed EXPECT doesn't end the test, so the values are read only when both are there.
        if (step && c.step) {
            EXPECT_EQ(*step, *c.step) << c.pointer;
        }
    }
}

TEST(CanvasMoves, AutoScrollStopsChangingAtTheViewsLimit) {
    MoveScene s;
    s.canvas.setRect({0, 0, 900, 700}); // the origin goes up to (100, 100)
    s.grab(MoveScene::header(s.a));
    s.driver.drag(1000, 120);
    const int32_t x = s.a->getRect().x;
    // Three steps of 33 reach 99 of the 100 pixels there are to scroll. The box can't go beyond
    // 900 - 168 = 732, where its right edge meets the canvas's.
    s.driver.advanceMs(33 * 3);
    EXPECT_EQ(s.driver.origin(), (DGPoint{99, 0}));
    EXPECT_EQ(s.a->getRect().x, std::min(x + 99, 900 - 168));
    // Only 1 pixel of the fourth step's 33 is left. The anchor must move by what was really
    // scrolled: 1000 + 100, not 1000 + 4 * 33.
    s.driver.advanceMs(33);
    EXPECT_EQ(s.driver.origin(), (DGPoint{100, 0})) << "the last step is cut short";
    EXPECT_EQ(s.canvas.getAnchor(), (DGPoint{1100, 120})) << "the pointer moved as far as the view did";
    s.driver.advanceMs(330);
    EXPECT_EQ(s.driver.origin(), (DGPoint{100, 0}));
    EXPECT_TRUE(s.canvas.isAutoScrolling()) << "running, changing nothing, until the drop";
    s.driver.drop(1000, 120);
    EXPECT_FALSE(s.canvas.isAutoScrolling());
}

TEST(CanvasMoves, ACanvasThatFitsTheViewDoesNotScrollItself) {
    MoveScene s;
    // Canvas and view are the same size, so there is nowhere to scroll to and no scrolling starts,
    // although the pointer is well outside.
    s.canvas.setRect({0, 0, 800, 600});
    s.grab(MoveScene::header(s.a));
    s.driver.drag(1000, 120);
    EXPECT_FALSE(s.canvas.isAutoScrolling());
    s.driver.advanceMs(100);
    EXPECT_EQ(s.driver.origin(), (DGPoint{0, 0}));
    s.driver.drop(1000, 120);
}

TEST(CanvasMoves, AScrollLockDoesNotBlockTheAutoScrollOfAFieldDrag) {
    MoveScene s;
    const DGPoint row = s.rowCentre(s.a, 1);
    s.grab(row);
    // The drag locks the vertical scrolling of the box's own field list, and that lock must not
    // hold back the canvas. Two steps in 66 ms scroll by 66, so the drag's point becomes 1000 +
    // 66.
    s.driver.drag(1000, 300);
    ASSERT_TRUE(s.canvas.fieldDrag.active);
    ASSERT_TRUE(s.a->body->fieldScrollView->scrollLockedVertically);
    s.driver.advanceMs(66);
    EXPECT_EQ(s.driver.origin(), (DGPoint{66, 0}));
    EXPECT_EQ(s.canvas.fieldDrag.currentPoint, (DGPoint{1066, 300})) << "the preview follows";
    EXPECT_EQ(s.a->getRect(), (DGRect{100, 100, 168, 178})) << "a field drag moves no box";
    s.driver.drop(1000, 300);
    EXPECT_FALSE(s.canvas.isAutoScrolling());
    EXPECT_FALSE(s.canvas.fieldDrag.active);
}

TEST(CanvasMoves, TheRubberBandGrowsWithTheAutoScroll) {
    MoveScene s;
    // There is no box at (50, 50), so the drag draws a rubber band. The pointer is 115 past the
    // inner rect both ways, capped to a step of 33 each, and the band's end moves with the view
    // while the pointer stays still.
    s.grab({50, 50});
    s.driver.drag(900, 700);
    s.driver.advanceMs(33);
    EXPECT_EQ(s.driver.origin(), (DGPoint{33, 33}));
    EXPECT_EQ(s.canvas.getRubberBand().end, (DGPoint{933, 733}));
    s.driver.drop(900, 700);
    EXPECT_FALSE(s.canvas.getRubberBand().active);
}

TEST(CanvasMoves, PanningKeepsTheGrabbedPointUnderThePointer) {
    MoveScene s;
    // Selected beforehand so that the check at the end can tell that panning neither clears nor
    // changes a selection.
    s.canvas.selectObject(s.b, false);
    const uint32_t pan = DGEventKeyPanning;
    s.grab({600, 100}, pan);
    EXPECT_EQ(s.driver.cursor(), DGCursorPanReady);
    EXPECT_EQ(s.canvas.getAnchor(), (DGPoint{600, 100}));
    // The origin is the grabbed canvas point less the pointer's view position: (600 - 550, 100 -
    // 80) = (50, 20). It doesn't depend on earlier drags, so repeating the same one changes
    // nothing.
    s.driver.drag(550, 80, pan);
    EXPECT_EQ(s.driver.cursor(), DGCursorPanning);
    EXPECT_EQ(s.driver.origin(), (DGPoint{50, 20}));
    s.driver.drag(550, 80, pan);
    EXPECT_EQ(s.driver.origin(), (DGPoint{50, 20})) << "the grabbed point is under the pointer";
    s.driver.drag(500, 80, pan);
    EXPECT_EQ(s.driver.origin(), (DGPoint{100, 20}));
    s.driver.drop(500, 80, pan);
    EXPECT_EQ(s.driver.cursor(), DGCursorDefault);
    EXPECT_EQ(s.canvas.getAnchor(), (DGPoint{-1, -1}));
    EXPECT_EQ(s.canvas.selectedItems(), (std::vector<YXDGItem*>{s.b})) << "panning selects nothing";
    EXPECT_FALSE(s.canvas.getRubberBand().active);
    EXPECT_EQ(s.b->getRect(), (DGRect{400, 300, 168, 178}));
}

TEST(CanvasMoves, ZoomKeysWithControlDoWhatTheControlsCallsDo) {
    struct Step {
        int32_t key;
        uint32_t keys;
        std::function<void(DGControl*)> call; // empty: the key does nothing
        double zoom;
    };
    const uint32_t control = DGEventKeyControl;
    auto in = [](DGControl* c) { c->zoomIn(0, DGEvent()); };
    auto out = [](DGControl* c) { c->zoomOut(0, DGEvent()); };
    auto reset = [](DGControl* c) { c->resetZoom(); };
    // The rows run in order on the same scenes, so each zoom starts from the one before. The rows
    // without a call expect the previous zoom again: those keys do nothing without Control, or
    // with Shift added to it.
    const Step steps[] = {
        {43, control, in, 1.25},  {84, control, in, 1.5},    {85, control, in, 2.0},
        {43, 0, {}, 2.0},         {43, control | DGEventKeyShift, {}, 2.0},
        {44, control, out, 1.5},  {86, control, out, 1.25},  {32, control, reset, 1.0},
        {85, control, in, 1.25},  {74, control, reset, 1.0}, {86, control, out, 0.75},
        {74, DGEventKeyAlt, {}, 0.75},
    };
    // The keys go to one scene and the direct calls to the other. Both start at the same origin
    // away from the corner, so that a difference in how the origin is adjusted would show.
    MoveScene s, called;
    s.driver.control()->setOrigin({300, 200});
    called.driver.control()->setOrigin({300, 200});
    for (const Step& step : steps) {
        s.driver.keyDown(step.key, step.keys);
        if (step.call) step.call(called.driver.control());
        EXPECT_EQ(s.driver.zoom(), step.zoom) << step.key << " with " << step.keys;
        EXPECT_EQ(s.driver.zoom(), called.driver.zoom()) << step.key;
        EXPECT_EQ(s.driver.origin(), called.driver.origin()) << step.key << ": the view's centre stays";
    }
}

} // namespace
