/*
 * Checks the links the drawer keeps for a join: one between the boxes, found by the join alone,
 * and one between field rows, found by the join and its condition. The tests click a link's badge
 * and read the recorded calls, where 15 is an activation, 18 a selection change, and 2 and 16 are
 * removed boxes and links. The shared scene builds the joined pair and empties the record, so that
 * a test starts from a finished diagram.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/support/drawer_scene.h"
#include "platform/libdg/dg_event.h"

namespace {

using namespace YX::DiagramDG;
using namespace YX::DiagramDG::Tests;

// orders o and customer c joined on o.customer_id = c.id.
struct LinkScene : DrawerScene {
    // The order of these members matters: they are initialised from top to bottom, the join needs
    // both sources, and the condition needs the join.
    TableSource* a = model.table("orders", "o");
    TableSource* b = model.table("customer", "c");
    JoinNode* j = model.join(YX::JoinTypeLeft, {a}, {b});
    CompareCondition* c = model.compare(j, a, "customer_id", b, "id");

    // Boxes and rows come before the join, so that both ends and both field rows exist when its
    // links are made. Three seconds of driver time then pass before the record is cleared, so
    // calls arriving in that time do not count in a test.
    LinkScene() {
        setup();
        drawer.addComponentInDiagram(a, Automatic, Automatic);
        drawer.addComponentInDiagram(b, Automatic, Automatic);
        listFields(a, {"id", "customer_id"});
        listFields(b, {"id", "name"});
        drawer.addComponentInDiagram(j, Automatic, Automatic);
        layout();
        driver.advanceMs(3000);
        calls.clear();
    }
    // The link's activation point in the control (the view is not scrolled).
    DGPoint badge(YXDGJoinLink* link) const { return link->translatePoint(link->getBadgeCenter(), canvas()); }
};

TEST(DrawerLinks, ClicksOnALinkAskTheHostToActivateIt) {
    LinkScene s;
    const DGPoint p = s.badge(s.link(s.j));
    s.driver.click(p.x, p.y);
    EXPECT_TRUE(s.callsOf(15).empty()) << "a click waits for a second one";
    // Once this time has passed without a second click, the single click is taken as final and the
    // activation is sent.
    s.driver.advanceMs(250);
    ASSERT_EQ(s.callsOf(15).size(), 1u);
    EXPECT_EQ(s.callsOf(15)[0].components, (Components{s.j, nullptr}));
    EXPECT_EQ(s.callsOf(15)[0].numbers, (std::vector<int32_t>{p.x, p.y, 1}))
        << "at the badge, in the control; the user's activation passes true";
    s.calls.clear();
    s.driver.doubleClick(p.x, p.y);
    // The same wait after a double click shows that its first click does not send an activation of
    // its own later.
    s.driver.advanceMs(250);
    ASSERT_EQ(s.callsOf(15).size(), 1u);
    EXPECT_EQ(s.callsOf(15)[0].numbers, (std::vector<int32_t>{p.x, p.y, 1}));

    // In field mode the field link names its condition.
    s.drawer.showFieldJoinLinks();
    // Layout runs after the change of mode and before the badge's position is read from the field
    // link.
    s.layout();
    s.calls.clear();
    const DGPoint q = s.badge(s.link(s.j, s.c));
    s.driver.doubleClick(q.x, q.y);
    ASSERT_EQ(s.callsOf(15).size(), 1u);
    EXPECT_EQ(s.callsOf(15)[0].components, (Components{s.j, s.c}));

    // The host's own request, with its flag; a link the drawer does not
    // hold asks nothing.
    s.calls.clear();
    // The link between the boxes is still held while field links are shown, so the host can
    // activate it. The null link after it adds no call, which leaves one in the record.
    s.drawer.activateJoinLink(s.link(s.j), false);
    s.drawer.activateJoinLink(nullptr, true);
    ASSERT_EQ(s.callsOf(15).size(), 1u);
    EXPECT_EQ(s.callsOf(15)[0].components, (Components{s.j, nullptr}));
    EXPECT_EQ(s.callsOf(15)[0].numbers.back(), 0) << "the host's own flag";
}

TEST(DrawerLinks, ASelectedLinkReportsItsJoinOrItsCondition) {
    LinkScene s;
    const DGPoint p = s.badge(s.link(s.j));
    s.driver.click(p.x, p.y);
    // No time has to pass here: the selection is reported at the click, unlike the activation.
    ASSERT_EQ(s.callsOf(18).size(), 1u);
    EXPECT_EQ(s.callsOf(18)[0].components, (Components{s.j})) << "the link between the boxes names the join";
    s.drawer.showFieldJoinLinks();
    s.layout();
    s.calls.clear();
    const DGPoint q = s.badge(s.link(s.j, s.c));
    s.driver.click(q.x, q.y);
    ASSERT_FALSE(s.callsOf(18).empty());
    // Just the last entry is compared, so further selection changes reported before it do not
    // matter.
    EXPECT_EQ(s.callsOf(18).back().components, (Components{s.c})) << "a field link names its condition";
}

TEST(DrawerLinks, DeletingBoxesAndLinksTellsTheHostAfterTheDrawerForgotThem) {
    LinkScene s;
    // The host's handler looks at the drawer while it hears of the removal.
    size_t boxesWhenTold = 99, linksWhenTold = 99;
    // The recording handlers are wrapped, not replaced: each wrapper notes how many entries the
    // drawer holds and then passes the call on. The start value 99 would remain if a wrapper never
    // ran.
    Drawer::Callbacks c = s.hostCallbacks();
    auto removed = c.itemComponentsRemoved;
    c.itemComponentsRemoved = [&, removed](Drawer::SourceList& sources) {
        boxesWhenTold = s.drawer.itemsBySource.size();
        removed(sources);
    };
    auto removeJoins = c.removeJoins;
    c.removeJoins = [&, removeJoins](const Drawer::JoinLinkKeys& keys) {
        linksWhenTold = s.drawer.joinLinksByComponent.size();
        removeJoins(keys);
    };
    // A further set-up exchanges the callbacks and keeps the boxes and links already shown.
    s.drawer.setupDiagram(c);

    const DGRect ra = s.box(s.a)->getRect();
    const DGPoint p = s.badge(s.link(s.j));
    s.driver.click(ra.x + 60, ra.y + 20);
    s.driver.click(p.x, p.y, DGEventKeyLeftButton | DGEventKeyShift);
    s.calls.clear();
    s.driver.keyDown(DGKeyCodeDelete);
    // The record may hold other calls as well, such as selection changes, so just the two kinds of
    // removal are picked out to compare their order.
    std::vector<int> members;
    for (const DrawerCall& call : s.calls)
        if (call.member == 2 || call.member == 16) members.push_back(call.member);
    EXPECT_EQ(members, (Members{2, 16})) << "boxes, then links";
    EXPECT_EQ(s.callsOf(2)[0].components, (Components{s.a}));
    EXPECT_EQ(s.callsOf(16)[0].components, (Components{s.j, nullptr}));
    // Of two boxes, customer is left. Of two links, the one between the boxes was selected and is
    // gone.
    EXPECT_EQ(boxesWhenTold, 1u);
    EXPECT_EQ(linksWhenTold, 1u) << "the field link is still there";
    EXPECT_EQ(s.box(s.a), nullptr);
    EXPECT_EQ(s.link(s.j), nullptr);
    EXPECT_EQ(s.canvas()->joinLinks().size(), 1u);
    // The remaining field link has lost one of its boxes, and layout and painting have to cope
    // with that.
    s.layout();
    s.driver.paintAll();

    // The next update of the join rebuilds what the host still has.
    s.calls.clear();
    // The deletion did not change the host's join, so its link comes back. With one box missing it
    // connects nothing, and the field link is dropped.
    s.drawer.updateComponentInDiagram(s.j);
    ASSERT_NE(s.link(s.j), nullptr);
    EXPECT_TRUE(s.link(s.j)->getAdaptorPairs().empty()) << "one of its boxes is gone";
    EXPECT_EQ(s.link(s.j, s.c), nullptr);
}

TEST(DrawerLinks, ClearingTheDiagramAsksNothingOfTheHost) {
    LinkScene s;
    s.drawer.clearDiagram();
    for (const DrawerCall& call : s.calls) EXPECT_EQ(call.member, 1) << "only the canvas's emptiness";
    EXPECT_TRUE(s.drawer.itemsBySource.empty());
    EXPECT_TRUE(s.drawer.joinLinksByComponent.empty());
    EXPECT_EQ(s.canvas()->getChildrenCount(), 0u);
    // The source itself survives the clearing, so it can be added again like a new one.
    s.drawer.addComponentInDiagram(s.a, Automatic, Automatic);
    EXPECT_EQ(s.canvas()->items().size(), 1u) << "the source gets a new box";
}

} // namespace
