/*
 * Checks that the drawer keeps the join links on the canvas in step with the joins of a query
 * model: a main link for the join itself and a field link for a comparison whose two rows are
 * shown. A test builds a join in the model, hands it to the drawer, then edits the model and
 * updates. Outcomes are read from the drawer's joinLinksByComponent map, the canvas's own list of
 * links, and the numbers takeMembers gives for what the host was asked. Taking those numbers also
 * empties them, so a bare takeMembers() starts a new measurement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/support/drawer_scene.h"

namespace {

using namespace YX::DiagramDG;
using namespace YX::DiagramDG::Tests;
using Pair = YXDGJoinLink::AdaptorPair;
using Pairs = std::vector<Pair>;

// Two shown tables, orders o (id, customer_id) on the left of a join and
// customer c (id, name) on its right.
struct JoinScene : DrawerScene {
    // Both sources are made by member initializers, which run before the constructor body, so they
    // exist when the body adds their boxes.
    TableSource* a = model.table("orders", "o");
    TableSource* b = model.table("customer", "c");

    // With withRows false the boxes are shown without any field rows, which leaves box ends to
    // link to but no row ends. Clearing calls comes last, so that what building the scene recorded
    // does not count in a test.
    explicit JoinScene(bool withRows = true) {
        setup();
        drawer.addComponentInDiagram(a, Automatic, Automatic);
        drawer.addComponentInDiagram(b, Automatic, Automatic);
        if (withRows) {
            listFields(a, {"id", "customer_id"});
            listFields(b, {"id", "name"});
        }
        layout();
        calls.clear();
    }
    JoinNode* join(int32_t type) { return model.join(type, {a}, {b}); }
    // Tests edit a join by plain assignment to its fields, which tells the drawer nothing. The
    // diagram follows only after this call.
    void update(JoinNode* j) {
        drawer.updateComponentInDiagram(j);
        layout();
    }
    // The end a main link uses: the adaptor of the box as a whole. Field links end at the adaptor
    // of a single row instead, which rowEnd looks up by field name.
    YXDGJoinLinkAdaptor* boxEnd(const TableSource* s) const { return box(s)->itemJoinLinkAdaptor; }
    YXDGJoinLinkAdaptor* rowEnd(const TableSource* s, const std::string& field) const {
        return box(s)->getFieldJoinLinkAdaptor(field);
    }
    // Lets every creation highlight end.
    void settle() { driver.advanceMs(3000); }
    // Counts what the canvas holds, apart from the drawer's map, so a link dropped from only one
    // of the two shows as a mismatch.
    size_t linksOnCanvas() const { return canvas()->joinLinks().size(); }
};

TEST(JoinLinkSync, ACommaJoinHasNoLinksAndAsksNothing) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeComma);
    // The join carries a full comparison with both rows on show, so only its comma type can be the
    // reason that no link appears.
    s.model.compare(j, s.a, "customer_id", s.b, "id");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    EXPECT_TRUE(s.takeMembers().empty());
    EXPECT_EQ(s.linksOnCanvas(), 0u);

    j->joinType = YX::JoinTypeInner;
    s.update(j);
    // One main link and one field link for customer_id = id. The questions this update asked are
    // then discarded, so the next check covers only the way back to a comma join.
    EXPECT_EQ(s.linksOnCanvas(), 2u);
    s.takeMembers();
    j->joinType = YX::JoinTypeComma;
    s.update(j);
    EXPECT_TRUE(s.takeMembers().empty());
    EXPECT_EQ(s.linksOnCanvas(), 0u) << "turning into a comma join takes every link of the join away";
    EXPECT_TRUE(s.drawer.joinLinksByComponent.empty());
    EXPECT_EQ(s.drawer.getComponentsInDiagram().size(), 2u) << "the two boxes";
}

TEST(JoinLinkSync, AnInnerJoinOnTwoFieldsGetsAMainLinkAndAFieldLinkPerComparison) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeInner);
    auto* c1 = s.model.compare(j, s.a, "customer_id", s.b, "id");
    // Names the right side's field first. The pair expected for c2 below still starts at the left
    // box, so the direction must come from the join's sides and not from the operand order.
    auto* c2 = s.model.compare(j, s.b, "name", s.a, "id"); // written the other way
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    s.layout();
    EXPECT_EQ(s.takeMembers(), (Members{13, 17, 17, 3}))
        << "the fields' sources once, the sides per comparison in chain order, then the join's two sources";

    YXDGJoinLink* main = s.link(j);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->joinType, YX::JoinTypeInner);
    const Pair boxes{s.boxEnd(s.a), s.boxEnd(s.b)};
    // The added pairs hold one entry per comparison, equal ones included. Two comparisons give two
    // box pairs here, and getAdaptorPairs then yields three because the join's direct pair follows
    // them.
    EXPECT_EQ(main->addedAdaptorPairs(), (Pairs{boxes, boxes})) << "one box pair per comparison";
    EXPECT_EQ(main->getAdaptorPairs(), (Pairs{boxes, boxes, boxes})) << "and the direct pair last";
    YXDGJoinLink* f1 = s.link(j, c1);
    YXDGJoinLink* f2 = s.link(j, c2);
    ASSERT_TRUE(f1 && f2);
    EXPECT_EQ(f1->getAdaptorPairs(), (Pairs{{s.rowEnd(s.a, "customer_id"), s.rowEnd(s.b, "id")}}));
    EXPECT_EQ(f2->getAdaptorPairs(), (Pairs{{s.rowEnd(s.a, "id"), s.rowEnd(s.b, "name")}}))
        << "from the left side's row to the right side's, whichever way the comparison is written";
    EXPECT_EQ(f1->joinType, 0) << "field links carry no join kind";
    EXPECT_EQ(s.linksOnCanvas(), 3u);
    EXPECT_TRUE(s.animating(main) && s.animating(f1) && s.animating(f2)) << "new links show their highlight";

    std::vector<YX::Component::AbstractQueryComponent*> shown = s.drawer.getComponentsInDiagram();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), j), 1) << "a join is listed once for its three links";

    // The same update again: the same links, nothing animates.
    s.settle();
    s.update(j);
    // An unchanged join is read in full again, with the same four questions as at first. Equal
    // pointers below show that the links were kept, not rebuilt. The highlights of creation had to
    // run out before this update, or they would be taken for new ones.
    EXPECT_EQ(s.takeMembers(), (Members{13, 17, 17, 3}));
    EXPECT_EQ(s.link(j), main);
    EXPECT_EQ(s.link(j, c1), f1);
    EXPECT_EQ(s.link(j, c2), f2);
    EXPECT_FALSE(s.animating(main) || s.animating(f1) || s.animating(f2));

    // The right-hand field of c1 changes: its link moves its end and
    // animates; the main link's pairs are the same and it does not.
    static_cast<YX::Component::SQL::SQLFieldColumnComponent*>(
        static_cast<YX::Component::SQL::SQLConditionValueComponent*>(c1->right)->values.front())
        ->fieldName = "name";
    s.update(j);
    EXPECT_EQ(s.link(j, c1), f1);
    EXPECT_EQ(f1->getAdaptorPairs(), (Pairs{{s.rowEnd(s.a, "customer_id"), s.rowEnd(s.b, "name")}}));
    EXPECT_TRUE(s.animating(f1));
    EXPECT_FALSE(s.animating(main) || s.animating(f2));
}

TEST(JoinLinkSync, ACrossJoinWithOnGetsItsMainLinkButNoFieldLink) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeCross);
    s.model.compare(j, s.a, "customer_id", s.b, "id");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    const Pair boxes{s.boxEnd(s.a), s.boxEnd(s.b)};
    ASSERT_NE(s.link(j), nullptr);
    // One comparison gives one box pair, and the direct pair makes two. The condition therefore
    // still counts for the main link of a cross join, although it gets no field link of its own.
    EXPECT_EQ(s.link(j)->getAdaptorPairs(), (Pairs{boxes, boxes}));
    EXPECT_EQ(s.drawer.joinLinksByComponent.size(), 1u);
    EXPECT_EQ(s.linksOnCanvas(), 1u);
}

TEST(JoinLinkSync, ARemovedConditionTakesItsFieldLinkAlong) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeLeft);
    auto* c1 = s.model.compare(j, s.a, "customer_id", s.b, "id");
    auto* c2 = s.model.compare(j, s.a, "id", s.b, "name");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    YXDGJoinLink* f1 = s.link(j, c1);
    // Ends the highlights from creation, so that any animation seen after the update was started
    // by the removal.
    s.settle();
    s.model.removeCondition(j, c2);
    s.update(j);
    EXPECT_EQ(s.link(j, c1), f1);
    EXPECT_EQ(s.drawer.joinLinksByComponent.size(), 2u) << "the main link and c1's";
    EXPECT_EQ(s.linksOnCanvas(), 2u);
    const Pair boxes{s.boxEnd(s.a), s.boxEnd(s.b)};
    // The main link went from three pairs to two. That change is what animates it, while f1 keeps
    // both its ends and stays still.
    EXPECT_EQ(s.link(j)->getAdaptorPairs(), (Pairs{boxes, boxes}));
    EXPECT_TRUE(s.animating(s.link(j))) << "the main link lost a pair";
    EXPECT_FALSE(s.animating(f1));
}

TEST(JoinLinkSync, ComparisonsInBracketsCountAndOthersAddNothing) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeInner);
    auto* inner = s.model.compare(j, s.a, "customer_id", s.b, "id");
    // Wrap the comparison in two brackets, then add one of a box with itself.
    j->condition = nullptr;
    auto* deep = new YX::Component::SQL::SQLBracketedConditionComponent;
    deep->inner = inner;
    auto* outer = new YX::Component::SQL::SQLBracketedConditionComponent;
    outer->inner = deep;
    // The condition is now outer, then deep, then inner. The field link expected for inner shows
    // that the search goes down through both brackets.
    j->condition = outer;
    // Both operands belong to orders. The comparison adds no link and no second 17 to the
    // questions: {13, 17, 3} here, against {13, 17, 17, 3} for two comparisons between different
    // sources.
    s.model.compare(j, s.a, "id", s.a, "customer_id");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    EXPECT_EQ(s.takeMembers(), (Members{13, 17, 3})) << "the sides asked only for two different sources";
    ASSERT_NE(s.link(j, inner), nullptr);
    EXPECT_EQ(s.drawer.joinLinksByComponent.size(), 2u);
}

TEST(JoinLinkSync, AnOperandWithoutValuesIsReadAsItIs) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeInner);
    auto* c = s.model.compare(j, s.a, "customer_id", s.b, "id");
    auto* left = static_cast<YX::Component::SQL::SQLConditionValueComponent*>(c->left);
    // The list holds plain pointers, so its values are deleted by hand first. Clearing alone would
    // leak them, and deleting without clearing would leave dangling pointers for the drawer to
    // read.
    for (YX::Component::AbstractQueryComponent* value : left->values) delete value;
    left->values.clear();
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    EXPECT_TRUE(left->values.empty()) << "the drawer changes nothing of the model";
    EXPECT_EQ(s.link(j, c), nullptr) << "no field: no field link";
    ASSERT_NE(s.link(j), nullptr);
}

TEST(JoinLinkSync, AJoinWhoseSidesTheHostDoesNotKnowKeepsAMainLinkWithoutPairs) {
    JoinScene s;
    // Both sides are empty although the comparison names two boxes that are shown. Without sides
    // there is neither a box pair nor a field link, so the one link counted is the main link.
    auto* j = s.model.join(YX::JoinTypeInner, {}, {});
    s.model.compare(j, s.a, "customer_id", s.b, "id");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    ASSERT_NE(s.link(j), nullptr);
    EXPECT_TRUE(s.link(j)->getAdaptorPairs().empty());
    EXPECT_EQ(s.linksOnCanvas(), 1u);
    s.layout();
    // No expectation follows: the test passes this step if a link without any end can be laid out
    // and painted.
    s.driver.paintAll();
}

TEST(JoinLinkSync, AJoinBeforeItsRowsGetsItsFieldLinkWhenTheRowsArrive) {
    JoinScene s(false);
    auto* j = s.join(YX::JoinTypeInner);
    auto* c = s.model.compare(j, s.a, "customer_id", s.b, "id");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    const Pair boxes{s.boxEnd(s.a), s.boxEnd(s.b)};
    ASSERT_NE(s.link(j), nullptr);
    EXPECT_EQ(s.link(j)->getAdaptorPairs(), (Pairs{boxes, boxes})) << "the box pair and the direct pair stay";
    EXPECT_EQ(s.link(j, c), nullptr) << "no rows yet: no field link";

    // With rows in orders only, customer_id has an end but the customer's id has none. A field
    // link needs both.
    s.listFields(s.a, {"id", "customer_id"});
    EXPECT_EQ(s.link(j, c), nullptr) << "one end's row is still missing";
    s.takeMembers();
    // The test makes no update call here. Listing the fields alone must make the drawer look at
    // the join again and create the link.
    s.listFields(s.b, {"id", "name"});
    EXPECT_EQ(s.takeMembers(), (Members{13, 17, 3})) << "the new rows bring the join up to date";
    YXDGJoinLink* f = s.link(j, c);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getAdaptorPairs(), (Pairs{{s.rowEnd(s.a, "customer_id"), s.rowEnd(s.b, "id")}}));
    EXPECT_TRUE(s.animating(f));

    // Rows that lose the field take the field link away at the update.
    s.listFields(s.b, {"name"});
    // The customer box now lists only name, so the id end of c is gone. The main link remains
    // because it ends at the boxes.
    EXPECT_EQ(s.link(j, c), nullptr);
    EXPECT_EQ(s.linksOnCanvas(), 1u);
}

TEST(JoinLinkSync, TheLinksOfADeletedJoinNodeGoBeforeAnythingReadsIt) {
    JoinScene s;
    auto* j = s.join(YX::JoinTypeInner);
    s.model.compare(j, s.a, "customer_id", s.b, "id");
    s.drawer.addComponentInDiagram(j, Automatic, Automatic);
    ASSERT_EQ(s.linksOnCanvas(), 2u);
    // From here on j points to a deleted object and must not be read, neither by the test nor
    // through the keys the drawer still holds.
    s.model.deleteJoin(j);
    s.takeMembers();

    // A catalog update of a box the dead join's links end at.
    s.listFields(s.b, {"id", "name", "city"});
    EXPECT_TRUE(s.takeMembers().empty()) << "nothing asks the host about the deleted join";
    EXPECT_EQ(s.linksOnCanvas(), 0u);
    EXPECT_TRUE(s.drawer.joinLinksByComponent.empty());
    const std::vector<YX::Component::AbstractQueryComponent*> shown = s.drawer.getComponentsInDiagram();
    EXPECT_EQ(shown.size(), 2u) << "only the boxes' sources";

    // A new join (the store may give it the old one's address) gets links
    // of its own.
    auto* k = s.join(YX::JoinTypeInner);
    s.model.compare(k, s.a, "id", s.b, "id");
    s.drawer.addComponentInDiagram(k, Automatic, Automatic);
    EXPECT_EQ(s.linksOnCanvas(), 2u);
    // The running highlight shows that this is a new link and not the dead join's link found again
    // under a reused address.
    EXPECT_TRUE(s.animating(s.link(k)));
}

TEST(JoinLinkSync, TheLinksOfADeletedJoinAreDroppedWhenTheHostListsOrRemoves) {
    for (bool byRemoval : {false, true}) {
        JoinScene s;
        auto* j = s.join(YX::JoinTypeInner);
        s.model.compare(j, s.a, "customer_id", s.b, "id");
        s.drawer.addComponentInDiagram(j, Automatic, Automatic);
        s.model.deleteJoin(j);
        // Two different calls have to notice the dead join: removing a box its links end at, or
        // merely listing the components. The listing gives 2, the two boxes' sources without the
        // join.
        if (byRemoval)
            s.drawer.removeItemComponentInDiagram(s.a);
        else
            EXPECT_EQ(s.drawer.getComponentsInDiagram().size(), 2u);
        EXPECT_EQ(s.linksOnCanvas(), 0u) << byRemoval;
        s.layout();
        s.driver.paintAll();
    }
}

TEST(JoinLinkSync, AStaleFieldLinkIsErasedUnderItsOwnJoinWhenTwoJoinsShareTheCondition) {
    JoinScene s;
    auto* j1 = s.join(YX::JoinTypeInner);
    auto* j2 = s.join(YX::JoinTypeInner);
    // The join that keeps the condition sorts first in the map, the one
    // that loses it after: the entry of the keeper is the first one whose
    // condition is the shared one.
    JoinNode* keeper = std::min(j1, j2);
    // Which of the two joins has the lower address depends on the allocator, so the roles are
    // given by comparing pointers, not by order of creation.
    JoinNode* loser = std::max(j1, j2);
    auto* c = s.model.compare(loser, s.a, "customer_id", s.b, "id");
    s.drawer.addComponentInDiagram(loser, Automatic, Automatic);
    YXDGJoinLink* losersLink = s.link(loser, c);
    ASSERT_NE(losersLink, nullptr);

    // The condition moves from one join to the other.
    loser->condition = nullptr;
    keeper->condition = c;
    s.drawer.addComponentInDiagram(keeper, Automatic, Automatic);
    YXDGJoinLink* keepersLink = s.link(keeper, c);
    ASSERT_NE(keepersLink, nullptr);
    // Until this update both joins have an entry for c. A search by condition alone would meet the
    // keeper's entry first and erase the wrong one, so the join must be part of the match.
    s.update(loser);

    EXPECT_EQ(s.link(loser, c), nullptr) << "the loser's entry is gone";
    EXPECT_EQ(s.link(keeper, c), keepersLink) << "the keeper's entry stays";
    const std::vector<YXDGJoinLink*> onCanvas = s.canvas()->joinLinks();
    EXPECT_NE(std::find(onCanvas.begin(), onCanvas.end(), keepersLink), onCanvas.end());
    // Erasing the wrong entry would leave a map entry whose link is no longer on the canvas, which
    // this loop would find.
    for (const auto& [key, link] : s.drawer.joinLinksByComponent)
        EXPECT_NE(std::find(onCanvas.begin(), onCanvas.end(), link), onCanvas.end()) << "every link in the map is shown";
    EXPECT_EQ(onCanvas.size(), 3u) << "two main links and the keeper's field link";
    s.update(keeper);
    EXPECT_EQ(s.link(keeper, c), keepersLink);
}

} // namespace
