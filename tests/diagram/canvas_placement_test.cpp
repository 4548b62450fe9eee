#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/boxes/item_body_style.h"
#include "diagram/support/canvas_scene.h"

namespace {

using namespace YX::DiagramDG;

// Adds a box without a position, as the drawer does: body, item, canvas,
// then the canvas places it (no layout in between).
YXDGItem* addUnplaced(Tests::CanvasScene& s, const std::string& title, int32_t bodyHeight = 0) {
    auto* body = new YXDGDatabaseItemBody;
    body->setTitle(title);
    applyDatabasePreset(body->style, 1);
    if (bodyHeight) body->setRect({0, 0, body->getRect().width, bodyHeight});
    YXDGItem* item = s.addBox(body, {0, 0});
    body->setFieldNames({"id", "total"});
    s.canvas.autoLayoutChild(item);
    return item;
}

TEST(CanvasPlacement, BoxesWithoutAPositionLineUpAndTheCanvasWidensForTheThirteenth) {
    Tests::CanvasScene s;
    std::vector<YXDGItem*> boxes;
    for (int i = 0; i < 12; ++i) boxes.push_back(addUnplaced(s, "t" + std::to_string(i)));
    EXPECT_EQ(boxes[0]->getRect(), (DGRect{40, 40, 168, 178}));
    // 80 past the body of the one before: 40 + 9 + 150 + 80.
    EXPECT_EQ(boxes[1]->getRect(), (DGRect{279, 40, 168, 178}));
    EXPECT_EQ(boxes[2]->getRect(), (DGRect{518, 40, 168, 178}));
    EXPECT_EQ(boxes[11]->getRect().x, 40 + 11 * 239) << "the twelfth still fits";
    EXPECT_EQ(s.canvas.getRect(), (DGRect{0, 0, 3000, 1600}));
    boxes.push_back(addUnplaced(s, "t12"));
    EXPECT_EQ(boxes[12]->getRect(), (DGRect{40 + 12 * 239, 40, 168, 178})) << "in its place on the same row";
    EXPECT_EQ(s.canvas.getRect(), (DGRect{0, 0, 6000, 1600})) << "the canvas grew by 3000";
    s.layout();
    for (size_t i = 1; i < boxes.size(); ++i)
        EXPECT_FALSE(dgIntersectsRect(boxes[i - 1]->getRect(), boxes[i]->getRect())) << i;
}

TEST(CanvasPlacement, ABodyWhoseTopIsOnTheRowsLineIsPassedBy100) {
    Tests::CanvasScene s;
    // Its body at (159, 40): top on the row's line.
    YXDGItem* placed = s.addTableBox("orders", "o", {"id"}, {150, 36});
    YXDGItem* next = addUnplaced(s, "customer");
    EXPECT_EQ(next->getRect(), (DGRect{159 + 150 + 100, 40, 168, 178}));
    EXPECT_FALSE(dgIntersectsRect(placed->getRect(), next->getRect()));
}

TEST(CanvasPlacement, ABoxElsewhereLeavesTheRowFree) {
    Tests::CanvasScene s;
    s.addTableBox("orders", "o", {"id"}, {40, 400});
    EXPECT_EQ(addUnplaced(s, "customer")->getRect(), (DGRect{40, 40, 168, 178}));
}

// A box taller than the canvas less the row's margin never fits by
// widening: the canvas grows to hold it, and it goes to the first free
// place in the row.
TEST(CanvasPlacement, ABoxTallerThanTheCanvasIsPlacedAtTheFirstFreeColumn) {
    Tests::CanvasScene s;
    addUnplaced(s, "orders");
    YXDGItem* tall = addUnplaced(s, "events", 2000);
    EXPECT_EQ(tall->getRect(), (DGRect{279, 40, 168, 2008}));
    EXPECT_EQ(s.canvas.getRect(), (DGRect{0, 0, 3000, 2048}));
    EXPECT_EQ(addUnplaced(s, "customer")->getRect(), (DGRect{518, 40, 168, 178}));
}

TEST(CanvasPlacement, ABoxWiderThanTheCanvasWidensItAsOftenAsItNeeds) {
    Tests::CanvasScene s;
    auto* body = new YXDGDatabaseItemBody;
    body->setRect({0, 0, 4000, 170});
    YXDGItem* wide = s.addBox(body, {0, 0});
    s.canvas.autoLayoutChild(wide);
    EXPECT_EQ(wide->getRect(), (DGRect{40, 40, 4018, 178}));
    EXPECT_EQ(s.canvas.getRect().width, 6000);
}

TEST(CanvasPlacement, OnlyTheCanvassOwnChildrenArePlaced) {
    Tests::CanvasScene s;
    YXDGItem loose;
    loose.setRect({5, 5, 100, 100});
    s.canvas.autoLayoutChild(&loose);
    EXPECT_EQ(loose.getRect(), (DGRect{5, 5, 100, 100}));
    s.canvas.autoLayoutChild(nullptr);
}

} // namespace
