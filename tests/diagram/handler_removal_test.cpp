// Handlers of the host may remove and delete the box whose widget called
// them; the widget must not touch itself afterwards. Run under
// AddressSanitizer, a use after free fails these tests.
#include <gtest/gtest.h>

#include <memory>

#include "diagram/boxes/field_cell_delegate.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/check_box.h"
#include "diagram/widgets/list_view.h"
#include "platform/libdg/dg_image.h"

namespace {

using namespace YX::DiagramDG;

// Removes the box from the canvas and deletes it, as the drawer does.
void removeBox(YXDGDiagram& canvas, YXDGItem*& item) {
    canvas.removeChild(item);
    delete item;
    item = nullptr;
}

TEST(HandlerRemoval, ATickThatRemovesTheBox) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "", {"id"}, {10, 10});
    int calls = 0;
    item->fieldToggleFunction = [&](YXDGItem*, const std::string&, bool) {
        ++calls;
        removeBox(scene.canvas, item);
    };
    auto* box = static_cast<YXDGCheckBox*>(
        item->body->fieldListView->getCells()[1]->parts.at(YXDGBaseItemBody::FieldCellDelegate::CheckBoxPart));
    const DGPoint p = box->translatePoint({8, 8}, &scene.canvas);
    scene.driver.click(p.x, p.y);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item, nullptr);
    scene.driver.pump();
}

TEST(HandlerRemoval, AnEditButtonClickThatRemovesTheBox) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTextBox("SELECT 1", "s", {}, {10, 10}, true);
    auto* body = static_cast<YXDGTextBasedItemBody*>(item->body);
    int calls = 0;
    body->editButton->clickFunction = [&](YXDGButton*) {
        ++calls;
        removeBox(scene.canvas, item);
    };
    const DGPoint p = body->editButton->translatePoint({8, 8}, &scene.canvas);
    scene.driver.click(p.x, p.y);
    EXPECT_EQ(calls, 1);
    scene.driver.pump();
}

TEST(HandlerRemoval, AHeaderDoubleClickThatRemovesTheBox) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "", {"id"}, {10, 10});
    YXDGBaseItemBody* seen = nullptr;
    scene.context.itemHeaderDoubleClicked = [&](YXDGBaseItemBody* body) {
        seen = body;
        removeBox(scene.canvas, item);
    };
    YXDGBaseItemBody* body = item->body;
    const DGPoint p = Tests::CanvasScene::canvasPoint(item, {80, 20});
    scene.driver.doubleClick(p.x, p.y);
    EXPECT_EQ(seen, body);
    scene.driver.pump();
}

TEST(HandlerRemoval, ADoubleClickBelowTheHeaderIsNoHeaderDoubleClick) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "", {"id"}, {10, 10});
    int calls = 0;
    scene.context.itemHeaderDoubleClicked = [&](YXDGBaseItemBody*) { ++calls; };
    const DGPoint p = Tests::CanvasScene::canvasPoint(item, {80, 4 + 31});
    scene.driver.doubleClick(p.x, p.y);
    EXPECT_EQ(calls, 0);
}

TEST(HandlerRemoval, ADropThatRemovesBothBoxes) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {10, 10});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {300, 10});
    int calls = 0;
    scene.context.fieldDroppedOnField = [&](YXDGItem*, const std::string&, YXDGItem*, const std::string&) {
        ++calls;
        removeBox(scene.canvas, a);
        removeBox(scene.canvas, b);
    };
    scene.dragPath(scene.rowCentre(a, 1), scene.rowCentre(b, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene.canvas.fieldDrag.active);
    scene.driver.pump();
}

// What a body owns that is not (yet) in the tree goes with it: run under
// LeakSanitizer, a leak fails the test program.
TEST(HandlerRemoval, BodiesFreeWhatNeverEnteredTheTree) {
    {
        YXDGTextBasedItemBody expression; // its button and text view are never children
    }
    {
        auto subquery = std::make_unique<YXDGTextBasedItemBody>();
        subquery->enterSubqueryMode();
        subquery->setEditButtonImage(std::make_unique<DGImage>(Tests::editButtonPng()));
        subquery->setEditButtonImage(std::make_unique<DGImage>(Tests::editButtonPng()));
    }
    {
        YXDGDatabaseItemBody table; // its field view joins the tree at the first layout only
        table.setFieldNames({"a", "b"}); // adaptors without a box to hold them
    }
    SUCCEED();
}

} // namespace
