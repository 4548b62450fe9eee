// Pressing, clicking and double-clicking a join link on virtual time. The
// host's handlers may delete the link that called them; run under
// AddressSanitizer, a use after free fails these tests.
#include <gtest/gtest.h>

#include <vector>

#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/widgets/animation_timer.h"
#include "diagram/support/link_scene.h"
#include "model/code_tables.h"
#include "model/localized_texts.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_timer.h"

namespace {

using namespace YX::DiagramDG;
using YX::YXDoubleClickInterval;

// Two boxes side by side with an inner join link between them; the link's
// activations recorded.
struct LinkedBoxes : Tests::CanvasScene {
    YXDGItem* left;
    YXDGItem* right;
    YXDGJoinLink* link;
    std::vector<std::pair<YXDGJoinLink*, bool>> activations;

    LinkedBoxes() : CanvasScene(1000, 500) {
        left = addTableBox("a", "", {"id"}, {20, 100});
        right = addTableBox("b", "", {"a_id"}, {600, 100});
        link = Tests::addLink(*this, left->itemJoinLinkAdaptor, right->itemJoinLinkAdaptor, YX::JoinTypeInner);
        context.joinLinkActivated = [this](YXDGJoinLink* l, bool flag) { activations.emplace_back(l, flag); };
    }
    ~LinkedBoxes() { YXDoubleClickInterval::set(0); }

    // A point of the link's space in control pixels (the view is at the
    // canvas's origin).
    DGPoint atLink(int32_t dx, int32_t dy) const {
        const DGPoint c = link->getBadgeCenter();
        return link->translatePoint({c.x + dx, c.y + dy}, &canvas);
    }
    void removeLink() {
        canvas.removeChild(link);
        delete link;
        link = nullptr;
    }
};

TEST(JoinLinkGesture, AClickActivatesOnceTheSingleClickDelayHasPassed) {
    struct Case {
        int32_t interval;
        uint32_t delay;
    };
    for (const Case& c : std::vector<Case>{{500, 200}, {150, 150}, {200, 200}, {0, 0}, {-20, 0}}) {
        LinkedBoxes s;
        YXDoubleClickInterval::set(c.interval);
        const DGPoint badge = s.atLink(3, 0);
        s.driver.click(badge.x, badge.y);
        EXPECT_TRUE(s.link->getSelected()) << "the press selects the link";
        ASSERT_TRUE(s.link->doubleClickGesture().waiting) << c.interval;
        EXPECT_EQ(s.link->doubleClickGesture().timer->getInterval(), c.delay) << c.interval;
        if (c.delay > 0) {
            s.driver.advanceMs(c.delay - 1);
            EXPECT_TRUE(s.activations.empty()) << c.interval;
        }
        s.driver.advanceMs(1);
        ASSERT_EQ(s.activations.size(), 1u) << c.interval;
        EXPECT_EQ(s.activations[0], std::make_pair(s.link, true));
        EXPECT_FALSE(s.link->doubleClickGesture().waiting);
        s.driver.advanceMs(1000);
        EXPECT_EQ(s.activations.size(), 1u) << "the timer stopped";
    }
}

TEST(JoinLinkGesture, ADoubleClickActivatesOnceAndTheClickTimerNot) {
    LinkedBoxes s;
    YXDoubleClickInterval::set(500);
    const DGPoint badge = s.atLink(-3, 0);
    s.driver.doubleClick(badge.x, badge.y);
    ASSERT_EQ(s.activations.size(), 1u) << "from the double click";
    EXPECT_FALSE(s.link->doubleClickGesture().waiting) << "the second click ended the wait";
    s.driver.advanceMs(1000);
    EXPECT_EQ(s.activations.size(), 1u);
}

TEST(JoinLinkGesture, OnTheLineAClickDoesNothingAndADoubleClickActivates) {
    LinkedBoxes s;
    const DGPoint line = s.atLink(150, 4);
    s.driver.click(line.x, line.y);
    EXPECT_TRUE(s.link->getSelected()) << "a press on the line selects the link";
    EXPECT_FALSE(s.link->doubleClickGesture().waiting) << "only the badge starts the click gesture";
    s.driver.advanceMs(500);
    EXPECT_TRUE(s.activations.empty());
    s.driver.doubleClick(line.x, line.y);
    EXPECT_EQ(s.activations.size(), 1u);
}

TEST(JoinLinkGesture, TheRightButtonStartsNoGestureButOpensTheMenu) {
    LinkedBoxes s;
    const DGPoint badge = s.atLink(3, 0);
    s.driver.click(badge.x, badge.y, DGEventKeyRightButton);
    EXPECT_FALSE(s.link->doubleClickGesture().waiting);
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    EXPECT_EQ(s.driver.rightClickRequests()[0].point, badge);
}

TEST(JoinLinkGesture, TheBadgeShowsTheLinkCursor) {
    LinkedBoxes s;
    const DGPoint badge = s.atLink(3, 0);
    s.driver.mouseMove(badge.x, badge.y);
    EXPECT_EQ(s.driver.cursor(), DGCursorLink);
}

// A link's frame covers boxes; where it is not hit, they get the pointer.
TEST(JoinLinkGesture, BoxesUnderALinksFrameStillTakeThePointer) {
    LinkedBoxes s;
    const DGPoint header = Tests::CanvasScene::canvasPoint(s.right, {80, 20});
    ASSERT_TRUE(dgPointInRect(header, s.link->translateRect(s.link->getBoundingRect(), &s.canvas)));
    s.driver.click(header.x, header.y);
    EXPECT_TRUE(s.right->getSelected());
    EXPECT_FALSE(s.link->getSelected());
    const DGPoint edge = Tests::CanvasScene::canvasPoint(s.right, {YXDGItem::BodyInsetX, 100});
    s.driver.mouseMove(edge.x, edge.y);
    EXPECT_EQ(s.driver.cursor(), DGCursorResizeHorizontal);
}

// The double click's handler deletes the link; the link was invalidated
// before the call and is not touched after it.
TEST(JoinLinkGesture, ADoubleClickWhoseHandlerDeletesTheLink) {
    LinkedBoxes s;
    s.context.joinLinkActivated = [&](YXDGJoinLink* l, bool) {
        s.activations.emplace_back(l, true);
        s.removeLink();
    };
    const DGPoint badge = s.atLink(3, 0);
    s.driver.doubleClick(badge.x, badge.y);
    EXPECT_EQ(s.activations.size(), 1u);
    EXPECT_EQ(s.link, nullptr);
    s.driver.advanceMs(500);
    s.driver.pump();
}

// A click's timer must not fire for a link deleted before it expires, nor
// touch the link after an expiry whose handler deletes it.
TEST(JoinLinkGesture, TheClickTimerOfADeletedLink) {
    {
        LinkedBoxes s;
        YXDoubleClickInterval::set(100);
        const DGPoint badge = s.atLink(3, 0);
        s.driver.click(badge.x, badge.y);
        ASSERT_TRUE(s.link->doubleClickGesture().waiting);
        s.removeLink();
        s.driver.advanceMs(500);
        EXPECT_TRUE(s.activations.empty());
    }
    {
        LinkedBoxes s;
        YXDoubleClickInterval::set(100);
        s.context.joinLinkActivated = [&](YXDGJoinLink*, bool) {
            s.activations.emplace_back(nullptr, true);
            s.removeLink();
        };
        const DGPoint badge = s.atLink(3, 0);
        s.driver.click(badge.x, badge.y);
        s.driver.advanceMs(500);
        EXPECT_EQ(s.activations.size(), 1u);
        s.driver.pump();
    }
}

// The creation highlight of a deleted link leaves the canvas's timer.
TEST(JoinLinkGesture, TheHighlightOfADeletedLinkStops) {
    LinkedBoxes s;
    s.canvas.getAnimationTimer()->playAnimation(&s.link->creationAnimation);
    s.driver.advanceMs(100);
    s.removeLink();
    EXPECT_EQ(s.canvas.getAnimationTimer()->animationCount(), 0u);
    s.driver.advanceMs(3000);
    s.driver.pump();
}

TEST(JoinLinkGesture, OffACanvasNothingHappensAndTheEventIsTaken) {
    YXDGJoinLink link;
    const DGEvent up(DGEventResponderType::MouseUp, nullptr, DGEventKeyLeftButton, {}, {});
    EXPECT_FALSE(link.responderMouseDown(up));
    EXPECT_FALSE(link.responderMouseMove(up));
    EXPECT_FALSE(link.responderMouseDoubleClick(up));
    EXPECT_FALSE(link.responderMouseUp(up));
    EXPECT_TRUE(link.doubleClickGesture().waiting);
    dgAdvanceClock(1);
    EXPECT_FALSE(link.doubleClickGesture().waiting) << "expired without a canvas: no activation";
}

} // namespace
