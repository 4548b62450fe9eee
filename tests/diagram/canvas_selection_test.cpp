/*
 * Drives clicks, link presses, rubber bands and field drops on a canvas and checks what ends up
 * selected, what the host is told and what a right click hands over. The scene lists each call of
 * the selection handler in changes; tests clear that list before a step whose calls they count.
 * Boxes are pressed through the driver, while links are pressed by calling the canvas's handler
 * with a made-up event. The band tests follow one rule: the selection at the start of the drag is
 * the base, and each drag event combines it afresh with what the band meets.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "diagram/canvas/right_click_info.h"
#include "diagram/canvas_scene_links.h"
#include "diagram/support/canvas_scene.h"

namespace {

using namespace YX::DiagramDG;
using Change = std::pair<YXDGObject*, bool>;
using Objects = std::set<YXDGObject*>;

constexpr uint32_t Left = DGEventKeyLeftButton;
constexpr uint32_t Right = DGEventKeyRightButton;

// Three boxes: a and b side by side, c below a. Bodies (canvas): a (109, 104,
// 150, 170), b (409, 104, ...), c (109, 354, ...).
struct SelectionScene : Tests::CanvasScene {
    // getRect gives the whole box, 168 by 178 from the corner given here; the body starts 9
    // further right and 4 lower.
    YXDGItem* a = addTableBox("orders", "o", {"id", "total"}, {100, 100});
    YXDGItem* b = addTableBox("customer", "c", {"id", "name"}, {400, 100});
    YXDGItem* c = addTableBox("lineitem", "l", {"id", "qty"}, {100, 350});
    std::vector<Change> changes;
    SelectionScene() {
        // Installed after the members are initialised, so adding the boxes cannot leave entries.
        // The handler holds this, so the scene must not be copied or moved.
        context.objectSelectionChanged = [this](YXDGObject* o, bool selected) { changes.emplace_back(o, selected); };
    }
    // A drag from this point moves the box, while one from a row's centre drags a field.
    static DGPoint header(const YXDGItem* item) { return canvasPoint(item, {80, 20}); }
    void click(const YXDGItem* item, uint32_t keys = Left) {
        const DGPoint p = header(item);
        driver.click(p.x, p.y, keys);
    }
    Objects selection() const { return canvas.getSelection(); }
    // Only builds the event. A test passes it to handleJoinLinkPressed itself, so no release
    // follows the press.
    DGEvent pressAt(DGPoint p, uint32_t keys) const {
        return DGEvent(DGEventResponderType::MouseDown, driver.control(), keys, {p.x, p.y}, p);
    }
};

TEST(CanvasSelection, AClickOnASelectedBoxKeepsTheSelectionSoThatTheGroupCanBeDragged) {
    SelectionScene s;
    s.click(s.a);
    EXPECT_EQ(s.selection(), (Objects{s.a}));
    s.click(s.b, Left | DGEventKeyControl);
    ASSERT_EQ(s.selection(), (Objects{s.a, s.b}));
    s.changes.clear();
    s.click(s.a);
    EXPECT_EQ(s.selection(), (Objects{s.a, s.b})) << "neither the press nor the release replaces the selection";
    EXPECT_TRUE(s.changes.empty()) << "and no handler fires";
    const DGPoint from = SelectionScene::header(s.a);
    // The drag starts on a alone but shifts both boxes by (30, 20): a from (100, 100) to (130,
    // 120), b from (400, 100) to (430, 120).
    s.dragPath(from, {from.x + 30, from.y + 20});
    EXPECT_EQ(s.a->getRect(), (DGRect{130, 120, 168, 178}));
    EXPECT_EQ(s.b->getRect(), (DGRect{430, 120, 168, 178})) << "the group moved together";
    s.click(s.c);
    EXPECT_EQ(s.selection(), (Objects{s.c})) << "a click on another box replaces the selection";
}

TEST(CanvasSelection, ModifiedPressesOnABox) {
    SelectionScene s;
    s.click(s.a);
    s.click(s.b, Left | DGEventKeyShift);
    EXPECT_EQ(s.selection(), (Objects{s.a, s.b})) << "Shift adds";
    s.click(s.a, Left | DGEventKeyControl);
    EXPECT_EQ(s.selection(), (Objects{s.b})) << "Control with the left button takes a selected box out";
    s.click(s.b, Right | DGEventKeyControl);
    EXPECT_EQ(s.selection(), (Objects{s.b})) << "with the right button it stays";
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    // The cast is unchecked and relies on the canvas having put a YXDGRightClickInfo into the
    // payload.
    const auto* info = static_cast<const YXDGRightClickInfo*>(s.driver.rightClickRequests()[0].param.payload.get());
    EXPECT_EQ(info->target, s.b);
    EXPECT_EQ(info->selection, (std::vector<DGObject*>{s.b}));
}

TEST(CanvasSelection, PressesOnTheEmptyCanvas) {
    SelectionScene s;
    s.click(s.a);
    s.driver.click(700, 500, Left | DGEventKeyShift);
    EXPECT_EQ(s.selection(), (Objects{s.a})) << "only the left button alone clears";
    s.driver.click(700, 500, Right);
    EXPECT_EQ(s.selection(), (Objects{s.a})) << "the right button keeps the selection";
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    const DGRightClickRequest& request = s.driver.rightClickRequests()[0];
    const auto* info = static_cast<const YXDGRightClickInfo*>(request.param.payload.get());
    EXPECT_EQ(info->target, nullptr);
    EXPECT_TRUE(info->selection.empty()) << "the canvas's record lists no selection";
    EXPECT_TRUE(info->userInfo.empty());
    EXPECT_EQ(request.point, (DGPoint{700, 500}));
    s.driver.click(700, 500);
    EXPECT_TRUE(s.selection().empty());
    EXPECT_EQ(s.changes.back(), (Change{s.a, false}));
}

TEST(CanvasSelection, TheCanvasOwnsTheLatestRightClickRecord) {
    SelectionScene s;
    EXPECT_EQ(s.canvas.getRightClickInfo(), nullptr);
    // The host reads the record while it answers the request.
    std::vector<const DGObject*> targets;
    std::vector<std::string> fields;
    s.driver.control()->setRightClickMenuHandler([&](const DGRightClickRequest& request) {
        const auto* info = static_cast<const YXDGRightClickInfo*>(request.param.payload.get());
        EXPECT_EQ(info, s.canvas.getRightClickInfo());
        targets.push_back(info->target);
        // "-" stands for a record without a field name, which is what a press on a header or on
        // the empty canvas gives; row 1 of b gives "id".
        auto it = info->userInfo.find("FieldName");
        fields.push_back(it == info->userInfo.end() ? "-" : it->second.toString());
    });
    s.click(s.a, Right);
    const DGPoint row = s.rowCentre(s.b, 1);
    s.driver.click(row.x, row.y, Right);
    s.driver.click(700, 500, Right);
    EXPECT_EQ(targets, (std::vector<const DGObject*>{s.a, s.b, nullptr}));
    EXPECT_EQ(fields, (std::vector<std::string>{"-", "id", "-"}));
    ASSERT_EQ(s.driver.rightClickRequests().size(), 3u);
    EXPECT_EQ(s.canvas.getRightClickInfo(), s.driver.rightClickRequests()[2].param.payload.get())
        << "the latest record is kept (the ones before are freed: a leak check sees any left)";
}

TEST(CanvasSelection, APressOnALinkReplacesTheSelection) {
    SelectionScene s;
    auto* link = Tests::addFixedLink(s.canvas, s.a, s.b, {330, 190});
    s.click(s.a);
    s.canvas.handleJoinLinkPressed(link, s.pressAt({330, 190}, Left));
    EXPECT_EQ(s.selection(), (Objects{link}));
    s.canvas.handleJoinLinkPressed(link, s.pressAt({330, 190}, Left));
    EXPECT_EQ(s.selection(), (Objects{link})) << "also when it is selected";
    s.click(s.c, Left | DGEventKeyShift);
    s.canvas.handleJoinLinkPressed(link, s.pressAt({330, 190}, Left | DGEventKeyControl));
    EXPECT_EQ(s.selection(), (Objects{s.c})) << "Control takes a selected link out";
    s.canvas.handleJoinLinkPressed(link, s.pressAt({330, 190}, Left | DGEventKeyShift));
    EXPECT_EQ(s.selection(), (Objects{s.c, link})) << "Shift adds it";
    // The link was added after the boxes; the click on c brought c to the front, and the two link
    // presses since have not changed that.
    EXPECT_EQ(s.canvas.getChildren().back(), s.c) << "the box pressed last stays in front: a link is not moved";
    s.changes.clear();
    s.canvas.handleJoinLinkPressed(link, s.pressAt({330, 190}, Right));
    ASSERT_EQ(s.changes.size(), 3u);
    // The first two are compared as a set because the selection is ordered by address, so either
    // may come first.
    EXPECT_EQ((std::set<Change>{s.changes[0], s.changes[1]}), (std::set<Change>{{s.c, false}, {link, false}}));
    EXPECT_EQ(s.changes[2], (Change{link, true}));
    EXPECT_EQ(s.driver.cursor(), DGCursorDefault);
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    const DGRightClickRequest& request = s.driver.rightClickRequests()[0];
    const auto* info = static_cast<const YXDGRightClickInfo*>(request.param.payload.get());
    EXPECT_EQ(info->target, link);
    EXPECT_EQ(info->selection, (std::vector<DGObject*>{link}));
    EXPECT_EQ(request.point, (DGPoint{330, 190}));
    s.canvas.handleJoinLinkPressed(nullptr, s.pressAt({330, 190}, Left));
    EXPECT_EQ(s.selection(), (Objects{link})) << "a press without a link does nothing";
}

TEST(CanvasSelection, TheRubberBandSelectsByTheHeldKeys) {
    // The band from (60, 60) to (200, 200) meets a's body only.
    struct Case {
        const char* what;
        uint32_t keys;
        bool withC; // c selected before the band, besides b (or a)
        // Example: Alt with a, b and c selected gives {a, b, c} less the hit a, so {b, c}. Control
        // with Shift starts from {a, b} because there the two keys differ: Shift alone would keep
        // a, Control takes it out.
        bool aSelected;
        // A function, not a set, since the boxes exist only once the case has built its scene. The
        // lambdas capture nothing, which lets them convert to a plain function pointer.
        Objects (*expected)(SelectionScene&);
    } cases[] = {
        {"the left button alone takes the hits", Left, false, false, [](SelectionScene& s) { return Objects{s.a}; }},
        {"Shift adds them", Left | DGEventKeyShift, false, false,
         [](SelectionScene& s) { return Objects{s.a, s.b}; }},
        {"Control toggles a hit outside", Left | DGEventKeyControl, false, false,
         [](SelectionScene& s) { return Objects{s.a, s.b}; }},
        {"Control toggles a hit inside", Left | DGEventKeyControl, false, true,
         [](SelectionScene& s) { return Objects{s.b}; }},
        {"Alt takes them away", Left | DGEventKeyAlt, true, true,
         [](SelectionScene& s) { return Objects{s.b, s.c}; }},
        {"Control wins over Shift", Left | DGEventKeyControl | DGEventKeyShift, false, true,
         [](SelectionScene& s) { return Objects{s.b}; }},
        {"the right button keeps the base", Left | Right, false, false, [](SelectionScene& s) { return Objects{s.b}; }},
    };
    for (const auto& k : cases) {
        SelectionScene s;
        // false replaces the selection and true adds to it, so b is in the base of each case.
        s.canvas.selectObject(s.b, false);
        if (k.withC) s.canvas.selectObject(s.c, true);
        if (k.aSelected) s.canvas.selectObject(s.a, true);
        s.dragPath({60, 60}, {200, 200}, 4, k.keys);
        EXPECT_EQ(s.selection(), k.expected(s)) << k.what;
        EXPECT_FALSE(s.canvas.getRubberBand().active) << k.what << ": the drop ends the band";
        EXPECT_EQ(s.canvas.getRubberBand().start, (DGPoint{-1, -1})) << k.what;
        // The press at (60, 60) is outside a's box, which starts at (100, 100), so it draws a band
        // and drags no box.
        EXPECT_EQ(s.a->getRect(), (DGRect{100, 100, 168, 178})) << k.what << ": nothing moves";
    }
}

TEST(CanvasSelection, TheBandWorksFromTheSelectionAtItsFirstDragEvent) {
    SelectionScene s;
    s.canvas.selectObject(s.b, false);
    // Shift keeps b through the press; a plain left press on the empty canvas would clear it.
    s.driver.mouseDown(60, 60, Left | DGEventKeyShift);
    // This event, still at the press point, records {b} as the base for the events after it.
    s.driver.drag(60, 60, Left | DGEventKeyShift);
    s.driver.drag(200, 200, Left | DGEventKeyShift);
    EXPECT_EQ(s.selection(), (Objects{s.a, s.b}));
    // 60 less a half is 59.5, cut to 59; the size is 200 - 60 = 140.
    EXPECT_EQ(s.canvas.getRubberBand().rect(), (DGRect{59, 59, 140, 140}));
    s.driver.drag(200, 200, Left | DGEventKeyAlt);
    EXPECT_EQ(s.selection(), (Objects{s.b})) << "a key changed during the drag: the base again, less the hits";
    s.driver.drag(90, 90, Left | DGEventKeyShift);
    EXPECT_EQ(s.selection(), (Objects{s.b})) << "a band that shrank off a";
    s.changes.clear();
    // Meets a and c, neither of them in the base, so Alt takes nothing away. The handler is still
    // called for b, out and in, which a host must expect.
    s.driver.drag(200, 420, Left | DGEventKeyAlt);
    EXPECT_EQ(s.selection(), (Objects{s.b}));
    EXPECT_EQ(s.changes, (std::vector<Change>{{s.b, false}, {s.b, true}}))
        << "every object of the old selection, then of the new";
    s.driver.drop(200, 420, Left | DGEventKeyAlt);
}

TEST(CanvasSelection, ABandWithAltOverTwoSelectedBoxesDeselectsThem) {
    SelectionScene s;
    s.canvas.selectObject(s.a, false);
    s.canvas.selectObject(s.c, true);
    // In the selection's order.
    YXDGObject* first = *s.selection().begin();
    // Each selection() call returns its own copy; the pointer is read out before that copy is gone
    // at the end of the statement.
    YXDGObject* second = *s.selection().rbegin();
    s.changes.clear();
    s.driver.mouseDown(60, 60, Left | DGEventKeyAlt);
    s.driver.drag(60, 60, Left | DGEventKeyAlt);
    s.driver.drag(200, 420, Left | DGEventKeyAlt);
    s.driver.drop(200, 420, Left | DGEventKeyAlt);
    EXPECT_TRUE(s.selection().empty());
    EXPECT_FALSE(s.a->getSelected());
    // The event at the press point meets nothing and gives four calls, both out and both in. The
    // event at (200, 420) meets both and gives the last two.
    EXPECT_EQ(s.changes, (std::vector<Change>{{first, false},
                                              {second, false},
                                              {first, true},
                                              {second, true},
                                              {first, false},
                                              {second, false}}))
        << "each drag event: the old selection out, the new one in";
}

TEST(CanvasSelection, TheBandSelectsLinksByTheirBadgeCentreInTheirLinkMode) {
    SelectionScene s;
    auto* link = Tests::addFixedLink(s.canvas, s.a, s.b, {330, 190});
    // Has a middle segment but no adaptor pair, unlike the link above, which addFixedLink ties to
    // both boxes.
    auto* bare = new Tests::FixedRouteLink;
    s.canvas.addChild(bare);
    bare->setMiddleSegment({330, 190}, {330, 190});
    // The band runs between a, which ends at x = 268, and b, which starts at 400, so it can meet
    // links only.
    s.dragPath({300, 150}, {360, 230});
    EXPECT_EQ(s.selection(), (Objects{link})) << "the link without pairs shows nothing to select";
    // The band's rect starts half a pixel left of its start, truncated: (299,
    // 149); 32 wide it holds x = 330, 31 wide it ends just before.
    s.dragPath({300, 150}, {332, 230});
    EXPECT_EQ(s.selection(), (Objects{link}));
    s.dragPath({300, 150}, {331, 230});
    EXPECT_TRUE(s.selection().empty());
    s.canvas.joinLinkMode = YXDGDiagram::FieldJoinLinkMode;
    s.dragPath({300, 150}, {360, 230});
    EXPECT_TRUE(s.selection().empty()) << "a link between boxes is not shown in field mode";
}

TEST(CanvasSelection, AfterAFieldDropTheBoxDroppedOnIsSelected) {
    SelectionScene s;
    std::vector<std::string> drops;
    s.context.fieldDroppedOnField = [&](YXDGItem*, const std::string& f, YXDGItem*, const std::string& g) {
        drops.push_back(f + "=" + g);
        // This check runs only if the handler is called; the comparison of drops below proves that
        // it was.
        EXPECT_EQ(s.selection(), (Objects{s.b})) << "selected before the host hears of the drop";
    };
    s.dragPath(s.rowCentre(s.a, 1), s.rowCentre(s.b, 2));
    EXPECT_EQ(drops, (std::vector<std::string>{"id=name"}));
    EXPECT_EQ(s.selection(), (Objects{s.b}));
    // A call of the handler here would fail its check, as the selection is {a} and not {b}.
    s.dragPath(s.rowCentre(s.a, 1), s.rowCentre(s.a, 2));
    EXPECT_EQ(s.selection(), (Objects{s.a})) << "a drop on its own box joins nothing; the press selected it";
}

TEST(CanvasSelection, TheCanvasReportsItsFirstChildAndTheLossOfItsLast) {
    // The plain scene, because SelectionScene adds its boxes before a test can install this
    // handler.
    Tests::CanvasScene s;
    std::vector<bool> empty;
    s.context.diagramEmptinessChanged = [&](bool e) { empty.push_back(e); };
    YXDGItem* a = s.addTableBox("orders", "o", {"id"}, {100, 100});
    YXDGItem* b = s.addTableBox("customer", "c", {"id"}, {400, 100});
    EXPECT_EQ(empty, (std::vector<bool>{false}));
    s.canvas.removeChild(a);
    delete a;
    s.layout();
    EXPECT_EQ(empty, (std::vector<bool>{false}));
    s.canvas.removeChild(b);
    delete b;
    s.layout();
    EXPECT_EQ(empty, (std::vector<bool>{false, true}));
    s.addTableBox("orders", "o", {"id"}, {100, 100});
    s.canvas.clearChildren();
    EXPECT_EQ(empty, (std::vector<bool>{false, true, false, true}));
}

} // namespace
