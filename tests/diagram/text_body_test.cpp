/*
 * Checks the body of a text box through its widgets' state after layout. The boxes come from a
 * test scene, are resized and laid out again, and the label, scroll view and edit button are then
 * measured. The expected sizes depend on the test font's widths and line height.
 */
#include <gtest/gtest.h>

#include <string>

#include "diagram/boxes/text_based_item_body.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/button.h"
#include "diagram/widgets/scroll_view.h"
#include "diagram/widgets/splitter.h"
#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_label.h"

namespace {

using namespace YX::DiagramDG;

// The cast is unchecked: the item must be a box whose body is text based, as addTextBox makes it.
YXDGTextBasedItemBody* bodyOf(YXDGItem* item) { return static_cast<YXDGTextBasedItemBody*>(item->body); }

TEST(TextBody, LineBreaksAndTabsShowAsSpacesAndTheTextStaysAsGiven) {
    YXDGTextBasedItemBody body;
    body.setText("a +\n\tb");
    EXPECT_EQ(body.getText(), "a +\n\tb");
    // One space per character: the line break and the tab become two spaces.
    EXPECT_EQ(body.textLabel->getText(), "a +  b");
}

TEST(TextBody, TheTextWrapsToTheWidthOfANewBox) {
    Tests::CanvasScene scene;
    // 93 characters, 613.8 pixels on one line; 58 characters fit in 388.
    const std::string text = "price * quant - disco + taxes / rates * 10000 - extra + costs * ratio - fixed + "
                             "bonus * share";
    YXDGItem* item = scene.addTextBox(text, "e", {"x"}, {10, 10});
    YXDGTextBasedItemBody* body = bodyOf(item);
    ASSERT_EQ(body->textScrollView->getRect().width, 394);
    const DGRect label = body->textLabel->getRect();
    EXPECT_EQ(label.x, 3);
    EXPECT_LE(label.width, 394 - 6) << "wrapped to the view the box has after its first layout";
    // 2 * 13.2 = 26.4 and, in the narrower box, 4 * 13.2 = 52.8; both expected heights drop the
    // fraction.
    EXPECT_EQ(label.height, 26) << "two lines of 13.2";
    EXPECT_EQ(body->textScrollView->getContentHeight(), 26);
    EXPECT_EQ(body->textScrollView->getContentWidth(), label.width + 6);

    // The body is 18 narrower than the box, and the scroll view 6 narrower than the body: 218
    // gives 200, then 194.
    item->setRect({10, 10, 18 + 200, 178});
    scene.layout();
    EXPECT_LE(body->textLabel->getRect().width, 194 - 6);
    EXPECT_EQ(body->textLabel->getRect().height, 52) << "four lines in the narrower box";
}

TEST(TextBody, SubqueryModeAddsTheEditButtonAtTheRightOfTheHeader) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTextBox("SELECT 1", "s", {"x"}, {10, 10}, true);
    YXDGTextBasedItemBody* body = bodyOf(item);
    EXPECT_TRUE(body->isSubquery);
    EXPECT_EQ(body->editButton->getParent(), body);
    EXPECT_EQ(body->editButton->getRect(), (DGRect{400 - 16 - 10, 6, 16, 16}));
    EXPECT_EQ(body->splitter->barColor, (DGColor{149, 117, 205, 1}));
    int clicks = 0;
    body->editButton->clickFunction = [&](YXDGButton*) { ++clicks; };
    // The driver clicks in canvas coordinates, so the middle of the 16 x 16 button is translated
    // first.
    const DGPoint p = body->editButton->translatePoint({8, 8}, &scene.canvas);
    scene.driver.click(p.x, p.y);
    EXPECT_EQ(clicks, 1);
    item->setRect({10, 10, 518, 178});
    scene.layout();
    EXPECT_EQ(body->editButton->getRect().x, 500 - 16 - 10) << "it follows the right edge";
}

} // namespace
