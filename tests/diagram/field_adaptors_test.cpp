/*
 * Checks the adaptors through which links end at table boxes: one for the box and one for each
 * field name. Setting the field names of a body rebuilds the rows, hands existing adaptors to the
 * new rows and releases those left over. A link and its adaptors refer to each other, the link by
 * its pairs and the adaptor by its set of attached links, so the tests look at both sides after
 * each change. Positions are read after a layout pass when a scroll or a resize has changed them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/links/join_link.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/list_view.h"
#include "diagram/widgets/scroll_view.h"

namespace {

using namespace YX::DiagramDG;

// Gives the names in the order the body's map iterates, which is key order and not row order.
std::vector<std::string> keysOf(const YXDGBaseItemBody* body) {
    std::vector<std::string> out;
    for (const auto& [name, adaptor] : body->fieldJoinLinkAdaptors()) out.push_back(name);
    return out;
}

// Counts the adaptors among the children of the box by their type. This also finds one that has
// dropped out of the map but is still a child, which keysOf cannot show.
size_t fieldAdaptorChildren(const YXDGItem* item) {
    size_t n = 0;
    for (const DGObject* child : item->getChildren())
        if (dynamic_cast<const YXDGFieldJoinLinkAdaptor*>(child)) ++n;
    return n;
}

bool isChild(const DGObject* parent, const DGObject* child) {
    const auto& children = parent->getChildren();
    return std::find(children.begin(), children.end(), child) != children.end();
}

TEST(FieldAdaptors, OneAdaptorPerFieldRowInTheBox) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("t", "", {"a", "b", "c", "d", "e"}, {10, 10});
    EXPECT_EQ(keysOf(item->body), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(fieldAdaptorChildren(item), 5u);
    YXDGFieldJoinLinkAdaptor* c = item->getFieldJoinLinkAdaptor("c");
    // Cell 0 is the wildcard row, so field number n, counted from 1, has cell n: "c" is the third
    // field and has cell 3.
    EXPECT_EQ(c->fieldCell, item->body->fieldListView->getCells()[3]);
    EXPECT_EQ(c->getParent(), item);
    // Five adaptors meet three new names, none of them known. Three adaptors serve the new rows
    // and two are released.
    item->body->setFieldNames({"x", "y", "z"});
    EXPECT_EQ(keysOf(item->body), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(fieldAdaptorChildren(item), 3u) << "the two left over left the box (and were deleted)";
    EXPECT_THROW(item->getFieldJoinLinkAdaptor("a"), std::out_of_range);
    // EXPECT_THROW checks the type only, so the call is made again to compare the message.
    try {
        item->getFieldJoinLinkAdaptor("a");
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST(FieldAdaptors, StripsFollowTheirRowsAcrossTheBody) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("t", "", {"a", "b"}, {10, 10});
    // Row 2 of the list: body at (9, 4), list at (3, 36) in it, row at y 40.
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("b")->getRect(), (DGRect{6, 4 + 36 + 40 + 10 - 3, 156, 6}));
    // The anchor is in the strip's own coordinates: its right edge, at half of its height of 6.
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("b")->getRightAnchorPoint(), (DGPoint{156, 3}));
}

TEST(FieldAdaptors, ARowScrolledOutOfViewLeavesItsStripAtTheEdgeOfTheList) {
    Tests::CanvasScene scene;
    std::vector<std::string> fields;
    for (int i = 0; i < 20; ++i) fields.push_back("f" + std::to_string(i));
    YXDGItem* item = scene.addTableBox("t", "", fields, {10, 10});
    YXDGScrollView* view = item->body->fieldScrollView;
    // The list is 131 high and its 21 rows of 20 take 420, so most rows start out of view.
    const int32_t listTop = 4 + 36, listBottom = listTop + 131;
    // "f19" is row 20, whose centre at 400 + 10 lies far below 131. The centre is held at 131, and
    // the strip starts 3 above it.
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f19")->getRect().y, listBottom - 3) << "below the view: its bottom";
    view->setContentOffset({0, 100});
    scene.layout();
    // "f0" is row 1, so its centre is now at 20 + 10 - 100 = -70, which is held at 0.
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f0")->getRect().y, listTop - 3) << "above the view: its top";
    // "f6" is row 7 at y 140, so after the scroll its centre is at 50, inside the view, and is
    // used as it is.
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f6")->getRect().y, listTop + 140 - 100 + 10 - 3) << "in view";
}

// The list grows with its box: a row below the view keeps its strip at the
// new bottom edge.
TEST(FieldAdaptors, StripsFollowTheEdgeOfAListThatGrows) {
    Tests::CanvasScene scene;
    std::vector<std::string> fields;
    for (int i = 0; i < 20; ++i) fields.push_back("f" + std::to_string(i));
    YXDGItem* item = scene.addTableBox("t", "", fields, {10, 10});
    const int32_t listTop = 4 + 36;
    ASSERT_EQ(item->getFieldJoinLinkAdaptor("f19")->getRect().y, listTop + 131 - 3);
    const DGRect r = item->getRect();
    item->setRect({r.x, r.y, r.width, r.height + 100});
    scene.layout();
    // The scroll view takes all of the 100 pixels added to the box. The next line relies on this
    // height.
    ASSERT_EQ(item->body->fieldScrollView->getRect().height, 231);
    // The centre of the last row, 410, is still below 231, so the strip moves from one bottom edge
    // to the other.
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f19")->getRect().y, listTop + 231 - 3);
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f5")->getRect().y, listTop + 6 * 20 + 10 - 3) << "a row in view";
}

TEST(FieldAdaptors, AdaptorsShowInTheirLinkModeOnly) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("t", "", {"a"}, {10, 10});
    EXPECT_TRUE(item->itemJoinLinkAdaptor->getVisible());
    EXPECT_FALSE(item->getFieldJoinLinkAdaptor("a")->getVisible());
    // No layout runs between this assignment and the checks, so the visibility must follow the
    // mode at once.
    scene.canvas.joinLinkMode = 2;
    EXPECT_FALSE(item->itemJoinLinkAdaptor->getVisible());
    EXPECT_TRUE(item->getFieldJoinLinkAdaptor("a")->getVisible());
}

TEST(FieldAdaptors, AFieldListedTwiceHasOneAdaptorAndTheOtherLeavesTheBox) {
    Tests::CanvasScene scene;
    YXDGItem* other = scene.addTableBox("o", "", {"k"}, {400, 10});
    YXDGItem* item = scene.addTableBox("t", "", {"a", "b"}, {10, 10});
    // This pointer is used only until the rows are set again, because the rebuild below may
    // release adaptors.
    YXDGFieldJoinLinkAdaptor* b = item->getFieldJoinLinkAdaptor("b");
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->addAdaptorPair(other->getFieldJoinLinkAdaptor("k"), b);
    ASSERT_EQ(b->getAttachedLinks().count(link), 1u);

    // The pool is (a, b) in key order: "a" takes the first, the later "a"
    // row the second, which was b's and had the link.
    item->body->setFieldNames({"a", "a"});
    EXPECT_EQ(keysOf(item->body), (std::vector<std::string>{"a"}));
    YXDGFieldJoinLinkAdaptor* a = item->getFieldJoinLinkAdaptor("a");
    EXPECT_EQ(a->fieldCell, item->body->fieldListView->getCells()[2]) << "the later row's";
    EXPECT_EQ(fieldAdaptorChildren(item), 1u) << "the displaced adaptor left the box";
    EXPECT_TRUE(isChild(item, a));
    // The rows go; the displaced adaptor must not follow a deleted cell.
    item->body->setFieldNames({});
    scene.layout();
    EXPECT_EQ(fieldAdaptorChildren(item), 0u);
    EXPECT_TRUE(link->getAdaptorPairs().empty()) << "the link lost the pair of the adaptor that left";
    EXPECT_TRUE(other->getFieldJoinLinkAdaptor("k")->getAttachedLinks().empty()) << "both ends detached";
    // Removing the link from the canvas does not delete it, so the test has to do that itself, and
    // in this order.
    scene.canvas.removeChild(link);
    delete link;
}

// The rows of a box are set again (a catalog refresh) in an order that is
// not the names' order: each field keeps its adaptor, so its links stay on
// its row instead of moving to another field's until the links are synced.
TEST(FieldAdaptors, SettingTheRowsAgainKeepsEachFieldsAdaptorAndItsLinks) {
    Tests::CanvasScene scene;
    YXDGItem* other = scene.addTableBox("o", "", {"k"}, {400, 10});
    // The rows are wildcard, "b", "a", while the map iterates "a" before "b". Handing out adaptors
    // in key order alone would give row "b" the adaptor of "a", so an adaptor is matched by its
    // name first.
    YXDGItem* item = scene.addTableBox("t", "", {"b", "a"}, {10, 10});
    YXDGFieldJoinLinkAdaptor* a = item->getFieldJoinLinkAdaptor("a");
    YXDGFieldJoinLinkAdaptor* b = item->getFieldJoinLinkAdaptor("b");
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(other->getFieldJoinLinkAdaptor("k"), a);
    scene.layout();
    // Kept to show that the strip returns to the same row: "a" has cell 2 before and after.
    const int32_t rowY = a->getRect().y;

    item->body->setFieldNames({"b", "a"});
    scene.layout();
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("a"), a);
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("b"), b);
    EXPECT_EQ(a->fieldCell, item->body->fieldListView->getCells()[2]);
    EXPECT_EQ(a->getRect().y, rowY) << "still on the row of a";
    EXPECT_EQ(link->getAdaptorPairs().at(0).second, a);
    EXPECT_EQ(a->getAttachedLinks().count(link), 1u);

    // A field that goes takes its links along: its adaptor serves the new
    // field without them.
    item->body->setFieldNames({"b", "c"});
    scene.layout();
    // "b" finds its own adaptor by name, so the only one free for "c" is the one that served "a".
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("c"), a) << "reused";
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("b"), b);
    EXPECT_TRUE(a->getAttachedLinks().empty());
    EXPECT_TRUE(link->getAdaptorPairs().empty()) << "the link no longer ends at another field's row";
    EXPECT_TRUE(other->getFieldJoinLinkAdaptor("k")->getAttachedLinks().empty());
    scene.canvas.removeChild(link);
    delete link;
}

TEST(FieldAdaptors, AnAdaptorLeftOverIsDetachedFromItsLinks) {
    Tests::CanvasScene scene;
    YXDGItem* other = scene.addTableBox("o", "", {"k"}, {400, 10});
    YXDGItem* item = scene.addTableBox("t", "", {"a", "b"}, {10, 10});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    // The released end sits in the direct pair, which the link keeps apart from the added ones.
    // The release has to clear that place too, not only the list.
    link->setDirectAdaptorPair(other->getFieldJoinLinkAdaptor("k"), item->getFieldJoinLinkAdaptor("b"));
    link->addAdaptorPair(other->itemJoinLinkAdaptor, item->itemJoinLinkAdaptor);
    item->body->setFieldNames({"a"});
    scene.layout();
    // After the release only the added pair between the two box adaptors is reported; the emptied
    // direct pair is left out.
    const auto pairs = link->getAdaptorPairs();
    ASSERT_EQ(pairs.size(), 1u) << "the pair of the released adaptor went, the other stays";
    EXPECT_EQ(pairs[0].first, other->itemJoinLinkAdaptor);
    EXPECT_TRUE(other->getFieldJoinLinkAdaptor("k")->getAttachedLinks().empty());
    scene.canvas.removeChild(link);
    delete link;
}

TEST(FieldAdaptors, ADirectPairWithOneEndIsNoPairButItsEndIsDetachedToo) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("t", "", {"a"}, {10, 10});
    // The link is a local declared after the scene, so it is destroyed before the boxes. Their
    // adaptors must not list it by then.
    YXDGJoinLink link;
    // One end is null. The other is attached all the same, although getAdaptorPairs leaves the
    // incomplete pair out.
    link.setDirectAdaptorPair(item->itemJoinLinkAdaptor, nullptr);
    EXPECT_TRUE(link.getAdaptorPairs().empty());
    EXPECT_TRUE(link.isShownInJoinLinkMode(2)) << "a link without pairs shows in every mode";
    ASSERT_EQ(item->itemJoinLinkAdaptor->getAttachedLinks().count(&link), 1u);
    // Detaching must look at each end of the direct pair by itself. If it went by the complete
    // pairs only, this adaptor would go on listing the link.
    link.detachFromAdaptors();
    EXPECT_TRUE(item->itemJoinLinkAdaptor->getAttachedLinks().empty());
}

TEST(FieldAdaptors, PairsArePickedOneByOneAndTheDirectPairIsAskedEvenUnset) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"k"}, {10, 10});
    YXDGItem* b = scene.addTableBox("b", "", {"k"}, {300, 10});
    YXDGItem* c = scene.addTableBox("c", "", {"k"}, {10, 300});
    YXDGJoinLinkAdaptor *pa = a->itemJoinLinkAdaptor, *pb = b->itemJoinLinkAdaptor, *pc = c->itemJoinLinkAdaptor;
    YXDGJoinLink link;
    link.addAdaptorPair(pa, pb);
    link.addAdaptorPair(pa, pc);
    link.addAdaptorPair(pb, pc);
    // An empty predicate throws before any pair is touched, so the link is unchanged after the
    // exception.
    EXPECT_THROW(link.removeAdaptorPairsIf({}), std::bad_function_call);
    EXPECT_EQ(link.getAdaptorPairs().size(), 3u) << "nothing changed";
    std::vector<YXDGJoinLink::AdaptorPair> asked;
    // The predicate gets (null, null) for the unset direct pair, so it must compare the pointers
    // without following them.
    link.removeAdaptorPairsIf([&](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
        asked.emplace_back(from, to);
        return from == pa || to == pa;
    });
    // The first two pairs match one after the other. Removing the first moves the second into its
    // place, and the walk must not step over it.
    const std::vector<YXDGJoinLink::AdaptorPair> expected{{pa, pb}, {pa, pc}, {pb, pc}, {nullptr, nullptr}};
    EXPECT_EQ(asked, expected) << "two neighbours removed in turn, then the unset direct pair";
    EXPECT_EQ(link.getAdaptorPairs(), (std::vector<YXDGJoinLink::AdaptorPair>{{pb, pc}}));
    // An adaptor is detached once no remaining pair names it: a was only in the two removed pairs,
    // while b and c are still in the third.
    EXPECT_TRUE(pa->getAttachedLinks().empty());
    EXPECT_EQ(pb->getAttachedLinks().count(&link), 1u) << "still joined by (b, c)";
    EXPECT_EQ(pc->getAttachedLinks().count(&link), 1u);
    // A new direct pair lets go of an old end that nothing joins now.
    link.setDirectAdaptorPair(pa, pb);
    // Only the first end changes. The old end a is in no other pair and is let go, while b is in
    // the new direct pair as well as in (b, c).
    link.setDirectAdaptorPair(pc, pb);
    EXPECT_TRUE(pa->getAttachedLinks().empty());
    link.detachFromAdaptors();
    EXPECT_TRUE(pb->getAttachedLinks().empty());
}

// A link joining one box to two others loses the pair of one of them when
// it goes; the box that stays is still attached, so that removing it later
// takes its pair off the link too. Run under AddressSanitizer, a link left
// with a pair of a deleted adaptor fails at its next layout.
TEST(FieldAdaptors, ABoxThatTwoPairsShareKeepsTheLinkWhenOneGoes) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"k"}, {10, 10});
    YXDGItem* b = scene.addTableBox("b", "", {"k"}, {10, 300});
    YXDGItem* c = scene.addTableBox("c", "", {"k"}, {400, 100});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->addAdaptorPair(a->itemJoinLinkAdaptor, c->itemJoinLinkAdaptor);
    link->addAdaptorPair(b->itemJoinLinkAdaptor, c->itemJoinLinkAdaptor);
    scene.layout();
    // Box a goes first and takes (a, c) along, but c must stay attached for (b, c). When c goes
    // next, that attachment is how its removal finds the link and takes off the second pair.
    for (YXDGItem* box : {a, c}) {
        scene.canvas.removeChild(box);
        delete box;
        // Pumping after each deletion gives a layout the chance to run while the link is still on
        // the canvas, where a stale pair would be followed.
        scene.driver.pump();
    }
    EXPECT_TRUE(link->getAdaptorPairs().empty());
    EXPECT_TRUE(b->itemJoinLinkAdaptor->getAttachedLinks().empty());
    b->setRect({20, 300, 168, 178});
    scene.driver.pump();
}

// The old end of a replaced direct pair must not go on listing the link:
// once the link is deleted, that box's next layout mark would reach it.
TEST(FieldAdaptors, ADeletedLinkIsListedByNoEndOfAnEarlierDirectPair) {
    Tests::CanvasScene scene;
    YXDGItem* a = scene.addTableBox("a", "", {"k"}, {10, 10});
    YXDGItem* b = scene.addTableBox("b", "", {"k"}, {300, 10});
    YXDGItem* c = scene.addTableBox("c", "", {"k"}, {10, 300});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    // Box b is an end of both direct pairs, so replacing the pair must detach a and leave b
    // attached.
    link->setDirectAdaptorPair(c->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    EXPECT_TRUE(a->itemJoinLinkAdaptor->getAttachedLinks().empty());
    scene.canvas.removeChild(link);
    delete link;
    a->setRect({20, 10, 168, 178});
    scene.driver.pump();
}

TEST(FieldAdaptors, RemovingABoxDetachesItsLinksWhichStayOnTheCanvas) {
    Tests::CanvasScene scene;
    YXDGItem* left = scene.addTableBox("l", "", {"k"}, {10, 10});
    YXDGItem* right = scene.addTableBox("r", "", {"k"}, {400, 10});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(left->itemJoinLinkAdaptor, right->itemJoinLinkAdaptor);
    // The two boxes are joined twice, by the direct pair and by an added one, so that removing a
    // box has to clear both kinds.
    link->addAdaptorPair(left->getFieldJoinLinkAdaptor("k"), right->getFieldJoinLinkAdaptor("k"));
    // The direct pair was set first, yet added pairs come before it in the list, so the field pair
    // decides the mode.
    EXPECT_TRUE(link->isShownInJoinLinkMode(2)) << "the first pair starts at a field adaptor";
    // Removal from the canvas alone detaches the links: the checks below run while the box still
    // exists.
    scene.canvas.removeChild(right);
    EXPECT_TRUE(link->getAdaptorPairs().empty());
    EXPECT_TRUE(left->itemJoinLinkAdaptor->getAttachedLinks().empty());
    EXPECT_TRUE(left->getFieldJoinLinkAdaptor("k")->getAttachedLinks().empty());
    EXPECT_TRUE(scene.canvas.hasChild(link));
    // The box no longer belongs to the canvas, so the test deletes it.
    delete right;
}

} // namespace
