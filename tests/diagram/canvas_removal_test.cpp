/*
 * Drives a canvas of three boxes and two links through deletion, by the Delete key, by a direct
 * call and by a host that removes children itself, also in the middle of a gesture. The scene's
 * handlers write short strings to a log, so a test compares one vector to check which handlers
 * ran, with what and in which order. The gesture tests hold a drag open, take a box off the canvas
 * and delete it, then look at the gesture's state. They end with a drop, since the gesture lives
 * on until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "diagram/canvas_scene_links.h"
#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/scroll_view.h"

namespace {

using namespace YX::DiagramDG;
using Objects = std::set<YXDGObject*>;

constexpr uint32_t Left = DGEventKeyLeftButton;

// Boxes a, b, c in a row; link ab from a to b, link bc from b to c.
struct RemovalScene : Tests::CanvasScene {
    // The boxes must stay declared before the links: members are initialised in this order, and
    // the links' initialisers read a, b and c.
    YXDGItem* a = addTableBox("orders", "o", {"id", "customer_id"}, {50, 50});
    YXDGItem* b = addTableBox("customer", "c", {"id", "name"}, {300, 50});
    YXDGItem* c = addTableBox("nation", "n", {"id", "name"}, {550, 50});
    Tests::FixedRouteLink* ab = Tests::addFixedLink(canvas, a, b, {259, 139});
    Tests::FixedRouteLink* bc = Tests::addFixedLink(canvas, b, c, {509, 139});
    std::vector<std::string> log;
    std::string name(const YXDGObject* o) const {
        return o == a ? "a" : o == b ? "b" : o == c ? "c" : o == ab ? "ab" : o == bc ? "bc" : "?";
    }
    // The handlers log what they are given, in a fixed order of names.
    void logHandlers() {
        context.itemsWillBeRemoved = [this](const std::vector<YXDGItem*>& items) {
            // The sorted set matters because the canvas's selection is a set of pointers, whose
            // order follows addresses and can change from run to run.
            std::set<std::string> names;
            for (YXDGItem* i : items) names.insert(name(i));
            log.push_back("boxes:" + join(names));
        };
        context.joinLinksWillBeRemoved = [this](const std::vector<YXDGJoinLink*>& links) {
            std::set<std::string> names;
            for (YXDGJoinLink* l : links) names.insert(name(l));
            log.push_back("links:" + join(names));
        };
        context.objectSelectionChanged = [this](YXDGObject* o, bool on) {
            log.push_back(std::string(on ? "+" : "-") + name(o));
        };
    }
    static std::string join(const std::set<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
        return out;
    }
    void select(std::initializer_list<DGObject*> objects) {
        canvas.clearSelection();
        for (DGObject* o : objects) canvas.selectObject(o, true);
    }
    // Forgets the objects that the canvas deleted, so that the scene's
    // names stay unambiguous.
    void forgetDeleted() {
        // hasChild decides, not whether the object was deleted: a link that the host took off and
        // still owns is set to null here too.
        for (YXDGItem** item : {&a, &b, &c})
            if (!canvas.hasChild(*item)) *item = nullptr;
        for (Tests::FixedRouteLink** link : {&ab, &bc})
            if (!canvas.hasChild(*link)) *link = nullptr;
    }
};

TEST(CanvasDeleting, TwoBoxesAndALinkGoTheHandlersHearingOfThemOnceEachBoxesFirst) {
    RemovalScene s;
    // The selection is made before the handlers are installed, so its own changes stay out of the
    // log.
    s.select({s.a, s.c, s.ab});
    s.logHandlers();
    YXDGItem* b = s.b;
    YXDGJoinLink* bc = s.bc;
    s.driver.keyDown(DGKeyCodeDelete);
    EXPECT_EQ(s.log, (std::vector<std::string>{"boxes:a,c", "links:ab"})) << "no selection handler for them";
    // Five children less a, c and ab leave b and bc: a link that loses an end is not deleted with
    // the box.
    EXPECT_EQ(s.canvas.getChildren(), (std::vector<DGObject*>{b, bc}));
    EXPECT_TRUE(s.canvas.getSelection().empty());
    EXPECT_TRUE(bc->getAdaptorPairs().empty()) << "bc lost the pair that ended at c";
    EXPECT_TRUE(b->itemJoinLinkAdaptor->getAttachedLinks().empty()) << "b lists neither link";
}

TEST(CanvasDeleting, OnlyTheHandlersOfWhatIsSelectedAreCalled) {
    struct Case {
        const char* what;
        std::vector<std::string> selected;
        std::vector<std::string> log;
        size_t childrenLeft;
    } cases[] = {
        {"boxes only", {"a", "b"}, {"boxes:a,b"}, 3},
        {"links only", {"bc"}, {"links:bc"}, 4},
        {"nothing", {}, {}, 5},
    };
    for (const auto& k : cases) {
        RemovalScene s;
        // A name other than "a" or "b" selects bc, so a new name in the table needs its own
        // branch. The casts give the conditional operator one common type.
        for (const std::string& n : k.selected)
            s.canvas.selectObject(n == "a" ? static_cast<DGObject*>(s.a) : n == "b" ? static_cast<DGObject*>(s.b)
                                                                                   : static_cast<DGObject*>(s.bc),
                                  true);
        s.logHandlers();
        s.canvas.deleteSelectedObjects();
        EXPECT_EQ(s.log, k.log) << k.what;
        EXPECT_EQ(s.canvas.getChildrenCount(), k.childrenLeft) << k.what;
    }
}

TEST(CanvasDeleting, NothingIsDeletedWhileAFieldIsDragged) {
    RemovalScene s;
    s.logHandlers();
    const DGPoint from = s.rowCentre(s.a, 1);
    s.driver.mouseDown(from.x, from.y);
    s.driver.drag(from.x, from.y);
    s.driver.drag(from.x + 30, from.y);
    ASSERT_TRUE(s.canvas.fieldDrag.active);
    // The press selected a, so Delete has something to remove; with an empty selection the checks
    // below would pass without testing the drag.
    ASSERT_EQ(s.canvas.selectedItems(), (std::vector<YXDGItem*>{s.a}));
    s.log.clear();
    s.driver.keyDown(DGKeyCodeDelete);
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.canvas.getChildrenCount(), 5u);
    s.driver.drop(from.x + 30, from.y);
}

// The host answers the handler at once: it deletes a box itself and takes a
// link off the canvas to keep. The canvas must delete neither again nor
// hand the link on.
TEST(CanvasDeleting, AHandlerThatRemovesChildrenLeavesTheRestToTheCanvas) {
    RemovalScene s;
    s.select({s.a, s.c, s.ab});
    s.logHandlers();
    YXDGItem* a = s.a;
    std::unique_ptr<YXDGJoinLink> kept;
    // Replaces only the boxes handler. The link handler still logs, so a call for ab would show up
    // as a "links:" entry.
    s.context.itemsWillBeRemoved = [&](const std::vector<YXDGItem*>& items) {
        s.log.push_back("boxes:" + std::to_string(items.size()));
        s.canvas.removeChild(a);
        delete a;
        s.canvas.removeChild(s.ab);
        kept.reset(s.ab);
    };
    s.driver.keyDown(DGKeyCodeDelete);
    EXPECT_EQ(s.log, (std::vector<std::string>{"boxes:2"})) << "no link left to tell of";
    // c is a dangling pointer until this call sets it to null.
    s.forgetDeleted();
    EXPECT_EQ(s.c, nullptr) << "the canvas deleted c";
    EXPECT_EQ(s.canvas.getChildren(), (std::vector<DGObject*>{s.b, s.bc}));
    EXPECT_EQ(kept->getParent(), nullptr) << "the host's link is still the host's";
}

// Whatever the canvas keeps of a gesture must let go of a box that leaves.
TEST(CanvasRemoval, ABoxDraggedWhileTheViewScrollsMayBeDeletedUnderTheDrag) {
    RemovalScene s;
    const DGPoint from = Tests::CanvasScene::canvasPoint(s.a, {80, 20});
    s.driver.mouseDown(from.x, from.y);
    s.driver.drag(from.x, from.y);
    s.driver.drag(1000, from.y);
    ASSERT_EQ(s.canvas.getDraggedItem(), s.a);
    ASSERT_TRUE(s.canvas.isAutoScrolling());
    s.canvas.removeChild(s.a);
    delete s.a;
    EXPECT_EQ(s.canvas.getDraggedItem(), nullptr);
    // 33 ms of scrolling move the origin by 33, with no box left to carry along.
    s.driver.advanceMs(33);
    EXPECT_EQ(s.driver.origin(), (DGPoint{33, 0})) << "the view goes on scrolling until the drop";
    s.driver.drop(1000, from.y);
    EXPECT_FALSE(s.canvas.isAutoScrolling());
}

// A field held from a's "customer_id" row over b's "id" row; drops logged.
struct FieldDragScene : RemovalScene {
    std::vector<std::string> drops;
    FieldDragScene() {
        context.fieldDroppedOnField = [this](YXDGItem*, const std::string& f, YXDGItem*, const std::string& g) {
            drops.push_back(f + "=" + g);
        };
    }
    // Returns where the pointer is held.
    DGPoint holdDrag() {
        // Row 2 of a and row 1 of b: a drop that went through would log "customer_id=id". The
        // caller has to drop at the returned point to end the drag.
        const DGPoint from = rowCentre(a, 2), to = rowCentre(b, 1);
        driver.mouseDown(from.x, from.y);
        driver.drag(from.x, from.y);
        driver.drag(to.x, to.y);
        return to;
    }
};

TEST(CanvasRemoval, TheBoxesOfAFieldDragMayGoDuringTheDrag) {
    FieldDragScene s;
    const DGPoint to = s.holdDrag();
    ASSERT_EQ(s.canvas.fieldDrag.targetItem, s.b);
    s.canvas.removeChild(s.a);
    delete s.a;
    s.canvas.removeChild(s.b);
    delete s.b;
    EXPECT_EQ(s.canvas.fieldDrag.sourceItem, nullptr);
    EXPECT_EQ(s.canvas.fieldDrag.targetItem, nullptr);
    EXPECT_EQ(s.canvas.fieldDrag.targetField, "");
    EXPECT_TRUE(s.canvas.fieldDrag.active) << "the drag runs until the drop";
    s.driver.drop(to.x, to.y);
    EXPECT_FALSE(s.canvas.fieldDrag.active) << "the drop ends it, with its row gone";
    EXPECT_TRUE(s.drops.empty());
    // Of the five children a and b are gone; deleting c leaves the two links.
    s.canvas.selectObject(s.c, false);
    s.driver.keyDown(DGKeyCodeDelete);
    EXPECT_EQ(s.canvas.getChildrenCount(), 2u) << "deleting works again";
}

TEST(CanvasRemoval, AFieldDragWhoseRowGoesEndsAtTheDrop) {
    FieldDragScene s;
    const DGPoint to = s.holdDrag();
    ASSERT_TRUE(s.canvas.fieldDrag.active);
    // The host rebuilds the dragged box's rows: the row dragged from goes.
    s.a->body->setFieldNames({"id"});
    // Both boxes are still on the canvas and the pointer is over b's row, so only the missing
    // source row can stop the join.
    s.driver.drop(to.x, to.y);
    EXPECT_FALSE(s.canvas.fieldDrag.active);
    EXPECT_FALSE(s.a->body->fieldScrollView->scrollLockedVertically) << "the box's rows scroll again";
    EXPECT_TRUE(s.drops.empty()) << "the field dragged is no longer there";
    s.canvas.selectObject(s.c, false);
    s.driver.keyDown(DGKeyCodeLeft);
    // c started at x = 550, so the key moved it by 3.
    EXPECT_EQ(s.c->getRect().x, 547) << "moving works again";
}

TEST(CanvasRemoval, ABoxThatLeavesDuringARubberBandLeavesItsBaseToo) {
    RemovalScene s;
    s.canvas.selectObject(s.c, false);
    s.driver.mouseDown(20, 300, Left | DGEventKeyShift);
    s.driver.drag(20, 300, Left | DGEventKeyShift);
    s.driver.drag(30, 310, Left | DGEventKeyShift);
    ASSERT_EQ(s.canvas.getRubberBand().base, (Objects{s.c}));
    s.canvas.removeChild(s.c);
    delete s.c;
    // Each drag event builds the selection anew from the base, so a pointer left in it would put
    // the deleted box back into the selection.
    EXPECT_TRUE(s.canvas.getRubberBand().base.empty());
    // The band now spans (20, 300) to (200, 100) and meets a, whose box begins at (50, 50); b
    // begins at x = 300.
    s.driver.drag(200, 100, Left | DGEventKeyShift);
    EXPECT_EQ(s.canvas.getSelection(), (Objects{s.a}));
    s.driver.drop(200, 100, Left | DGEventKeyShift);
}

} // namespace
