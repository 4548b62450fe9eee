/*
 * Scrolls a view of 100 by 100 over content 300 high and checks that offset and content move
 * together. The content lies at minus the offset inside the view, whether the wheel, a direct call
 * or a new content size changed it.
 */
#include <gtest/gtest.h>

#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/object.h"
#include "diagram/widgets/scroll_view.h"

namespace {

using namespace YX::DiagramDG;

struct Listener : YX::YXEventListener {};

struct ScrollScene : Tests::CanvasScene {
    YXDGScrollView* view = new YXDGScrollView;
    // Read from the view, so it has to be declared after it: members are initialized in the order
    // of their declaration.
    YXDGObject* content = view->getContentView();
    Listener listener;
    int scrolled = 0;
    ScrollScene() {
        view->setRect({10, 10, 100, 100});
        canvas.addChild(view);
        view->setContentWidth(100);
        // With a view 100 high the offset can run from 0 to 200.
        view->setContentHeight(300);
        view->scrolledTrigger.addListener(listener, [this](YXDGScrollView*) { ++scrolled; });
        layout();
    }
};

TEST(ScrollView, TheContentViewMovesByTheOffset) {
    ScrollScene s;
    EXPECT_EQ(s.content->getRect(), (DGRect{0, 0, 100, 300}));
    s.driver.wheel(50, 50, 0, 1);
    // A fifth of the height of 100 is 20.
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 20})) << "a fifth of the view per wheel unit";
    EXPECT_EQ(s.content->getRect(), (DGRect{0, -20, 100, 300}));
    EXPECT_EQ(s.scrolled, 1);
    s.driver.wheel(50, 50, 3, 0);
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 20})) << "never sideways";
}

TEST(ScrollView, VerticalScrollingIsRefusedWhileLocked) {
    ScrollScene s;
    s.view->scrollLockedVertically = true;
    s.driver.wheel(50, 50, 0, 1);
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 0}));
    s.view->scrollLockedVertically = false;
    // The same wheel event as before, so the lock alone accounts for the difference.
    s.driver.wheel(50, 50, 0, 1);
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 20}));
}

TEST(ScrollView, ANewContentSizeKeepsTheContentAtTheOffset) {
    ScrollScene s;
    s.view->setContentOffset({0, 40});
    ASSERT_EQ(s.content->getRect().y, -40);
    // Still within range: the offset stays 40 and the content must stay
    // where the offset shows it, not jump back to the top.
    s.view->setContentHeight(320);
    EXPECT_EQ(s.content->getRect(), (DGRect{0, -40, 100, 320}));
    s.view->setContentWidth(90);
    EXPECT_EQ(s.content->getRect(), (DGRect{0, -40, 90, 320}));
    // Out of range: the framework moves the offset back, the content follows.
    s.view->setContentHeight(120);
    // Content of 120 in a view of 100 leaves a largest offset of 20, so the old 40 is cut down to
    // it.
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 20}));
    EXPECT_EQ(s.content->getRect(), (DGRect{0, -20, 90, 120}));
}

} // namespace
