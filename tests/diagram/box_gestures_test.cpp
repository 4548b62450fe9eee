/*
 * Drives boxes with simulated mouse and key input and checks the rectangles, cursors and selection
 * that result. A gesture hovers, presses, drags in steps and drops. Where the pointer lies on the
 * box decides its kind: near an edge of the body it resizes, in the header it moves, elsewhere it
 * does neither. Tests that look at a state in the middle of a gesture send the press, drags and
 * drop themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/right_click_info.h"
#include "diagram/support/canvas_scene.h"

namespace {

using namespace YX::DiagramDG;

// A table box at (100, 100): item (100, 100, 168, 178), body at (9, 4) in it,
// 150 x 170.
struct BoxScene : Tests::CanvasScene {
    YXDGItem* item = addTableBox("orders", "o", {"id", "total"}, {100, 100});
    // Uses the item's position at the time of the call, so the same item point gives another
    // canvas point once the box has moved.
    DGPoint at(int32_t x, int32_t y) const { return canvasPoint(item, {x, y}); }
    void hover(DGPoint inItem) {
        const DGPoint p = at(inItem.x, inItem.y);
        driver.mouseMove(p.x, p.y);
    }
    // Hovers, presses, drags in steps and drops, all relative to the item's
    // position when the gesture starts.
    void dragFrom(DGPoint inItem, DGPoint by, int steps = 4, uint32_t keys = DGEventKeyLeftButton) {
        // The pointer move is what sets the resize edges and the cursor, so it comes before the
        // press.
        hover(inItem);
        const DGPoint p = at(inItem.x, inItem.y);
        dragPath(p, {p.x + by.x, p.y + by.y}, steps, keys);
    }
};

TEST(BoxGestures, EdgesAndCornersSetTheirCursorAndResize) {
    // The body's edges lie at x 9 and 159 and y 4 and 174 in the item. A resize moves only the
    // edges named and leaves the opposite ones: dragging the left edge by 30 gives x 130 and width
    // 138, so the right side stays at 268. Travel along an edge, such as the 7 in the second row,
    // has no effect. The last two rows do not travel; they check how far an edge reaches, and (5,
    // 8) is 4 px from both the left and the top edge.
    struct Case {
        const char* name;
        DGPoint pointer; // item space
        uint32_t edges;
        int32_t cursor;
        DGPoint by;
        DGRect after;
    } cases[] = {
        {"left", {9, 90}, YXDGItem::EdgeLeft, 32, {30, 0}, {130, 100, 138, 178}},
        {"right", {159, 90}, YXDGItem::EdgeRight, 32, {20, 7}, {100, 100, 188, 178}},
        {"top", {80, 4}, YXDGItem::EdgeTop, 33, {5, -16}, {100, 84, 168, 194}},
        {"bottom", {80, 174}, YXDGItem::EdgeBottom, 33, {0, 20}, {100, 100, 168, 198}},
        {"top-left", {9, 4}, YXDGItem::EdgeTop | YXDGItem::EdgeLeft, 34, {-10, -10}, {90, 90, 178, 188}},
        {"top-right", {159, 4}, YXDGItem::EdgeTop | YXDGItem::EdgeRight, 35, {10, -10}, {100, 90, 178, 188}},
        {"bottom-left", {9, 174}, YXDGItem::EdgeBottom | YXDGItem::EdgeLeft, 35, {-10, 10}, {90, 100, 178, 188}},
        {"bottom-right", {159, 174}, YXDGItem::EdgeBottom | YXDGItem::EdgeRight, 34, {10, 10}, {100, 100, 178, 188}},
        {"5 px left", {4, 90}, YXDGItem::EdgeLeft, 32, {0, 0}, {100, 100, 168, 178}},
        {"5 px off a corner", {5, 8}, YXDGItem::EdgeTop | YXDGItem::EdgeLeft, 34, {0, 0}, {100, 100, 168, 178}},
    };
    for (const auto& c : cases) {
        // A new scene for each case, as the pointers and results assume the box at its first place
        // and size.
        BoxScene s;
        s.hover(c.pointer);
        EXPECT_EQ(s.item->getResizeEdges(), c.edges) << c.name;
        EXPECT_EQ(s.driver.cursor(), c.cursor) << c.name;
        s.dragFrom(c.pointer, c.by);
        EXPECT_EQ(s.item->getRect(), c.after) << c.name;
        EXPECT_FALSE(s.item->isResizing()) << c.name;
        EXPECT_EQ(s.driver.cursor(), 0) << c.name << ": the drop ends the gesture";
    }
}

TEST(BoxGestures, NoEdgeSixPixelsAway) {
    BoxScene s;
    // The left edge is at 9, so x 3 is 6 px away, one more than still counts.
    s.hover({3, 90});
    EXPECT_EQ(s.item->getResizeEdges(), 0u);
    EXPECT_EQ(s.driver.cursor(), 0);
    s.hover({80, 178 - 10});
    EXPECT_EQ(s.item->getResizeEdges(), 0u) << "6 px above the bottom edge";
    // Puts the resize cursor up again first; otherwise the check after leaving would pass without
    // a reset.
    s.hover({9, 90});
    s.driver.mouseMove(50, 50);
    EXPECT_EQ(s.driver.cursor(), 0) << "leaving the box resets the cursor";
}

TEST(BoxGestures, AResizeStopsAtTheMinimumSize) {
    BoxScene s;
    // Unlimited, this would give 168 - 200 = -32 by 178 - 200 = -22. The size stops at the minimum
    // and the top-left corner stays.
    s.dragFrom({159, 174}, {-200, -200});
    EXPECT_EQ(s.item->getRect(), (DGRect{100, 100, 117, 58}));
    s.layout();
    EXPECT_EQ(s.item->body->getRect(), (DGRect{9, 4, 99, 50}));
    // The corner to grab has moved with the body: 9 + 99 = 108 and 4 + 50 = 54. The box then grows
    // by the full travel from 117 x 58.
    s.dragFrom({9 + 99, 4 + 50}, {300, 100});
    EXPECT_EQ(s.item->getRect(), (DGRect{100, 100, 417, 158}));
}

TEST(BoxGestures, ADragInTheHeaderMovesTheBox) {
    BoxScene s;
    // Item y 20 is 16 px below the body's top edge, inside the header and too far down for a
    // resize.
    s.dragFrom({80, 20}, {50, 30});
    EXPECT_EQ(s.item->getRect(), (DGRect{150, 130, 168, 178}));
    EXPECT_TRUE(s.item->getSelected()) << "the press selected it";
    EXPECT_FALSE(s.item->isMoving());
}

TEST(BoxGestures, APointerPastTheBoxsCornerIsHeldThereForOneStep) {
    // The pointer is held to the canvas's extent in the box's own space: a
    // step that puts it left of (or above) the box moves or resizes the box
    // only as far as the box's corner; the next step catches up.
    BoxScene s;
    s.hover({80, 20});
    const DGPoint p = s.at(80, 20);
    s.driver.mouseDown(p.x, p.y);
    // A drag event at the press point begins the gesture without travel, so the next one shows the
    // effect of a single step.
    s.driver.drag(p.x, p.y);
    // The pointer would be at 80 - 100 = -20 in the box and is held at 0, so the box moves by 80,
    // from 100 to 20. In the next step the same canvas point is 60 in the box, which gives the
    // missing 20.
    s.driver.drag(p.x - 100, p.y);
    EXPECT_EQ(s.item->getRect(), (DGRect{20, 100, 168, 178}));
    s.driver.drag(p.x - 100, p.y);
    EXPECT_EQ(s.item->getRect(), (DGRect{0, 100, 168, 178}));
    s.driver.drop(p.x - 100, p.y);

    BoxScene r;
    r.hover({9, 90});
    const DGPoint q = r.at(9, 90);
    r.driver.mouseDown(q.x, q.y);
    r.driver.drag(q.x, q.y);
    r.driver.drag(q.x - 30, q.y);
    EXPECT_EQ(r.item->getRect(), (DGRect{91, 100, 177, 178})) << "held at the box's left edge, 9 short of the body's";
    r.driver.drag(q.x - 30, q.y);
    EXPECT_EQ(r.item->getRect(), (DGRect{82, 100, 186, 178})) << "the edge gains on the pointer step by step";
    // The pointer stays at canvas x 79. This step still moves the edge by the full 9, from 82 to
    // 73; in the next one the pointer is 6 inside the box, so the edge moves the last 3 to 70.
    r.driver.drag(q.x - 30, q.y);
    r.driver.drag(q.x - 30, q.y);
    EXPECT_EQ(r.item->getRect(), (DGRect{70, 100, 198, 178}));
    r.driver.drop(q.x - 30, q.y);
}

TEST(BoxGestures, APressBelowTheHeaderAwayFromTheEdgesNeitherMovesNorResizes) {
    BoxScene s;
    // Below the two rows, inside the field list.
    s.dragFrom({80, 150}, {40, 40});
    EXPECT_EQ(s.item->getRect(), (DGRect{100, 100, 168, 178}));
}

TEST(BoxGestures, WithKeepRatioAMoveKeepsToOneAxisAndACornerResizeKeepsTheProportions) {
    BoxScene s;
    s.canvas.keepAspectRatio = true;
    // The longer travel, 50 across against 20 down, chooses the axis; the other is dropped, so y
    // stays 100.
    s.dragFrom({80, 20}, {50, 20});
    EXPECT_EQ(s.item->getRect(), (DGRect{150, 100, 168, 178}));
    s.dragFrom({159, 174}, {10, 10});
    // Equal travel: the vertical computation decides, h = 188, w = trunc(168 / 178 x 188).
    EXPECT_EQ(s.item->getRect(), (DGRect{150, 100, 177, 188}));
    // The box is now 177 wide, so its body's right edge is at 177 - 9 = 168.
    s.dragFrom({168, 90}, {-200, 0});
    // The minimum is raised to the proportions: 117 wide, trunc(188 / 177 x 117) high.
    EXPECT_EQ(s.item->getRect(), (DGRect{150, 100, 117, 124}));
}

TEST(BoxGestures, AMoveStopsAtTheCanvasEdge) {
    BoxScene s;
    // Fixes the canvas width, so that the right limit for the box is known: 700 - 168 = 532, short
    // of the 700 the drag asks for.
    s.canvas.setRect({0, 0, 700, 500});
    s.dragFrom({80, 20}, {600, 0});
    EXPECT_EQ(s.item->getRect(), (DGRect{700 - 168, 100, 168, 178}));
}

TEST(BoxGestures, EscapeDuringAResizePutsTheBoxBackAndDuringAMoveDoesNothing) {
    BoxScene s;
    s.hover({159, 174});
    DGPoint p = s.at(159, 174);
    s.driver.mouseDown(p.x, p.y);
    s.driver.drag(p.x, p.y);
    s.driver.drag(p.x + 40, p.y + 30);
    ASSERT_EQ(s.item->getRect(), (DGRect{100, 100, 208, 208}));
    s.driver.keyDown(DGKeyCodeEscape, DGEventKeyShift);
    EXPECT_EQ(s.item->getRect(), (DGRect{100, 100, 208, 208})) << "only Esc alone";
    s.driver.keyDown(DGKeyCodeEscape);
    EXPECT_EQ(s.item->getRect(), (DGRect{100, 100, 168, 178}));
    EXPECT_FALSE(s.item->isResizing());
    EXPECT_EQ(s.driver.cursor(), 0);
    // Esc has ended the resize but the button is still down for the driver; the drop releases it
    // before the next press.
    s.driver.drop(p.x + 40, p.y + 30);

    p = s.at(80, 20);
    s.hover({80, 20});
    s.driver.mouseDown(p.x, p.y);
    s.driver.drag(p.x, p.y);
    s.driver.drag(p.x + 40, p.y + 30);
    s.driver.keyDown(DGKeyCodeEscape);
    EXPECT_EQ(s.item->getRect(), (DGRect{140, 130, 168, 178}));
    // The move goes on after Esc and ends only with the drop.
    EXPECT_TRUE(s.item->isMoving());
    s.driver.drop(p.x + 40, p.y + 30);
}

TEST(BoxGestures, SelectedBoxesMoveTogetherAndStopWhenTheirUnionReachesTheCorner) {
    BoxScene s;
    YXDGItem* other = s.addTableBox("customer", "c", {"id"}, {400, 60});
    const DGPoint first = s.at(80, 20);
    s.driver.click(first.x, first.y);
    const DGPoint second = Tests::CanvasScene::canvasPoint(other, {80, 20});
    // With Control the click adds to the selection; a plain one would leave only this box
    // selected.
    s.driver.click(second.x, second.y, DGEventKeyLeftButton | DGEventKeyControl);
    ASSERT_EQ(s.canvas.selectedItems().size(), 2u);
    // The union of the two boxes starts at (100, 60), so of the 300 asked for, both boxes go 100
    // left and 60 up. Each axis stops on its own, and the distance between the boxes is kept.
    s.dragPath(second, {second.x - 300, second.y - 300});
    EXPECT_EQ(s.item->getRect(), (DGRect{0, 40, 168, 178})) << "the union's left edge at 0";
    EXPECT_EQ(other->getRect(), (DGRect{300, 0, 168, 178})) << "the union's top edge at 0";
}

TEST(BoxGestures, PressingABoxSelectsItAloneAndARightClickAsksForItsMenu) {
    BoxScene s;
    YXDGItem* other = s.addTableBox("customer", "c", {"id"}, {400, 60});
    std::vector<std::pair<YXDGObject*, bool>> changes;
    s.context.objectSelectionChanged = [&](YXDGObject* o, bool selected) { changes.emplace_back(o, selected); };
    const DGPoint p = s.at(80, 20);
    s.driver.click(p.x, p.y);
    const DGPoint q = Tests::CanvasScene::canvasPoint(other, {80, 20});
    s.driver.click(q.x, q.y);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (std::pair<YXDGObject*, bool>{other, true}));
    EXPECT_EQ(s.canvas.selectedItems(), (std::vector<YXDGItem*>{other}));
    EXPECT_FALSE(s.item->getSelected());
    EXPECT_EQ(s.canvas.getChildren().back(), other) << "brought to the front";
    // The first box is not selected at this point. The right press selects it alone before the
    // menu is asked for, which is why the request's selection holds just this box.
    s.driver.click(p.x, p.y, DGEventKeyRightButton);
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    const DGRightClickRequest& request = s.driver.rightClickRequests()[0];
    auto* info = static_cast<YXDGRightClickInfo*>(request.param.payload.get());
    EXPECT_EQ(info->target, s.item);
    EXPECT_EQ(info->selection, (std::vector<DGObject*>{s.item}));
    EXPECT_TRUE(info->userInfo.empty());
    EXPECT_EQ(request.point, p);
}

} // namespace
