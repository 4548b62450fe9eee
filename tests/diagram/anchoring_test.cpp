/*
 * Checks how a child keeps its distance to the parent edges it is anchored to when the parent's
 * rect changes. Setting the parent's rect captures the child's margins, and the following layout()
 * turns them into the child's new rect. Margins already captured are not replaced until a layout
 * has applied them, so the order of setRect and layout calls decides the result.
 */
#include <gtest/gtest.h>

#include "diagram/widgets/object.h"
#include "diagram/widgets/scroll_view.h"

namespace {

using YX::DiagramDG::YXDGObject;
using YX::DiagramDG::YXDGObjectMarginConstraintAddOn;
using YX::DiagramDG::YXDGScrollView;

enum : uint32_t {
    L = YXDGObjectMarginConstraintAddOn::AnchorLeft,
    R = YXDGObjectMarginConstraintAddOn::AnchorRight,
    T = YXDGObjectMarginConstraintAddOn::AnchorTop,
    B = YXDGObjectMarginConstraintAddOn::AnchorBottom,
};

// A parent and one child, laid out once so that each test starts from a settled state.
struct Family {
    YXDGObject parent;
    YXDGObject* child = new YXDGObject;
    Family(DGRect parentRect, DGRect childRect, uint32_t flags) {
        parent.setRect(parentRect);
        child->setRect(childRect);
        child->setMarginConstraint(flags);
        parent.addChild(child);
        parent.layout();
    }
    DGRect resize(int32_t w, int32_t h) {
        parent.setRect({0, 0, w, h});
        parent.layout();
        return child->getRect();
    }
};

TEST(Anchoring, ChildrenFollowTheEdgesTheyAreAnchoredTo) {
    // The margins are 90 on the right (200 - 10 - 100) and 50 at the bottom (100 - 20 - 30). Right
    // alone moves x to 300 - 90 - 100 = 110; left and right together stretch the width to 300 - 10
    // - 90 = 200.
    struct Case {
        uint32_t flags;
        DGRect after; // child (10, 20, 100, 30) in 200 x 100, parent grown to 300 x 160
    } cases[] = {
        {0, {10, 20, 100, 30}},
        {L, {10, 20, 100, 30}},
        {T, {10, 20, 100, 30}},
        {R, {110, 20, 100, 30}},
        {B, {10, 80, 100, 30}},
        {L | R, {10, 20, 200, 30}},
        {T | B, {10, 20, 100, 90}},
        {R | B, {110, 80, 100, 30}},
        {L | R | T | B, {10, 20, 200, 90}},
    };
    for (const auto& c : cases) {
        Family f({0, 0, 200, 100}, {10, 20, 100, 30}, c.flags);
        EXPECT_EQ(f.resize(300, 160), c.after) << "flags " << c.flags;
    }
}

TEST(Anchoring, ShrinkingBelowTheMarginsGivesZeroAndKeepsThemForTheWayBack) {
    Family f({0, 0, 200, 100}, {10, 20, 180, 30}, L | R | T | B);
    // The width would be 15 - 10 - 10 = -5 and the height 40 - 20 - 50 = -30; both become 0.
    EXPECT_EQ(f.resize(15, 40), (DGRect{10, 20, 0, 0}));
    ASSERT_TRUE(f.child->getSavedMargins()) << "kept while a size would be negative";
    EXPECT_EQ(f.resize(200, 100), (DGRect{10, 20, 180, 30})) << "the first margins come back";
    EXPECT_FALSE(f.child->getSavedMargins()) << "dropped once applied";
    EXPECT_EQ(f.resize(220, 100), (DGRect{10, 20, 200, 30})) << "captured afresh";
}

TEST(Anchoring, TwoRectChangesBeforeALayoutKeepTheFirstMargins) {
    Family f({0, 0, 200, 100}, {10, 20, 180, 30}, L | R);
    f.parent.setRect({0, 0, 300, 100});
    // The child was moved meanwhile; the margins of the first change stay.
    f.child->setRect({50, 20, 100, 30});
    // The first change saved 10 on either side, so the width is 400 - 10 - 10 = 380, whatever the
    // child's rect was in between.
    f.parent.setRect({0, 0, 400, 100});
    f.parent.layout();
    EXPECT_EQ(f.child->getRect(), (DGRect{10, 20, 380, 30}));
}

TEST(Anchoring, TheRectChangedTriggerCarriesTheOldRect) {
    struct Listener : YX::YXEventListener {};
    Listener listener;
    YXDGObject o;
    o.setRect({1, 2, 3, 4});
    std::vector<DGRect> seen;
    o.rectChangedTrigger.addListener(listener, [&](YXDGObject* sender, DGRect old) {
        EXPECT_EQ(sender, &o);
        seen.push_back(old);
    });
    o.setRect({5, 6, 7, 8});
    o.setRect({5, 6, 7, 8});
    EXPECT_EQ(seen, (std::vector<DGRect>{{1, 2, 3, 4}, {5, 6, 7, 8}})) << "fired at every setRect";
}

TEST(Anchoring, AScrollViewAnchorsItsChildrenToo) {
    YXDGScrollView view;
    view.setRect({0, 0, 100, 50});
    auto* overlay = new YXDGObject;
    // The overlay fills the view, so its margins are all 0 and it must match the view's new size
    // exactly.
    overlay->setRect(view.getBoundingRect());
    overlay->setMarginConstraint(L | R | T | B);
    view.addChild(overlay);
    view.layout();
    view.setRect({0, 0, 140, 90});
    view.layout();
    EXPECT_EQ(overlay->getRect(), (DGRect{0, 0, 140, 90}));
}

} // namespace
