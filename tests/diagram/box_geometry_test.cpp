/*
 * Pins down the rectangles of boxes and their parts, each in the space of its parent. An item
 * surrounds its body with fixed insets, the body surrounds its content in the same way, and the
 * content holds the scroll views with the field list or the text. Sizes flow inwards: a test sets
 * the item's rectangle, runs a layout and then reads the parts.
 */
#include <gtest/gtest.h>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/list_view.h"
#include "diagram/widgets/scroll_view.h"
#include "diagram/widgets/splitter.h"

namespace {

using namespace YX::DiagramDG;

TEST(BoxGeometry, NewBodiesHaveTheirSizeAndTheirContentAtTheInsets) {
    YXDGDatabaseItemBody table;
    EXPECT_EQ(table.getRect(), (DGRect{0, 0, 150, 170}));
    // The insets are 3 left, right and below and 36 above: 150 - 6 = 144 wide, 170 - 39 = 131
    // high.
    EXPECT_EQ(table.contentChild->getRect(), (DGRect{3, 36, 144, 131}));
    EXPECT_EQ(table.contentChild->getMarginConstraint(), 15u);
    YXDGTextBasedItemBody text;
    EXPECT_EQ(text.getRect(), (DGRect{0, 0, 400, 170}));
    EXPECT_EQ(text.splitter->getRect(), (DGRect{3, 36, 394, 131}));
    EXPECT_EQ(text.splitter->ratio, 0.2);
    EXPECT_FALSE(text.isSubquery);
    EXPECT_EQ(text.editButton->getParent(), nullptr) << "the button is the body's only in subquery mode";
}

TEST(BoxGeometry, AnItemIsItsBodyPlusTheInsetsAndHoldsTheFieldListInside) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "o", {"id", "total"}, {100, 50});
    // The item adds 9 on the left and right and 4 above and below: 150 + 18 = 168, 170 + 8 = 178.
    EXPECT_EQ(item->getRect(), (DGRect{100, 50, 168, 178}));
    auto* body = static_cast<YXDGDatabaseItemBody*>(item->body);
    EXPECT_EQ(body->getRect(), (DGRect{9, 4, 150, 170}));
    EXPECT_EQ(body->fieldScrollView->getParent(), body->contentChild);
    EXPECT_EQ(body->fieldScrollView->getRect(), (DGRect{0, 0, 144, 131}));
    // Three rows of 20: the wildcard row comes before the two fields, so cell 2 below is the last
    // field.
    EXPECT_EQ(body->fieldListView->getRect(), (DGRect{0, 0, 144, 60}));
    EXPECT_EQ(body->fieldScrollView->getContentHeight(), 60);
    EXPECT_EQ(body->fieldListView->getCells()[2]->getRect(), (DGRect{0, 40, 144, 20}));
    // The item adaptor: 6 high across the body's middle, 3 wider each side.
    EXPECT_EQ(item->itemJoinLinkAdaptor->getRect(), (DGRect{6, 86, 156, 6}));
    // Anchors are in the adaptor's own space. The left one is at (6, 89) in the item, and 89 is
    // the body's middle, 4 + 170 / 2.
    EXPECT_EQ(item->itemJoinLinkAdaptor->getLeftAnchorPoint(), (DGPoint{0, 3}));
    EXPECT_EQ(item->itemJoinLinkAdaptor->getRightAnchorPoint(), (DGPoint{156, 3}));

    item->setRect({100, 50, 268, 278});
    // The body takes its new size at the layout, so its rectangle is read only after it: 268 - 18
    // = 250 and 278 - 8 = 270.
    scene.layout();
    EXPECT_EQ(body->getRect(), (DGRect{9, 4, 250, 270}));
    EXPECT_EQ(body->contentChild->getRect(), (DGRect{3, 36, 244, 231}));
    EXPECT_EQ(body->fieldScrollView->getRect(), (DGRect{0, 0, 244, 231}));
    EXPECT_EQ(body->fieldListView->getRect(), (DGRect{0, 0, 244, 60})) << "the list takes the view's width";
}

TEST(BoxGeometry, TheWildcardRowOfABoxWithoutFieldsIsThere) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "", {}, {10, 10});
    EXPECT_EQ(item->body->fieldListView->getCells().size(), 1u);
    EXPECT_EQ(item->body->fieldScrollView->getContentHeight(), 20) << "so the row is shown and can be hit";
    EXPECT_EQ(item->body->fieldScrollView->getContentView()->getRect(), (DGRect{0, 0, 144, 20}));
}

TEST(BoxGeometry, AnItemSmallerThanItsInsetsHasAnEmptyBody) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("orders", "", {}, {10, 10});
    item->setRect({10, 10, 17, 100});
    scene.layout();
    // The width would be 17 - 18 = -1. The height alone would leave 100 - 8 = 92, but the whole
    // size becomes empty.
    EXPECT_EQ(item->body->getRect(), (DGRect{9, 4, 0, 0}));
}

TEST(BoxGeometry, TextBodiesPutTheTextAboveAndTheFieldsBelowTheBar) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTextBox("a + b", "e", {"x"}, {10, 10});
    auto* body = static_cast<YXDGTextBasedItemBody*>(item->body);
    EXPECT_EQ(item->getRect(), (DGRect{10, 10, 418, 178}));
    // Splitter height 131: panes of trunc(121 x 0.2) = 24 and trunc(121 x 0.8) = 96.
    EXPECT_EQ(body->splitter->topPane->getRect(), (DGRect{0, 0, 394, 24}));
    // The lower pane ends at the splitter's bottom, 131 - 96 = 35. The 11 px between the panes are
    // the 10 left out of the 121 above plus 1 lost by cutting both heights to whole pixels.
    EXPECT_EQ(body->splitter->bottomPane->getRect(), (DGRect{0, 35, 394, 96}));
    EXPECT_EQ(body->textScrollView->getParent(), body->splitter->topPane);
    EXPECT_EQ(body->textScrollView->getRect(), (DGRect{0, 0, 394, 24}));
    EXPECT_EQ(body->fieldScrollView->getParent(), body->splitter->bottomPane);
    EXPECT_EQ(body->fieldScrollView->getRect(), (DGRect{0, 0, 394, 96}));
}

} // namespace
