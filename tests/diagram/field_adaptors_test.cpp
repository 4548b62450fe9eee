#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<std::string> keysOf(const YXDGBaseItemBody* body) {
    std::vector<std::string> out;
    for (const auto& [name, adaptor] : body->fieldJoinLinkAdaptors()) out.push_back(name);
    return out;
}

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
    EXPECT_EQ(c->fieldCell, item->body->fieldListView->getCells()[3]);
    EXPECT_EQ(c->getParent(), item);
    item->body->setFieldNames({"x", "y", "z"});
    EXPECT_EQ(keysOf(item->body), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(fieldAdaptorChildren(item), 3u) << "the two left over left the box (and were deleted)";
    EXPECT_THROW(item->getFieldJoinLinkAdaptor("a"), std::out_of_range);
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
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("b")->getRightAnchorPoint(), (DGPoint{156, 3}));
}

TEST(FieldAdaptors, ARowScrolledOutOfViewLeavesItsStripAtTheEdgeOfTheList) {
    Tests::CanvasScene scene;
    std::vector<std::string> fields;
    for (int i = 0; i < 20; ++i) fields.push_back("f" + std::to_string(i));
    YXDGItem* item = scene.addTableBox("t", "", fields, {10, 10});
    YXDGScrollView* view = item->body->fieldScrollView;
    const int32_t listTop = 4 + 36, listBottom = listTop + 131;
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f19")->getRect().y, listBottom - 3) << "below the view: its bottom";
    view->setContentOffset({0, 100});
    scene.layout();
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f0")->getRect().y, listTop - 3) << "above the view: its top";
    EXPECT_EQ(item->getFieldJoinLinkAdaptor("f6")->getRect().y, listTop + 140 - 100 + 10 - 3) << "in view";
}

TEST(FieldAdaptors, AdaptorsShowInTheirLinkModeOnly) {
    Tests::CanvasScene scene;
    YXDGItem* item = scene.addTableBox("t", "", {"a"}, {10, 10});
    EXPECT_TRUE(item->itemJoinLinkAdaptor->getVisible());
    EXPECT_FALSE(item->getFieldJoinLinkAdaptor("a")->getVisible());
    scene.canvas.joinLinkMode = 2;
    EXPECT_FALSE(item->itemJoinLinkAdaptor->getVisible());
    EXPECT_TRUE(item->getFieldJoinLinkAdaptor("a")->getVisible());
}

TEST(FieldAdaptors, AFieldListedTwiceHasOneAdaptorAndTheOtherLeavesTheBox) {
    Tests::CanvasScene scene;
    YXDGItem* other = scene.addTableBox("o", "", {"k"}, {400, 10});
    YXDGItem* item = scene.addTableBox("t", "", {"a", "b"}, {10, 10});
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
    scene.canvas.removeChild(link);
    delete link;
}

TEST(FieldAdaptors, AnAdaptorLeftOverIsDetachedFromItsLinks) {
    Tests::CanvasScene scene;
    YXDGItem* other = scene.addTableBox("o", "", {"k"}, {400, 10});
    YXDGItem* item = scene.addTableBox("t", "", {"a", "b"}, {10, 10});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(other->getFieldJoinLinkAdaptor("k"), item->getFieldJoinLinkAdaptor("b"));
    link->addAdaptorPair(other->itemJoinLinkAdaptor, item->itemJoinLinkAdaptor);
    item->body->setFieldNames({"a"});
    scene.layout();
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
    YXDGJoinLink link;
    link.setDirectAdaptorPair(item->itemJoinLinkAdaptor, nullptr);
    EXPECT_TRUE(link.getAdaptorPairs().empty());
    EXPECT_TRUE(link.isShownInJoinLinkMode(2)) << "a link without pairs shows in every mode";
    ASSERT_EQ(item->itemJoinLinkAdaptor->getAttachedLinks().count(&link), 1u);
    link.detachFromAdaptors();
    EXPECT_TRUE(item->itemJoinLinkAdaptor->getAttachedLinks().empty());
}

TEST(FieldAdaptors, RemovingABoxDetachesItsLinksWhichStayOnTheCanvas) {
    Tests::CanvasScene scene;
    YXDGItem* left = scene.addTableBox("l", "", {"k"}, {10, 10});
    YXDGItem* right = scene.addTableBox("r", "", {"k"}, {400, 10});
    auto* link = new YXDGJoinLink;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(left->itemJoinLinkAdaptor, right->itemJoinLinkAdaptor);
    link->addAdaptorPair(left->getFieldJoinLinkAdaptor("k"), right->getFieldJoinLinkAdaptor("k"));
    EXPECT_TRUE(link->isShownInJoinLinkMode(2)) << "the first pair starts at a field adaptor";
    scene.canvas.removeChild(right);
    EXPECT_TRUE(link->getAdaptorPairs().empty());
    EXPECT_TRUE(left->itemJoinLinkAdaptor->getAttachedLinks().empty());
    EXPECT_TRUE(left->getFieldJoinLinkAdaptor("k")->getAttachedLinks().empty());
    EXPECT_TRUE(scene.canvas.hasChild(link));
    delete right;
}

} // namespace
