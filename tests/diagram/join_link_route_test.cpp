// The frame, route, side flags, middle point and hit test of join links
// between boxes and between field rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/links/join_link_adaptor.h"
#include "diagram/links/link_badge.h"
#include "diagram/support/link_scene.h"
#include "diagram/widgets/scroll_view.h"
#include "model/code_tables.h"

namespace {

using namespace YX::DiagramDG;
using Tests::addLink;
using YX::JoinTypeCross;
using YX::JoinTypeInner;

using Sides = YXDGJoinLinkAdaptor::Sides;

}

namespace YX::DiagramDG {
inline std::ostream& operator<<(std::ostream& os, const YXDGJoinLinkAdaptor::Sides& s) {
    return os << "(" << s.left << ", " << s.right << ")";
}
} // namespace YX::DiagramDG

namespace {

using namespace YX::DiagramDG;
using Sides = YXDGJoinLinkAdaptor::Sides;

Sides sidesOf(const YXDGJoinLinkAdaptor* adaptor, YXDGJoinLink* link) { return adaptor->getAttachedLinks().at(link); }

DGPoint plus(DGPoint p, int32_t dx, int32_t dy) { return {p.x + dx, p.y + dy}; }

// Two boxes of 150 x 170 (items 168 x 178) 100 pixels apart at the same
// height: their strips are (26, 186, 156, 6) and (294, 186, 156, 6).
TEST(JoinLinkRoute, BoxesSideBySide) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"a_id"}, {20 + 168 + 100, 100});
    ASSERT_EQ(a->itemJoinLinkAdaptor->getRect(), (DGRect{6, 86, 156, 6}));
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);

    // 800 x 800 around the centre (238, 189) of the strips' union.
    EXPECT_EQ(link->getRect(), (DGRect{238 - 400, 189 - 400, 800, 800}));
    EXPECT_TRUE(link->routeReady());
    // Centres (104, 189) and (372, 189) of the canvas, in link coordinates.
    EXPECT_EQ(link->middlePoint(), (DGDoublePoint{400, 400}));
    ASSERT_EQ(link->routeSegments().size(), 1u);
    const auto segment = link->middleSegment();
    EXPECT_EQ(segment.first, (DGPoint{182 + 162, 400})) << "the left box at its right edge";
    EXPECT_EQ(segment.second, (DGPoint{294 + 162, 400})) << "the right box at its left edge";
    EXPECT_EQ(link->routeSegments()[0], segment);
    EXPECT_EQ(link->getBadgeCenter(), (DGPoint{400, 400}));

    EXPECT_FALSE(link->isAdaptorOnRight(a->itemJoinLinkAdaptor));
    EXPECT_TRUE(link->isAdaptorOnRight(b->itemJoinLinkAdaptor));
    EXPECT_FALSE(link->isAdaptorOnRight(nullptr));
    EXPECT_EQ(sidesOf(a->itemJoinLinkAdaptor, link), (Sides{false, true}));
    EXPECT_EQ(sidesOf(b->itemJoinLinkAdaptor, link), (Sides{true, false}));
    EXPECT_TRUE(a->itemJoinLinkAdaptor->hasRightSideLink());
    EXPECT_FALSE(a->itemJoinLinkAdaptor->hasLeftSideLink());

    const YXDGJoinLink::Geometry g = link->getGeometry();
    EXPECT_FALSE(g.fromOnRight);
    EXPECT_EQ(g.a, (DGPoint{352, 400})) << "stubs of 8 towards the middle";
    EXPECT_EQ(g.b, (DGPoint{448, 400}));
    EXPECT_EQ(g.angleDegrees, 0);

    // The right box first: the stubs turn, the line runs right to left.
    YXDGJoinLink* back = addLink(scene, b->itemJoinLinkAdaptor, a->itemJoinLinkAdaptor, JoinTypeInner);
    const YXDGJoinLink::Geometry h = back->getGeometry();
    EXPECT_TRUE(h.fromOnRight);
    EXPECT_EQ(h.a, (DGPoint{448, 400}));
    EXPECT_EQ(h.b, (DGPoint{352, 400}));
    EXPECT_EQ(h.angleDegrees, -180);
}

// The same x: both boxes are joined at their right edges and both strips
// get the right-side flag.
TEST(JoinLinkRoute, OneBoxAboveTheOther) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {100, 20});
    YXDGItem* b = scene.addTableBox("b", "", {"a_id"}, {100, 400});
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);
    // Strips (106, 106, 156, 6) and (106, 486, 156, 6).
    EXPECT_EQ(link->getRect(), (DGRect{184 - 400, 299 - 400, 800, 800}));
    EXPECT_EQ(link->middlePoint(), (DGDoublePoint{400, 400}));
    const auto segment = link->middleSegment();
    EXPECT_EQ(segment.first, (DGPoint{478, 210}));
    EXPECT_EQ(segment.second, (DGPoint{478, 590}));
    EXPECT_EQ(link->getBadgeCenter(), (DGPoint{478, 400}));
    EXPECT_EQ(sidesOf(a->itemJoinLinkAdaptor, link), (Sides{false, true}));
    EXPECT_EQ(sidesOf(b->itemJoinLinkAdaptor, link), (Sides{false, true}));
    const YXDGJoinLink::Geometry g = link->getGeometry();
    EXPECT_EQ(g.a, (DGPoint{486, 210}));
    EXPECT_EQ(g.b, (DGPoint{470, 590}));
    EXPECT_DOUBLE_EQ(g.angleDegrees, std::atan(380.0 / -16.0) * 180 / 3.1415926 + 180);

    // Set apart to the right, the lower box is joined at its left edge.
    b->setRect({300, 400, 168, 178});
    scene.layout();
    EXPECT_EQ(sidesOf(b->itemJoinLinkAdaptor, link), (Sides{true, false}));
    EXPECT_EQ(link->middleSegment().second.x, 306 - link->getRect().x);
}

TEST(JoinLinkRoute, LineAnglesTurnFromTheXAxisTowardsY) {
    struct Case {
        DGPoint a, b;
        double degrees;
    };
    const double pi = 3.1415926;
    for (const Case& c : std::vector<Case>{{{0, 0}, {10, 0}, 0},
                                           {{0, 0}, {0, 10}, 90},
                                           {{0, 0}, {0, -10}, -90},
                                           {{0, 0}, {0, 0}, -90},
                                           {{0, 0}, {-10, 0}, -180},
                                           {{0, 0}, {10, 10}, std::atan(1.0) * 180 / pi},
                                           {{0, 0}, {-10, 10}, std::atan(-1.0) * 180 / pi + 180},
                                           {{0, 0}, {-10, -10}, std::atan(1.0) * 180 / pi - 180}})
        EXPECT_DOUBLE_EQ(YXDGJoinLink::lineAngleDegrees(c.a, c.b), c.degrees) << c.b.x << "," << c.b.y;
    EXPECT_NE(YXDGJoinLink::lineAngleDegrees({0, 0}, {10, 10}), 45.0) << "the link's own pi, not the full value";
}

TEST(JoinLinkRoute, NoRouteBeforeTheFirstLayoutAndAFrameOnlyOnce) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {400, 100});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    link->layoutRoute();
    EXPECT_FALSE(link->routeReady());
    EXPECT_TRUE(link->routeSegments().empty());
    EXPECT_TRUE(Tests::paintAlone(link).empty()) << "no route, nothing drawn";
    scene.layout();
    EXPECT_TRUE(link->routeReady());
    EXPECT_EQ(link->routeSegments().size(), 1u);
}

TEST(JoinLinkRoute, ADegenerateRouteKeepsTheLastMiddleSegment) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {400, 100});
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);
    const auto before = link->middleSegment();
    const DGRect frame = link->getRect();
    link->removeAdaptorPairsIf([](YXDGJoinLinkAdaptor*, YXDGJoinLinkAdaptor*) { return true; });
    link->addAdaptorPair(a->itemJoinLinkAdaptor, a->itemJoinLinkAdaptor);
    scene.layout();
    ASSERT_EQ(link->routeSegments().size(), 1u);
    EXPECT_EQ(link->routeSegments()[0].first, link->routeSegments()[0].second);
    // The frame moved onto the one box; the old segment stays as it was.
    EXPECT_NE(link->getRect(), frame);
    EXPECT_EQ(link->middleSegment(), before);
}

// Further pairs widen the frame and get side flags, but only the first
// pair's adaptors count as having a link on a side.
TEST(JoinLinkRoute, FurtherPairsWidenTheFrameButTheFirstPairDraws) {
    Tests::CanvasScene scene(1600, 600);
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {300, 100});
    YXDGItem* far = scene.addTableBox("c", "", {"id"}, {1300, 100});
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);
    link->addAdaptorPair(b->itemJoinLinkAdaptor, far->itemJoinLinkAdaptor);
    scene.layout();
    // The added pair comes first: it is the main pair now.
    EXPECT_EQ(link->getFirstAdaptorPair().first, b->itemJoinLinkAdaptor);
    EXPECT_EQ(link->getRect().x, 26 - LinkBadge::Reach) << "the frame holds all three strips: " << link->getRect();
    EXPECT_EQ(link->getRect().width, 1306 + 156 - 26 + 2 * LinkBadge::Reach);
    EXPECT_EQ(link->routeSegments().size(), 2u);
    EXPECT_TRUE(far->itemJoinLinkAdaptor->hasLeftSideLink());
    EXPECT_TRUE(a->itemJoinLinkAdaptor->getAttachedLinks().at(link).right) << "flagged";
    EXPECT_FALSE(a->itemJoinLinkAdaptor->hasRightSideLink()) << "but no main adaptor: no mark";
}

// A main link whose later pair reaches far below its first: the line runs
// along the top of the adaptors' union, and the frame, to which the link's
// drawing is clipped, still holds the badge above it.
TEST(JoinLinkRoute, TheFrameHoldsTheBadgeOfALineAlongTheEdgeOfItsAdaptors) {
    Tests::CanvasScene scene(1200, 1600);
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {500, 100});
    YXDGItem* c = scene.addTableBox("c", "", {"id"}, {20, 1100});
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);
    link->addAdaptorPair(a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    link->addAdaptorPair(c->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    scene.layout();
    ASSERT_EQ(link->getFirstAdaptorPair().first, a->itemJoinLinkAdaptor);
    const DGRect frame = link->getRect();
    ASSERT_GT(frame.height, YXDGJoinLink::MinimumFrameSize) << "the union of the strips decides";
    const DGPoint badge = link->getBadgeCenter();
    EXPECT_EQ(badge.y + frame.y, 189) << "the line runs at the height of the first pair's strips";
    const DGRect reach{badge.x - LinkBadge::Reach, badge.y - LinkBadge::Reach, 2 * LinkBadge::Reach,
                       2 * LinkBadge::Reach};
    EXPECT_EQ(dgUnionRect(link->getBoundingRect(), reach), link->getBoundingRect())
        << "the badge and its text lie in the frame " << frame << " around " << badge;
}

// A box laid out after its link (it was brought to the front) moves its
// strip in its own layout; the link still gets the new frame and sides.
TEST(JoinLinkRoute, AResizedBoxInFrontOfItsLinkReframesIt) {
    Tests::CanvasScene scene(1200, 1000);
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {600, 100});
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);
    scene.canvas.bringChildToFront(a);
    a->setRect({20, 100, 168, 578});
    EXPECT_TRUE(scene.driver.control()->layoutUntilClean()) << "links and strips settle";
    ASSERT_EQ(a->itemJoinLinkAdaptor->getRect(), (DGRect{6, 286, 156, 6}));
    // Strips (26, 386, 156, 6) and (606, 186, 156, 6), with room for the
    // badge: wider than the minimum, and 800 high around y 289.
    EXPECT_EQ(link->getRect(), (DGRect{26 - LinkBadge::Reach, 289 - 400, 736 + 2 * LinkBadge::Reach, 800}));
}

// Hit tests around the badge centre c of a horizontal link.
TEST(JoinLinkRoute, HitsOnTheLineAndOnTheBadgeCircles) {
    Tests::CanvasScene scene(1200, 600);
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"id"}, {600, 100});
    YXDGJoinLink* link = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeInner);
    YXDGJoinLink* cross = addLink(scene, a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor, JoinTypeCross);
    const DGPoint c = link->getBadgeCenter();
    struct Case {
        const char* what;
        YXDGJoinLink* link;
        DGPoint at;
        bool withLine;
        bool hit;
    };
    for (const Case& t : std::vector<Case>{
             {"5 above the line", link, plus(c, 100, -5), true, true},
             {"6 above the line", link, plus(c, 100, -6), true, false},
             {"5 above the line, badge only", link, plus(c, 100, -5), false, false},
             {"in the left circle", link, plus(c, 3, 0), false, true},
             {"9 below the centre", link, plus(c, 0, 9), false, true},
             {"10 below the centre", link, plus(c, 0, 10), false, false},
             {"the centre of a cross join", cross, c, false, false},
             {"in a cross join's right circle", cross, plus(c, 11, 0), false, true},
             {"beyond the stub's end", link, plus(c, 300, 0), true, false},
         })
        EXPECT_EQ(t.link->hitTest(t.at, t.withLine), t.hit) << t.what;

    // Off a canvas, or without pairs, nothing is hit.
    YXDGJoinLink none;
    EXPECT_FALSE(none.hitTest({0, 0}, true));
}

TEST(JoinLinkRoute, ALinkBetweenFieldRowsHasNoBadgeToHit) {
    Tests::CanvasScene scene(1200, 600);
    YXDGItem* a = scene.addTableBox("a", "", {"id"}, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"a_id"}, {600, 100});
    YXDGJoinLink* link =
        addLink(scene, a->getFieldJoinLinkAdaptor("id"), b->getFieldJoinLinkAdaptor("a_id"), JoinTypeInner);
    scene.canvas.joinLinkMode = 2;
    EXPECT_TRUE(link->getVisible());
    const DGPoint c = link->getBadgeCenter();
    EXPECT_FALSE(link->hitTest(plus(c, 3, -8), false));
    EXPECT_FALSE(link->hitTest(c, false)) << "not even its middle: it is activated by double clicks only";
    EXPECT_TRUE(link->hitTest(c, true));
    scene.canvas.joinLinkMode = 1;
    EXPECT_FALSE(link->getVisible());
}

// A field link runs between the strips of its rows, which follow the rows
// when the list scrolls and stop at the edges of the visible list.
TEST(JoinLinkRoute, AFieldLinkFollowsItsRowsWhenTheBoxScrollsAndMoves) {
    Tests::CanvasScene scene(1200, 800);
    std::vector<std::string> fields;
    for (int i = 0; i < 20; ++i) fields.push_back("f" + std::to_string(i));
    YXDGItem* a = scene.addTableBox("a", "", fields, {20, 100});
    YXDGItem* b = scene.addTableBox("b", "", {"k"}, {600, 100});
    scene.canvas.joinLinkMode = 2;
    YXDGJoinLink* link =
        addLink(scene, a->getFieldJoinLinkAdaptor("f3"), b->getFieldJoinLinkAdaptor("k"), JoinTypeInner);
    auto endInCanvas = [&] { return link->translatePoint(link->middleSegment().first, &scene.canvas); };
    // Row 4 of the list (f3) of the box at (20, 100): list top at 100 + 40.
    const int32_t listTop = 100 + 40;
    EXPECT_EQ(endInCanvas(), (DGPoint{20 + 6 + 156, listTop + 4 * 20 + 10})) << "its right edge, mid-row";
    scene.driver.pump();

    YXDGScrollView* view = a->body->fieldScrollView;
    const DGPoint before = endInCanvas();
    view->setContentOffset({0, 40});
    scene.layout();
    EXPECT_EQ(endInCanvas().y, listTop + 2 * 20 + 10) << "scrolled up by two rows";
    // Where the line was and where it is now both get painted, outside the
    // box as well.
    const DGControlRect d = scene.driver.control()->getDirtyRect();
    const DGRect dirty{d.x, d.y, d.width, d.height};
    const DGPoint farEnd = link->translatePoint(link->middleSegment().second, &scene.canvas);
    for (DGPoint p : {before, endInCanvas(), plus(before, 200, 0), farEnd})
        EXPECT_TRUE(dgPointInRect(p, dirty)) << p << " in " << dirty;

    view->setContentOffset({0, 200});
    scene.layout();
    EXPECT_EQ(endInCanvas().y, listTop - 3 + 3) << "above the view: the strip at the list's top edge";

    // The box moves (a drag of its header): the end follows at once.
    const DGPoint header = Tests::CanvasScene::canvasPoint(a, {80, 20});
    scene.dragPath(header, plus(header, 0, 150));
    EXPECT_EQ(a->getRect().y, 250);
    EXPECT_EQ(endInCanvas().y, listTop + 150);
    EXPECT_EQ(endInCanvas().x, 20 + 6 + 156);
    EXPECT_EQ(link->getBadgeCenter(), link->getGeometry().badgeCenter);
}

} // namespace
