/*
 * Drives a drawer as a host would and checks the boxes it keeps for table, expression and subquery
 * sources. A test sets up a scene, adds sources from the scene's model, then reads the box back or
 * plays mouse events through the driver. What the drawer tells the host is recorded as numbered
 * calls: 1 is a change of the canvas's emptiness, 4 a box's menu, 5 a subquery edit, 6 a
 * subquery's text, 8 a field tick, 12 a report of sources, 14 a field drop and 18 a selection
 * change. Taking the members empties that record, so a test can take them just before the step it
 * measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/field_row.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/drawer/image_resource_provider.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/support/drawer_scene.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/list_view.h"
#include "platform/libdg/dg_image.h"

namespace {

using namespace YX::DiagramDG;
using namespace YX::DiagramDG::Tests;

// The cast gives null for a box with another kind of body. The callers read through the result
// unchecked, so they use it for boxes of tables.
YXDGDatabaseItemBody* tableBody(YXDGItem* item) { return dynamic_cast<YXDGDatabaseItemBody*>(item->body); }

// The result follows the row order of the list, in which the wildcard row stands first: with the
// fields id, total and date, index 0 is the wildcard and index 2 is total.
std::vector<bool> ticks(const YXDGItem* item) {
    std::vector<bool> selected;
    for (const YXDGListRow& row : item->body->fieldListView->getRows()) selected.push_back(FieldRow::isSelected(row));
    return selected;
}

TEST(DrawerBoxes, ATableSourceGetsABoxAtTheAutomaticPlaceOrAtAPointIsUpdatedAndRemoved) {
    DrawerScene s;
    s.setup();
    auto* orders = s.model.table("orders", "", {"db", "sales"});
    auto* customer = s.model.table("customer", "c");
    s.drawer.addComponentInDiagram(orders, Automatic, Automatic);
    EXPECT_EQ(s.takeMembers(), (Members{1})) << "the canvas is no longer empty";
    s.drawer.addComponentInDiagram(customer, 500, 300);
    s.layout();

    YXDGItem* a = s.box(orders);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(tableBody(a)->schema, "sales") << "the last qualifier";
    EXPECT_EQ(tableBody(a)->getTitle(), "orders");
    // The body is 150 by 170, and the box adds 9 at each side and 4 above and below: 150 + 18 =
    // 168 and 170 + 8 = 178.
    EXPECT_EQ(a->getRect(), (DGRect{40, 40, 168, 178})) << "the first place of the row, the body's size plus insets";
    YXDGItem* b = s.box(customer);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(tableBody(b)->schema, "") << "no qualifier";
    EXPECT_EQ(b->body->getAlias(), "c");
    // With a body 150 wide and a header 30 high, the point (500, 300) gives the corner (425, 285).
    EXPECT_EQ(b->getRect(), (DGRect{500 - 75, 300 - 15, 168, 178}))
        << "the control point less half the body's width and half the header's height";
    EXPECT_EQ(s.canvas()->items(), (std::vector<YXDGItem*>{a, b}));

    // The source changes first, and the drawer learns of it through the update call. Title and
    // alias follow the source then.
    customer->objectName = "clients";
    customer->alias = "k";
    customer->qualifierPath = {"crm"};
    s.drawer.updateComponentInDiagram(customer);
    EXPECT_EQ(tableBody(b)->getTitle(), "clients");
    EXPECT_EQ(b->body->getAlias(), "k");
    EXPECT_EQ(tableBody(b)->schema, "") << "the schema stays as the box was made";

    s.drawer.removeItemComponentInDiagram(orders);
    EXPECT_EQ(s.box(orders), nullptr);
    EXPECT_EQ(s.canvas()->items(), (std::vector<YXDGItem*>{b}));
    s.drawer.removeItemComponentInDiagram(customer);
    // The record was last emptied after the first add, so this single entry covers the second add,
    // the update and both removals: just the step from one box to none is told.
    EXPECT_EQ(s.takeMembers(), (Members{1})) << "a removal the host asks for is not reported back; the canvas is empty";
    EXPECT_TRUE(s.drawer.getComponentsInDiagram().empty());
}

TEST(DrawerBoxes, APointOfAScrolledAndZoomedViewAndAPointFarOutside) {
    DrawerScene s;
    s.setup();
    // Scrolling comes before the add because the point is taken relative to the visible part: 200
    // + 10 - 75 = 135 and 100 + 20 - 15 = 105.
    s.driver.control()->setOrigin({200, 100});
    auto* t = s.model.table("t");
    s.drawer.addComponentInDiagram(t, 10, 20);
    EXPECT_EQ(s.box(t)->getRect(), (DGRect{200 + 10 - 75, 100 + 20 - 15, 168, 178})) << "in the diagram's space";

    // A point no view reaches is held where the arithmetic on it is sound.
    auto* far = s.model.table("far");
    s.drawer.addComponentInDiagram(far, INT32_MAX, INT32_MIN);
    const DGRect r = s.box(far)->getRect();
    // The bound is 33554432, far below the 32-bit limit of 2147483647, which leaves room to add
    // sizes and scroll offsets without overflow.
    EXPECT_LT(r.x, 1 << 25);
    EXPECT_GT(r.y, -(1 << 25));
    s.layout();
    s.driver.paintAll();
}

TEST(DrawerBoxes, ASecondAddForASourceUpdatesItsBoxInsteadOfOrphaningIt) {
    DrawerScene s;
    s.setup();
    auto* t = s.model.table("orders", "o");
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    YXDGItem* first = s.box(t);
    // The name changes before the second add, so the new title shows that the add went through as
    // an update although it also carries a point.
    t->objectName = "orders_2024";
    s.drawer.addComponentInDiagram(t, 300, 300);
    EXPECT_EQ(s.box(t), first) << "the same box";
    EXPECT_EQ(tableBody(first)->getTitle(), "orders_2024");
    EXPECT_EQ(s.canvas()->items().size(), 1u) << "no second box left on the canvas";
    s.drawer.removeItemComponentInDiagram(t);
    EXPECT_TRUE(s.canvas()->items().empty()) << "removing the source leaves no box behind";
}

TEST(DrawerBoxes, ExpressionAndSubqueryBoxes) {
    DrawerScene s;
    s.setup();
    auto* e = s.model.expression("generate_series(1, 10)", "g");
    s.drawer.addComponentInDiagram(e, Automatic, Automatic);
    auto* eb = dynamic_cast<YXDGTextBasedItemBody*>(s.box(e)->body);
    ASSERT_NE(eb, nullptr);
    EXPECT_FALSE(eb->isSubquery);
    EXPECT_EQ(eb->getText(), "generate_series(1, 10)");
    EXPECT_EQ(eb->getAlias(), "g");
    // No 6 is recorded, since the text of an expression comes from the source itself and not from
    // the host.
    EXPECT_EQ(s.takeMembers(), (Members{1}));

    auto* q = s.model.subquery("q");
    s.subqueryText = "SELECT id\nFROM t";
    s.drawer.addComponentInDiagram(q, Automatic, Automatic);
    // The calls are copied first because takeMembers empties the record, and their components are
    // compared below.
    const std::vector<DrawerCall> calls = s.calls;
    EXPECT_EQ(s.takeMembers(), (Members{6, 12})) << "the text, then the report, before the box is placed";
    EXPECT_EQ(calls[0].components, (Components{q}));
    EXPECT_EQ(calls[1].components, (Components{q}));
    auto* qb = dynamic_cast<YXDGTextBasedItemBody*>(s.box(q)->body);
    ASSERT_NE(qb, nullptr);
    EXPECT_TRUE(qb->isSubquery);
    EXPECT_EQ(qb->getText(), "SELECT id\nFROM t");
    EXPECT_EQ(qb->getAlias(), "q");
    EXPECT_EQ(qb->editButton->getParent(), qb);
    EXPECT_TRUE(qb->editButton->image->isEmpty()) << "no provider: an empty image";

    // Updating a subquery asks the host for the text again and reports the source again. Updating
    // the expression further down tells the host nothing.
    s.subqueryText = "SELECT 2";
    q->alias = "r";
    s.drawer.updateComponentInDiagram(q);
    EXPECT_EQ(s.takeMembers(), (Members{6, 12}));
    EXPECT_EQ(qb->getText(), "SELECT 2");
    EXPECT_EQ(qb->getAlias(), "r");
    e->expression = "now()";
    s.drawer.updateComponentInDiagram(e);
    EXPECT_EQ(eb->getText(), "now()");
    EXPECT_TRUE(s.takeMembers().empty());
}

// The image is made on first use and kept for the rest of the program, since loadButtonImage hands
// out a pointer into it that must stay valid after the call.
const std::vector<uint8_t>& buttonImage() {
    static const std::vector<uint8_t> png = editButtonPng();
    return png;
}

// The requested name is ignored, so a request for any image gets this one. The caller receives a
// view of the bytes and their count, not a copy to free.
const void* loadButtonImage(const char*, size_t* size) {
    *size = buttonImage().size();
    return buttonImage().data();
}

TEST(DrawerBoxes, TheEditButtonOfASubqueryBoxShowsTheHostsImageAndAsksForTheEdit) {
    DrawerScene s;
    YXDGImageResourceProvider_WIN provider;
    provider.imageLoader = &loadButtonImage;
    s.drawer.imageResourceProvider = &provider;
    s.setup();
    auto* q = s.model.subquery("q");
    s.drawer.addComponentInDiagram(q, Automatic, Automatic);
    s.layout();
    auto* body = dynamic_cast<YXDGTextBasedItemBody*>(s.box(q)->body);
    const DGSize size = body->editButton->image->getSize();
    // An empty image would make the placement check below meaningless and leave nothing to click,
    // so the test stops here in that case.
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(body->editButton->getRect(),
              (DGRect{body->getRect().width - size.width - YXDGTextBasedItemBody::EditButtonMargin, 6, size.width,
                      size.height}));
    s.takeMembers();
    // The button's own centre is carried up to the canvas, which gives the place to click because
    // the view is not scrolled.
    const DGPoint centre = body->editButton->translatePoint({size.width / 2, size.height / 2}, s.canvas());
    s.driver.click(centre.x, centre.y);
    const std::vector<DrawerCall> edits = s.callsOf(5);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].components, (Components{q}));
}

TEST(DrawerBoxes, AHeaderDoubleClickAsksForTheBoxsMenuWithTheBodyInTheControl) {
    DrawerScene s;
    s.setup();
    auto* t = s.model.table("orders", "o");
    s.drawer.addComponentInDiagram(t, 500, 300);
    // The box is placed before the view scrolls, so it stays at (425, 285) in the diagram while
    // the control shows it 100 further left and 50 higher.
    s.driver.control()->setOrigin({100, 50});
    s.layout();
    s.takeMembers();
    const DGRect item = s.box(t)->getRect();
    // The header, in the control: the canvas is scrolled by (100, 50).
    s.driver.doubleClick(item.x + 60 - 100, item.y + 20 - 50);
    const std::vector<DrawerCall> menus = s.callsOf(4);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].components, (Components{t}));
    // For a box at (425, 285) the corner is (334, 239): 425 + 9 - 100 and 285 + 4 - 50.
    EXPECT_EQ(menus[0].numbers, (std::vector<int32_t>{item.x + 9 - 100, item.y + 4 - 50, 150, 170}))
        << "the body's rect (inset 9, 4 in its box) in the control's space";

    s.calls.clear();
    s.drawer.requestItemMenu(s.box(t));
    ASSERT_EQ(s.callsOf(4).size(), 1u);
    EXPECT_EQ(s.callsOf(4)[0].numbers, (std::vector<int32_t>{item.x - 100, item.y - 50, 168, 178}))
        << "the host's request names the whole box";
    s.drawer.requestSubqueryMenu(s.box(t));
    EXPECT_TRUE(s.callsOf(7).empty()) << "a table box has no subquery menu";
}

TEST(DrawerBoxes, RowsAreTickedByTheHostAndTheirCheckBoxesAskForTheField) {
    DrawerScene s;
    s.setup();
    auto* t = s.model.table("orders", "o", {"sales"});
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    s.listFields(t, {"id", "total", "date"});
    YXDGItem* box = s.box(t);
    EXPECT_EQ(tableBody(box)->databaseObjectType, 1) << "a catalog table of type 2";

    // The empty name stands for the wildcard row. With the rows wildcard, id, total and date, the
    // two names tick the indexes 0 and 2.
    s.drawer.setItemFieldSelection(t, {"", "total"});
    EXPECT_EQ(ticks(box), (std::vector<bool>{true, false, true, false}));
    s.drawer.setItemFieldSelection(t, {"date"});
    EXPECT_EQ(ticks(box), (std::vector<bool>{false, false, false, true})) << "every row is cleared first";
    s.drawer.setItemFieldSelection(t, {});
    EXPECT_EQ(ticks(box), (std::vector<bool>{false, false, false, false}));

    s.takeMembers();
    // Cell 1 is the id row, after the wildcard in cell 0, and the point (10, 10) inside it lies on
    // the check box. The ticks were cleared above, so the click asks for the ticked state, 1.
    const YXDGListView::Cell* cell = box->body->fieldListView->getCells()[1];
    const DGPoint tick = cell->translatePoint({10, 10}, s.canvas());
    s.driver.click(tick.x, tick.y);
    const std::vector<DrawerCall> toggles = s.callsOf(8);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0].components, (Components{t}));
    EXPECT_EQ(toggles[0].text, "id");
    EXPECT_EQ(toggles[0].numbers, (std::vector<int32_t>{1}));
}

// Two table boxes, orders o and customer c, side by side.
struct TwoTables : DrawerScene {
    // The initialisers use the model of the base class, which is built before these members.
    TableSource* a = model.table("orders", "o");
    TableSource* b = model.table("customer", "c");
    TwoTables() {
        setup();
        drawer.addComponentInDiagram(a, Automatic, Automatic);
        drawer.addComponentInDiagram(b, Automatic, Automatic);
        layout();
    }
};

TEST(DrawerBoxes, AFieldDroppedOnARowOfAnotherBoxAsksForAJoinOnce) {
    TwoTables s;
    auto* a = s.a;
    auto* b = s.b;
    s.listFields(a, {"id", "customer_id"});
    s.listFields(b, {"id", "name"});
    s.takeMembers();
    // Gives the centre of a row in canvas coordinates. They serve as mouse positions as long as
    // the view is not scrolled.
    auto rowCentre = [&](YXDGItem* item, size_t row) {
        const YXDGListView::Cell* cell = item->body->fieldListView->getCells()[row];
        const DGRect r = cell->getBoundingRect();
        return cell->translatePoint({r.width / 2, r.height / 2}, s.canvas());
    };
    // Row 0 is the wildcard in both boxes, so row 2 of orders is customer_id and row 1 of customer
    // is id.
    const DGPoint from = rowCentre(s.box(a), 2), to = rowCentre(s.box(b), 1);
    s.driver.mouseDown(from.x, from.y);
    // The pointer moves in quarters of the way, from the start itself (i = 0) to the target (i =
    // 4), so it has reached the target row before the drop.
    for (int i = 0; i <= 4; ++i) s.driver.drag(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    s.driver.drop(to.x, to.y);
    const std::vector<DrawerCall> drops = s.callsOf(14);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].components, (Components{a, b}));
    EXPECT_EQ(drops[0].text, "customer_id");
    EXPECT_EQ(drops[0].otherText, "id");
}

TEST(DrawerBoxes, SelectingBoxesAndTheirReport) {
    TwoTables s;
    auto* a = s.a;
    auto* b = s.b;
    s.takeMembers();
    const DGRect ra = s.box(a)->getRect(), rb = s.box(b)->getRect();
    s.driver.click(ra.x + 60, ra.y + 20);
    // Shift adds the second box to the selection. Two changes are therefore expected, one for each
    // newly selected box, and none that deselects the first.
    s.driver.click(rb.x + 60, rb.y + 20, DGEventKeyLeftButton | DGEventKeyShift);
    const std::vector<DrawerCall> changes = s.callsOf(18);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].components, (Components{a}));
    EXPECT_EQ(changes[1].components, (Components{b}));
    EXPECT_EQ(changes[1].numbers, (std::vector<int32_t>{1}));
    s.calls.clear();
    s.drawer.reportSelectedSources();
    ASSERT_EQ(s.callsOf(12).size(), 1u);
    // The addresses of the two sources have no fixed order, so the expected list is sorted like
    // the report instead of following the clicks.
    Components both{a, b};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(s.callsOf(12)[0].components, both) << "by pointer value";
}

TEST(DrawerBoxes, TheFieldRequestsOfTheHostNameTheSourceOfTheBox) {
    DrawerScene s;
    s.setup();
    auto* t = s.model.table("orders");
    s.drawer.addComponentInDiagram(t, Automatic, Automatic);
    s.takeMembers();
    s.drawer.requestFieldCondition(s.box(t), "total", YX::CompareOpGreater);
    s.drawer.requestFieldGrouping(s.box(t), "date");
    s.drawer.requestFieldOrdering(s.box(t), "id", YX::OrderDirectionDescending);
    // A null box still produces a call, with a null source, so a host's handler has to accept one.
    s.drawer.requestFieldGrouping(nullptr, "x");
    ASSERT_EQ(s.calls.size(), 4u);
    EXPECT_EQ(s.calls[0].member, 9);
    EXPECT_EQ(s.calls[0].components, (Components{t}));
    EXPECT_EQ(s.calls[0].numbers, (std::vector<int32_t>{YX::CompareOpGreater}));
    EXPECT_EQ(s.calls[1].member, 10);
    EXPECT_EQ(s.calls[1].text, "date");
    EXPECT_EQ(s.calls[2].member, 11);
    EXPECT_EQ(s.calls[2].numbers, (std::vector<int32_t>{YX::OrderDirectionDescending}));
    EXPECT_EQ(s.calls[3].components, (Components{nullptr})) << "a box the drawer does not know gives no source";
}

} // namespace
