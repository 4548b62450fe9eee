/*
 * Drives field drags with simulated mouse events and checks the joins they ask for. A press and a
 * drag on a row fill the drag record on the canvas, further drags update its point and target, and
 * a drop looks up what lies under the pointer, reports a join if there is one and ends the drag.
 * The reports arrive by a callback that the scene stores in a list. While a field drag is held
 * near the edge of a scrolling list, a timer moves that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "diagram/boxes/scroll_view_extra_action_receiver.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/scroll_view.h"

namespace {

using namespace YX::DiagramDG;
using Drop = std::tuple<YXDGItem*, std::string, YXDGItem*, std::string>;
using Receiver = YXDGBaseItemBody::ScrollViewExtraActionReceiver;

// Two boxes with two fields each, and a record of the joins asked for. Row 0 of a box is the
// wildcard, so its fields start at row 1. The callback captures this, so a scene must stay where
// it was built.
struct DragScene : Tests::CanvasScene {
    YXDGItem* orders = addTableBox("orders", "o", {"id", "customer_id"}, {50, 50});
    YXDGItem* customer = addTableBox("customer", "c", {"id", "name"}, {400, 50});
    std::vector<Drop> drops;
    DragScene() {
        context.fieldDroppedOnField = [this](YXDGItem* a, const std::string& fa, YXDGItem* b, const std::string& fb) {
            drops.emplace_back(a, fa, b, fb);
        };
    }
    void dragRow(YXDGItem* from, size_t fromRow, DGPoint to, uint32_t keys = DGEventKeyLeftButton) {
        dragPath(rowCentre(from, fromRow), to, 4, keys);
    }
    // Presses at from, starts dragging there and holds the drag at to.
    void holdDrag(DGPoint from, DGPoint to) {
        // The first drag is sent at the press point, so that it starts on the source row. No drop
        // is sent: the caller ends the drag itself.
        driver.mouseDown(from.x, from.y);
        driver.drag(from.x, from.y);
        driver.drag(to.x, to.y);
    }
};

TEST(FieldDrag, AFieldDroppedOnAFieldOfAnotherBoxAsksForAJoinOnce) {
    DragScene s;
    s.dragRow(s.orders, 2, s.rowCentre(s.customer, 1));
    EXPECT_EQ(s.drops, (std::vector<Drop>{{s.orders, "customer_id", s.customer, "id"}}));
    EXPECT_FALSE(s.canvas.fieldDrag.active);
    EXPECT_EQ(s.orders->getRect(), (DGRect{50, 50, 168, 178})) << "a field drag does not move its box";
    EXPECT_FALSE(s.orders->body->fieldScrollView->scrollLockedVertically);
}

TEST(FieldDrag, TheDragIsRecordedOnTheCanvasWhileItRuns) {
    DragScene s;
    const DGPoint from = s.rowCentre(s.orders, 1), to = s.rowCentre(s.customer, 2);
    s.driver.mouseDown(from.x, from.y);
    s.driver.drag(from.x + 3, from.y);
    s.driver.drag(to.x, to.y);
    const YXDGDiagram::FieldDrag& drag = s.canvas.fieldDrag;
    EXPECT_TRUE(drag.active);
    EXPECT_EQ(drag.sourceItem, s.orders);
    EXPECT_EQ(drag.sourceField, "id");
    // The start is the place of the first drag event, 3 to the right of the press, and not the
    // press itself.
    EXPECT_EQ(drag.startPoint, (DGPoint{from.x + 3, from.y}));
    EXPECT_EQ(drag.currentPoint, to);
    EXPECT_EQ(drag.targetItem, s.customer);
    EXPECT_EQ(drag.targetField, "name");
    EXPECT_TRUE(s.orders->body->fieldScrollView->scrollLockedVertically);
    s.driver.drop(to.x, to.y);
    EXPECT_EQ(s.drops.size(), 1u);
}

TEST(FieldDrag, AModifierKeyStartsNoFieldDrag) {
    for (uint32_t modifier : {uint32_t(DGEventKeyShift), uint32_t(DGEventKeyControl), uint32_t(DGEventKeyAlt)}) {
        // A new scene for each key, so that nothing from one round can affect the next.
        DragScene s;
        s.dragRow(s.orders, 2, s.rowCentre(s.customer, 1), DGEventKeyLeftButton | modifier);
        EXPECT_TRUE(s.drops.empty()) << modifier;
        EXPECT_FALSE(s.canvas.fieldDrag.active) << modifier;
        EXPECT_EQ(s.orders->getRect(), (DGRect{50, 50, 168, 178})) << modifier << ": nor moves the box";
    }
}

TEST(FieldDrag, DropsThatJoinNothing) {
    // Each point is a function of the scene, because a case builds its own scene and the point
    // depends on where its boxes are. The rows of customer span y 40 to 100 in the box, so 20 is
    // above them and 150 is below them but still within the height of 178.
    struct Case {
        const char* what;
        DGPoint (*to)(DragScene&);
    } cases[] = {
        {"on a row of the same box", [](DragScene& s) { return s.rowCentre(s.orders, 1); }},
        {"on the header of the other box", [](DragScene& s) { return Tests::CanvasScene::canvasPoint(s.customer, {80, 20}); }},
        {"below the other box's rows", [](DragScene& s) { return Tests::CanvasScene::canvasPoint(s.customer, {80, 150}); }},
        {"on the empty canvas", [](DragScene&) { return DGPoint{300, 400}; }},
    };
    for (const auto& c : cases) {
        DragScene s;
        s.dragRow(s.orders, 1, c.to(s));
        EXPECT_TRUE(s.drops.empty()) << c.what;
        EXPECT_FALSE(s.canvas.fieldDrag.active) << c.what << ": the drag ends";
    }
}

TEST(FieldDrag, TheWildcardRowDragsAndTakesDropsAsTheEmptyField) {
    DragScene s;
    s.dragRow(s.orders, 0, s.rowCentre(s.customer, 2));
    // The wildcard is now the target. It is reported with an empty name at either end, so the
    // callback is still called.
    s.dragRow(s.orders, 1, s.rowCentre(s.customer, 0));
    EXPECT_EQ(s.drops, (std::vector<Drop>{{s.orders, "", s.customer, "name"}, {s.orders, "id", s.customer, ""}}));
}

TEST(FieldDrag, TheTargetIsWhatLiesUnderTheDropNotWhatTheLastDragOverSaw) {
    DragScene s;
    const DGPoint from = s.rowCentre(s.orders, 1), to = s.rowCentre(s.customer, 1);
    s.holdDrag(from, to);
    ASSERT_EQ(s.canvas.fieldDrag.targetField, "id");
    // The host rebuilds the rows of the box under the pointer meanwhile.
    s.customer->body->setFieldNames({"customer_key", "name"});
    s.driver.drop(to.x, to.y);
    EXPECT_EQ(s.drops, (std::vector<Drop>{{s.orders, "id", s.customer, "customer_key"}}));
}

TEST(FieldDrag, ABoxRemovedUnderTheDragIsNotHandedOn) {
    DragScene s;
    const DGPoint from = s.rowCentre(s.orders, 1), to = s.rowCentre(s.customer, 1);
    s.holdDrag(from, to);
    ASSERT_EQ(s.canvas.fieldDrag.targetItem, s.customer);
    // The drag record still named this box as the target just before it is deleted, so the drop
    // must go by what is under the pointer, which is now empty canvas.
    s.canvas.removeChild(s.customer);
    delete s.customer;
    s.driver.drop(to.x, to.y);
    EXPECT_TRUE(s.drops.empty());
    EXPECT_FALSE(s.canvas.fieldDrag.active);
}

TEST(FieldDrag, ANewDragStartsWithoutTheTargetOfAnEarlierOne) {
    DragScene s;
    s.dragRow(s.orders, 1, s.rowCentre(s.customer, 1));
    // A drop ends the drag but leaves the last target in the record, so the next drag has to
    // replace it at its start.
    ASSERT_EQ(s.canvas.fieldDrag.targetItem, s.customer);
    const DGPoint from = s.rowCentre(s.orders, 2);
    s.driver.mouseDown(from.x, from.y);
    s.driver.drag(from.x, from.y);
    // Only the row under the pointer now: its own.
    EXPECT_EQ(s.canvas.fieldDrag.targetItem, s.orders);
    EXPECT_EQ(s.canvas.fieldDrag.targetField, "customer_id");
    s.driver.drop(from.x, from.y);
}

// A box whose 20 fields (21 rows, 420 pixels) overflow its 131-pixel list.
struct ScrollScene : DragScene {
    YXDGItem* wide = nullptr;
    YXDGScrollView* view = nullptr;
    ScrollScene() {
        std::vector<std::string> fields;
        for (int i = 0; i < 20; ++i) fields.push_back("f" + std::to_string(i));
        // Placed below orders, which ends at y 228, so that the two boxes do not overlap.
        wide = addTableBox("lineitem", "l", fields, {50, 300});
        view = wide->body->fieldScrollView;
    }
    // Starts a field drag from orders and holds it at y pixels below the top
    // of the wide box's list.
    void holdAt(int32_t y) {
        const DGPoint from = rowCentre(orders, 1);
        driver.mouseDown(from.x, from.y);
        driver.drag(from.x, from.y);
        // The point is given in the view and the driver takes canvas points, so it is translated
        // at each use.
        const DGPoint top = view->translatePoint({70, y}, &canvas);
        driver.drag(top.x, top.y);
    }
};

TEST(FieldDrag, TheListScrollsTwoPixelsEvery30MsNearItsEdgesAndStopsAtTheEnd) {
    ScrollScene s;
    ASSERT_EQ(s.view->getContentHeight(), 420);
    ASSERT_EQ(s.view->getRect().height, 131);
    // 5 pixels above the bottom edge is within the band that scrolls down.
    s.holdAt(131 - 5);
    s.driver.advanceMs(29);
    EXPECT_EQ(s.view->getContentOffset().y, 0);
    s.driver.advanceMs(1);
    EXPECT_EQ(s.view->getContentOffset().y, 2);
    s.driver.advanceMs(300);
    // Ten more steps of 2 are added to the first one: 2 + 20 = 22.
    EXPECT_EQ(s.view->getContentOffset().y, 22);
    EXPECT_EQ(s.view->getContentView()->getRect().y, -22) << "the rows move with the offset";
    // 200 steps would add 400, but the offset stops at 420 - 131 = 289, an odd number that steps
    // of 2 do not hit exactly.
    s.driver.advanceMs(30 * 200);
    EXPECT_EQ(s.view->getContentOffset().y, 420 - 131) << "the last row at the bottom, no further";
    EXPECT_EQ(s.view->getContentView()->getRect().y, -(420 - 131));
    const DGPoint up = s.view->translatePoint({70, 4}, &s.canvas);
    // Moving to the top band turns the scrolling round within the same drag: ten steps back take
    // it from 289 to 269.
    s.driver.drag(up.x, up.y);
    s.driver.advanceMs(300);
    EXPECT_EQ(s.view->getContentOffset().y, 420 - 131 - 20);
    s.driver.advanceMs(30 * 200);
    EXPECT_EQ(s.view->getContentOffset().y, 0);
    const DGPoint middle = s.view->translatePoint({70, 60}, &s.canvas);
    s.driver.drag(middle.x, middle.y);
    s.driver.advanceMs(300);
    EXPECT_EQ(s.view->getContentOffset().y, 0) << "away from the bands it stops";
    s.driver.drop(middle.x, middle.y);
}

TEST(FieldDrag, NoAutoScrollWithoutAFieldDrag) {
    ScrollScene s;
    // Shift is held through all the events. The pointer rests in the bottom band as above, but
    // without a field drag the list must not move.
    const uint32_t keys = DGEventKeyLeftButton | DGEventKeyShift;
    const DGPoint from = s.rowCentre(s.orders, 1);
    const DGPoint p = s.view->translatePoint({70, 131 - 5}, &s.canvas);
    s.driver.mouseDown(from.x, from.y, keys);
    s.driver.drag(from.x, from.y, keys);
    s.driver.drag(p.x, p.y, keys);
    s.driver.advanceMs(300);
    EXPECT_EQ(s.view->getContentOffset().y, 0);
    s.driver.drop(p.x, p.y, keys);
}

TEST(FieldDrag, AutoScrollStepsStayWhereTheViewShowsContent) {
    // From 288 a full step would reach 290, and it is cut to 289; from 1 a step up would reach -1,
    // and it is cut to 0. Content of 100 in a view of 131 has no room to scroll, so its limit is 0
    // and not -31.
    struct Case {
        int32_t offset, direction;
        int64_t content;
        int32_t view, next;
    } cases[] = {
        {0, 1, 420, 131, 2},    {288, 1, 420, 131, 289}, {289, 1, 420, 131, 289},
        {1, -1, 420, 131, 0},   {0, -1, 420, 131, 0},    {0, 1, 100, 131, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Receiver::steppedOffset(c.offset, c.direction, 2, c.content, c.view), c.next)
            << c.offset << " " << c.direction << " " << c.content;
}

} // namespace
