/*
 * Checks how a scroll view limits its content offset and reports it. A shared scene puts a 100 x
 * 100 view into a shown 300 x 300 diagram and pumps the driver before a test starts. Offsets then
 * come from direct calls or from simulated wheel turns, and a recording delegate keeps the
 * reports.
 */
#include <gtest/gtest.h>

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_test_driver.h"
#include "platform/libdg/dg_virtual_scroll_view.h"

namespace {

struct Delegate : DGVirtualScrollViewDelegate {
    bool verticalLocked = false;
    int reports = 0;
    DGPoint last{};
    bool scrollViewCanScroll(DGVirtualScrollView*, DGScrollAxis axis) override {
        // Only the vertical axis can be locked; horizontal scrolling is granted whatever the flag
        // says.
        return axis == DGScrollAxis::Horizontal || !verticalLocked;
    }
    void scrollViewContentOffsetChanged(DGVirtualScrollView*, const DGPoint& offset) override {
        ++reports;
        last = offset;
    }
};

struct Scene {
    DGContext context;
    DGDiagram diagram;
    // Takes the address of context, so context has to be declared before it.
    DGTestDriver driver{&context, 300, 300};
    DGVirtualScrollView* view = new DGVirtualScrollView;
    Delegate delegate;
    Scene() {
        diagram.mode = 2;
        diagram.setRect({0, 0, 300, 300});
        context.addDiagram(&diagram);
        driver.showDiagram();
        view->setRect({10, 10, 100, 100});
        view->setDelegate(&delegate);
        diagram.addChild(view);
        driver.pump();
    }
};

TEST(DGVirtualScrollView, ContainerCoversTheContentRect) {
    Scene s;
    EXPECT_EQ(s.view->getContentContainer()->getParent(), s.view);
    EXPECT_EQ(s.view->getContentContainer()->getRect(), (DGRect{0, 0, 100, 100}));
}

TEST(DGVirtualScrollView, OffsetIsClampedToTheContent) {
    Scene s;
    s.view->setContentHeight(250);
    s.view->setContentOffset({0, 500});
    // The largest offset is content height minus view height: 250 - 100 = 150, so 500 is cut to
    // 150.
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 150}));
    EXPECT_EQ(s.delegate.last, (DGPoint{0, 150}));
    s.view->setContentOffset({40, -5});
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 0})) << "no horizontal content to scroll";
    s.view->setContentOffset({0, 100});
    s.view->setContentHeight(120);
    // The limit is now 120 - 100 = 20, below the current offset of 100.
    EXPECT_EQ(s.view->getContentOffset(), (DGPoint{0, 20})) << "shrinking content pulls the offset back";
}

TEST(DGVirtualScrollView, WheelHonoursTheLockButProgrammaticOffsetsDoNot) {
    Scene s;
    s.view->setContentHeight(1000);
    s.view->setVerticalScrollStepFactor(0.2);
    s.driver.wheel(50, 50, 0, 1);
    // One wheel step is the factor times the view height: 0.2 x 100 = 20.
    EXPECT_EQ(s.driver.scrollOffset(s.view), (DGPoint{0, 20}));
    s.delegate.verticalLocked = true;
    s.driver.wheel(50, 50, 0, 1);
    EXPECT_EQ(s.driver.scrollOffset(s.view), (DGPoint{0, 20}));
    s.view->setContentOffset({0, 42});
    EXPECT_EQ(s.driver.scrollOffset(s.view), (DGPoint{0, 42}));
    // The two reports are the first wheel turn and the direct call; the refused turn adds none.
    EXPECT_EQ(s.delegate.reports, 2);
}

} // namespace
