/*
 * Feeds synthetic mouse, key and wheel input to a DGTestDriver and checks which objects receive
 * it, in what order and in which coordinates. Probes write "name:event" entries to one shared log,
 * so the order of the entries is the order of dispatch. A responder returning true passes the
 * event on to the next object, and one returning false ends its journey. Later tests cover
 * deletion during dispatch, requests to the host, and the mapping between control and diagram
 * space under scrolling and zooming.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_test_driver.h"
#include "probe.h"

namespace {

using T = DGEventResponderType;
using Log = std::vector<std::string>;

// A diagram of 400 x 300 shown 1:1 on a 400 x 300 control.
struct Scene {
    DGContext context;
    DGDiagram diagram;
    DGTestDriver driver{&context, 400, 300};
    Log log;
    Scene() {
        diagram.mode = 2;
        diagram.setRect({0, 0, 400, 300});
        context.addDiagram(&diagram);
        driver.showDiagram(0);
    }
    // The new probe becomes the last child, and so lies in front of its earlier siblings. The
    // parent deletes its children, so the returned pointer is only borrowed. With passOn false the
    // probe handles what it listens to and ends the dispatch.
    Probe* add(DGObject* parent, const std::string& name, DGRect r, bool passOn = true) {
        auto* p = new Probe(name, &log, r, passOn);
        parent->addChild(p);
        return p;
    }
};

// Logs the diagram's custom hooks. Their result has the opposite sense of a responder's: true from
// customMouseDown stops the event before any responder, false lets it continue.
struct FilteringDiagram : DGDiagram {
    Log* log = nullptr;
    bool swallow = false;
    bool customMouseDown(const DGEvent&) override {
        log->push_back("diagram:customDown");
        return swallow;
    }
    bool customKeyDown(const DGEvent& e) override {
        log->push_back("diagram:customKey" + std::to_string(e.getKeyCode()));
        return false;
    }
};

struct KeyProbe : Probe {
    using Probe::Probe;
    // Returning false lets the probe's ordinary key responder run after the hook, so the log shows
    // both in order.
    bool customKeyDown(const DGEvent&) override {
        log->push_back(name + ":customKey");
        return false;
    }
};

TEST(DGDispatch, FrontToBackChildrenBeforeParentsLaterSiblingsFirst) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 100, 100});
    auto* a1 = s.add(a, "a1", {10, 10, 50, 50});
    auto* b = s.add(&s.diagram, "b", {40, 40, 100, 100});
    for (auto* p : {a, a1, b}) p->listen({T::MouseDown});
    // The point lies in all three rects. Local points subtract the offsets of the object and its
    // parents: 45 - 10 = 35 for a1 and 45 - 40 = 5 for b.
    s.driver.mouseDown(45, 45);
    EXPECT_EQ(s.log, (Log{"b:down", "a1:down", "a:down"}));
    EXPECT_EQ(a1->lastPoint, (DGPoint{35, 35})) << "pointer in the receiver's space";
    EXPECT_EQ(b->lastPoint, (DGPoint{5, 5}));
}

TEST(DGDispatch, HandledEventStopsAndObjectsWithoutResponderAreTransparent) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 100, 100}, /*passOn=*/false);
    // Has no responder at all, so the press must go through it to reach a.
    auto* mid = s.add(&s.diagram, "mid", {0, 0, 100, 100});
    auto* top = s.add(&s.diagram, "top", {0, 0, 100, 100});
    a->listen({T::MouseDown});
    top->listen({T::MouseUp}); // no mouse-down responder: transparent to it
    (void)mid;
    // Listens, but lies outside both pressed points, so it must not appear in the log.
    auto* under = s.add(&s.diagram, "under", {200, 0, 10, 10});
    under->listen({T::MouseDown});
    s.diagram.registerEventResponder(T::MouseDown, [&](const DGEvent&) {
        s.log.push_back("diagram:down");
        return false;
    });
    s.driver.mouseDown(5, 5);
    EXPECT_EQ(s.log, (Log{"a:down"})) << "a handled it, the diagram behind it does not see it";
    s.driver.mouseUp(5, 5);
    // Drops the entry that top makes for the release.
    s.log.clear();
    // No child lies here, so the press reaches the diagram's own responder.
    s.driver.mouseDown(300, 200);
    EXPECT_EQ(s.log, (Log{"diagram:down"}));
}

TEST(DGDispatch, ShouldTriggerFalseSkipsTheObject) {
    struct Picky : Probe {
        using Probe::Probe;
        // Refusing makes the object transparent to this event even though it has a responder and
        // would handle it. At x 5 picky takes the press; at x 50 it declines and back gets it.
        bool shouldTriggerMouseDown(const DGEvent& e) override { return e.getMousePoint().x < 10; }
    };
    Scene s;
    auto* back = s.add(&s.diagram, "back", {0, 0, 100, 100});
    auto* picky = new Picky("picky", &s.log, {0, 0, 100, 100}, false);
    s.diagram.addChild(picky);
    back->listen({T::MouseDown});
    picky->listen({T::MouseDown});
    s.driver.click(5, 5);
    s.driver.click(50, 5);
    EXPECT_EQ(s.log, (Log{"picky:down", "back:down"}));
}

TEST(DGDispatch, DraggingUpAndDropGoToTheObjectsHitAtMouseDown) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    auto* b = s.add(&s.diagram, "b", {100, 0, 50, 50});
    a->listenAll();
    b->listenAll();
    // Captures a: dragging, release and drop go to it wherever the pointer is, while b, under the
    // pointer, gets only the drag-hover events.
    s.driver.mouseDown(10, 10);
    s.driver.drag(120, 10);
    s.driver.drag(130, 10);
    s.driver.mouseUp(130, 10);
    // The release reaches a before its drop, and only then does b lose its drag hover and become
    // normally hovered. There is no a:leave, because the pointer was not moved over a before the
    // press.
    EXPECT_EQ(s.log, (Log{"a:down", "a:dragging", "b:dragEnter", "b:dragOver", "a:dragging", "b:dragOver",
                          "a:up", "a:drop", "b:dragLeave", "b:enter"}));
    // A captured object gets points outside its own rect: a is only 50 wide.
    EXPECT_EQ(a->lastPoint, (DGPoint{130, 10})) << "dragging point in a's space";
}

TEST(DGDispatch, NoDropWithoutDragging) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    a->listen({T::MouseDown, T::MouseUp, T::MouseDrop, T::MouseDragging});
    // Press and release without a drag between them, so the drop responder stays silent although
    // it is registered.
    s.driver.click(10, 10);
    EXPECT_EQ(s.log, (Log{"a:down", "a:up"}));
}

TEST(DGDispatch, DoubleClickSequence) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    a->listen({T::MouseDown, T::MouseUp, T::MouseDoubleClick});
    s.driver.doubleClick(10, 10);
    // The double click is an extra event of the second press: it follows that press's down and
    // precedes its release.
    EXPECT_EQ(s.log, (Log{"a:down", "a:up", "a:down", "a:dbl", "a:up"}));
}

TEST(DGDispatch, HoverFlagsEnterAndLeave) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    auto* b = s.add(a, "b", {10, 10, 10, 10});
    a->listen({T::MouseEnter, T::MouseLeave});
    b->listen({T::MouseEnter, T::MouseLeave});
    s.driver.mouseMove(5, 5);
    EXPECT_TRUE(a->isHovered());
    EXPECT_FALSE(b->isHovered());
    s.driver.mouseMove(15, 15);
    // Moving onto a child does not end the parent's hover, so a gets no leave here.
    EXPECT_TRUE(a->isHovered());
    EXPECT_TRUE(b->isHovered());
    s.driver.mouseMove(200, 200);
    EXPECT_FALSE(a->isHovered());
    // Entering goes from the outside in, leaving from the inside out.
    EXPECT_EQ(s.log, (Log{"a:enter", "b:enter", "b:leave", "a:leave"}));
    // The pointer left both objects but is still inside the diagram's 400 x 300.
    EXPECT_TRUE(s.diagram.isHovered());
}

TEST(DGDispatch, PressedFlagsLastUntilMouseUp) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    // The probe has no responders, so the pressed flag depends only on the hit and not on who
    // handles the event.
    s.driver.mouseDown(5, 5);
    EXPECT_TRUE(a->isPressed());
    s.driver.drag(300, 200);
    // The flag is held although the pointer has left the object; only the release clears it.
    EXPECT_TRUE(a->isPressed());
    s.driver.mouseUp(300, 200);
    EXPECT_FALSE(a->isPressed());
}

TEST(DGDispatch, CustomHookOfTheDiagramSeesEventsFirst) {
    DGContext context;
    FilteringDiagram diagram;
    Log log;
    diagram.log = &log;
    diagram.mode = 2;
    diagram.setRect({0, 0, 100, 100});
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 100, 100);
    driver.showDiagram();
    auto* a = new Probe("a", &log, {0, 0, 50, 50});
    diagram.addChild(a);
    a->listen({T::MouseDown});
    driver.mouseDown(5, 5);
    driver.mouseUp(5, 5);
    diagram.swallow = true;
    driver.mouseDown(5, 5);
    // The second press has no a:down after it, because the hook returned true. The release leaves
    // no entry, as nobody here listens for it.
    EXPECT_EQ(log, (Log{"diagram:customDown", "a:down", "diagram:customDown"}));
}

TEST(DGDispatch, KeysGoToTheDiagramThenItsDescendants) {
    DGContext context;
    FilteringDiagram diagram;
    Log log;
    diagram.log = &log;
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 100, 100);
    driver.showDiagram();
    // Keys carry no position, so the rects play no part in who receives them.
    auto* a = new KeyProbe("a", &log, {0, 0, 10, 10});
    auto* a1 = new KeyProbe("a1", &log, {0, 0, 5, 5});
    auto* b = new KeyProbe("b", &log, {50, 50, 10, 10}, false);
    auto* c = new KeyProbe("c", &log, {70, 70, 10, 10});
    diagram.addChild(a);
    a->addChild(a1);
    diagram.addChild(b);
    diagram.addChild(c);
    for (auto* p : {a, a1, b, c}) p->listen({T::KeyDown});
    driver.keyDown(DGKeyCodeEscape);
    // Keys travel the opposite way from mouse events: parents before their children and earlier
    // siblings first. Within one object the custom hook precedes the responder. The 3 is the value
    // of DGKeyCodeEscape.
    EXPECT_EQ(log, (Log{"diagram:customKey3", "a:customKey", "a:keyDown", "a1:customKey", "a1:keyDown",
                        "b:customKey", "b:keyDown"}))
        << "b handles the key: c does not see it";
}

TEST(DGDispatch, RegisteringAgainReplacesTheResponder) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    a->registerEventResponder(T::MouseDown, [&](const DGEvent&) {
        s.log.push_back("first");
        return false;
    });
    a->registerEventResponder(T::MouseDown, [&](const DGEvent&) {
        s.log.push_back("second");
        return false;
    });
    s.driver.click(5, 5);
    EXPECT_EQ(s.log, (Log{"second"}));
}

TEST(DGDispatch, DeletedObjectsLeaveNoDanglingBookkeeping) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    auto* b = s.add(&s.diagram, "b", {0, 0, 50, 50});
    a->listenAll();
    // b, in front, deletes a while the mouse-down dispatch is walking to it.
    b->registerEventResponder(T::MouseDown, [&](const DGEvent&) {
        delete a;
        a = nullptr;
        // Passing on sends the dispatch to the next object hit, which is the one just deleted, so
        // the list of hits must have lost it.
        return true;
    });
    s.driver.mouseMove(5, 5); // a is hovered
    s.driver.mouseDown(5, 5); // a captured, then deleted
    // The drag would go to the captured a; the capture must have ended with its deletion.
    s.driver.drag(20, 20);
    s.driver.mouseUp(20, 20);
    s.driver.mouseMove(300, 200);
    EXPECT_EQ(s.log, (Log{"a:enter", "a:move"})) << "a gets nothing after its deletion";
    // Deleting a hovered and a captured object between events.
    auto* c = s.add(&s.diagram, "c", {0, 0, 50, 50});
    c->listenAll();
    s.driver.mouseMove(5, 5);
    s.driver.mouseDown(5, 5);
    s.driver.drag(10, 10); // c is drag-hovered too
    // At this moment c is hovered, captured and drag-hovered at once, so all three records have to
    // forget it.
    delete c;
    // Nothing is asserted from here on: the steps serve to make any remaining use of the deleted
    // object show up as a crash or in a memory checker.
    s.driver.drag(12, 12);
    s.driver.mouseUp(12, 12);
    s.driver.mouseMove(300, 200);
    s.driver.pump();
}

TEST(DGDispatch, AResponderMayDeleteItsOwnObject) {
    Scene s;
    auto* parent = s.add(&s.diagram, "parent", {0, 0, 50, 50});
    auto* button = s.add(parent, "button", {0, 0, 20, 20});
    parent->listenAll();
    button->registerEventResponder(T::MouseUp, [&s, parent](const DGEvent&) {
        s.log.push_back("button:up");
        // The log entry is written before this line, because deleting the button may destroy this
        // lambda together with its captures. After it only a constant is returned.
        delete parent; // takes the button with it
        return true;   // and passes on: the rest of the list is gone too
    });
    s.driver.mouseMove(5, 5);
    // Removes the hover entries of the move above, leaving just the press and release.
    s.log.clear();
    s.driver.mouseDown(5, 5);
    s.driver.mouseUp(5, 5);
    // The button has no mouse-down responder, so the press goes to the parent. The release is
    // passed on, but the parent no longer exists to log it.
    EXPECT_EQ(s.log, (Log{"parent:down", "button:up"}));
    // A deleted object also takes itself out of its parent's list of children.
    EXPECT_EQ(s.diagram.getChildrenCount(), 0u);
}

TEST(DGDispatch, HoverFollowsShouldTriggerMouseMove) {
    // An object that only answers near its centre, like a badge on a line.
    struct Badge : Probe {
        using Probe::Probe;
        bool shouldTriggerMouseMove(const DGEvent& e) override {
            DGPoint p = e.getMousePoint();
            // The upper bounds are exclusive: the badge answers from 40 up to, but not including,
            // 60.
            return p.x >= 40 && p.x < 60 && p.y >= 40 && p.y < 60;
        }
    };
    Scene s;
    auto* under = s.add(&s.diagram, "under", {0, 0, 100, 100});
    auto* badge = new Badge("badge", &s.log, {0, 0, 100, 100});
    s.diagram.addChild(badge);
    badge->listen({T::MouseEnter, T::MouseLeave, T::MouseMove});
    under->listen({T::MouseMove});
    // Inside the badge's rect but far from its centre: it is neither hovered nor sent the move,
    // and under gets it.
    s.driver.mouseMove(10, 10);
    EXPECT_FALSE(badge->isHovered());
    s.driver.mouseMove(50, 50);
    EXPECT_TRUE(badge->isHovered());
    s.driver.mouseMove(10, 10);
    // The middle move reaches both, since the badge passes it on. The third again lies within the
    // badge's rect, yet counts as leaving it.
    EXPECT_EQ(s.log, (Log{"under:move", "badge:enter", "badge:move", "under:move", "badge:leave", "under:move"}));
}

TEST(DGDispatch, RemovedObjectsAreNoLongerHovered) {
    Scene s;
    auto* a = s.add(&s.diagram, "a", {0, 0, 50, 50});
    a->listen({T::MouseLeave});
    s.driver.mouseMove(5, 5);
    s.diagram.removeChild(a);
    // Removal itself clears the flag, without waiting for the next mouse move.
    EXPECT_FALSE(a->isHovered());
    s.driver.mouseMove(300, 200);
    EXPECT_TRUE(s.log.empty()) << "a left the tree; it gets no leave later";
    // removeChild hands the object back alive, and with no parent left to delete it the test has
    // to.
    delete a;
}

TEST(DGDispatch, CursorsAndRightClicksAreRecordedPerControl) {
    Scene s;
    DGTestDriver other(&s.context, 100, 100); // shows nothing
    // A cursor change may name a diagram, which leads to the control showing it, or a control
    // directly, as on the next line. Neither may affect the other control.
    s.context.notifyCursorChange(&s.diagram, DGCursorLink);
    s.context.notifyCursorChange(other.control(), DGCursorPanning);
    EXPECT_EQ(s.driver.cursor(), 3);
    EXPECT_EQ(other.cursor(), 37);
    EXPECT_EQ(s.driver.control()->getCursorHistory(), (std::vector<int32_t>{3}));

    s.diagram.registerEventResponder(T::MouseDown, [&](const DGEvent& e) {
        auto payload = std::make_shared<std::string>("menu");
        // The payload travels without its type, so a receiver must cast it back to exactly the
        // type stored here, std::string.
        s.context.notifyRightClickMenu({e, payload}, e.getMousePoint());
        return false;
    });
    std::string seenByHost;
    // The handler is called as the request arrives, and the driver still records the request for
    // the checks below.
    s.driver.control()->setRightClickMenuHandler([&](const DGRightClickRequest& r) {
        seenByHost = *std::static_pointer_cast<std::string>(r.param.payload);
    });
    s.driver.mouseDown(30, 40, DGEventKeyRightButton);
    EXPECT_EQ(seenByHost, "menu");
    ASSERT_EQ(s.driver.rightClickRequests().size(), 1u);
    const auto& r = s.driver.rightClickRequests()[0];
    EXPECT_EQ(r.point, (DGPoint{30, 40}));
    EXPECT_TRUE(r.param.event.containsOnlyEventKeys(DGEventKeyRightButton));
    EXPECT_EQ(*std::static_pointer_cast<std::string>(r.param.payload), "menu");
    EXPECT_TRUE(other.rightClickRequests().empty());
}

TEST(DGDispatch, EventKeysAndDisplayRect) {
    DGEvent empty;
    EXPECT_EQ(empty.getControl(), nullptr);
    // An event without a control yields an empty rect, so callers need not test for null first.
    EXPECT_EQ(empty.getControlDisplayRect(), (DGRect{}));
    Scene s;
    // The checks below sit inside a responder; this flag makes the test fail if it never ran.
    bool seen = false;
    s.diagram.registerEventResponder(T::MouseDown, [&](const DGEvent& e) {
        seen = true;
        EXPECT_TRUE(e.containsEventKey(DGEventKeyLeftButton));
        EXPECT_TRUE(e.containsEventKey(DGEventKeyLeftButton | DGEventKeyShift));
        EXPECT_FALSE(e.containsEventKey(DGEventKeyControl));
        // containsOnlyEventKeys wants the exact set: the left button alone is not enough while
        // Shift is held too.
        EXPECT_FALSE(e.containsOnlyEventKeys(DGEventKeyLeftButton));
        EXPECT_TRUE(e.containsOnlyEventKeys(DGEventKeyLeftButton | DGEventKeyShift));
        EXPECT_EQ(e.getControlDisplayRect(), (DGRect{0, 0, 400, 300}));
        return false;
    });
    s.driver.mouseDown(1, 1, DGEventKeyLeftButton | DGEventKeyShift);
    EXPECT_TRUE(seen);
}

TEST(DGDispatch, ViewMappingScrollAndZoom) {
    DGContext context;
    DGDiagram diagram;
    diagram.mode = 2;
    diagram.setRect({0, 0, 3000, 1600});
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 400, 300);
    driver.showDiagram();
    DGControl* c = driver.control();
    c->setOrigin({100, 50});
    EXPECT_EQ(c->controlSpaceToDiagramSpace({10, 10}), (DGPoint{110, 60}));
    // Both axes are clamped: x to 3000 - 400 = 2600, the last position where the view still fits,
    // and y up to 0.
    c->setOrigin({5000, -3});
    EXPECT_EQ(driver.origin(), (DGPoint{2600, 0})) << "clamped to the diagram";
    // Moving the diagram right by 100 moves the view's origin left by as much, from 2600 to 2500.
    context.notifyDiagramMove(&diagram, {100, 0});
    EXPECT_EQ(driver.origin(), (DGPoint{2500, 0}));
    c->scrollToVisible({0, 0, 0, 0}, true);
    EXPECT_EQ(driver.origin(), (DGPoint{0, 0}));
    c->scrollToVisible({500, 100, 50, 50}, false);
    // The rect ends at 500 + 50 = 550, and 550 - 400 gives 150. Vertically it spans 100 to 150 and
    // is already in view, so y stays.
    EXPECT_EQ(driver.origin(), (DGPoint{150, 0})) << "just far enough to show the rect";
    c->zoomIn(0, DGEvent{});
    EXPECT_EQ(driver.zoom(), 1.25);
    c->zoomOut(0, DGEvent{});
    c->zoomOut(0, DGEvent{});
    // Zoom moves in steps of 0.25 that are added, not multiplied: 1.25, then 1.0, then 0.75.
    EXPECT_EQ(driver.zoom(), 0.75);
    c->resetZoom();
    EXPECT_EQ(driver.zoom(), 1.0);
    // The translations below expect an unscrolled view at zoom 1, whatever the zooming did to the
    // origin.
    c->setOrigin({0, 0});
    auto* o = new DGObject;
    o->setRect({20, 30, 10, 10});
    diagram.addChild(o);
    // The object's position is added to the local point, giving 20 + 1 and 30 + 1.
    EXPECT_EQ(context.translatePointToControlSpace(o, {1, 1}), (DGControlPoint{21, 31}));
    EXPECT_EQ(context.translateRectToControlSpace(o, {0, 0, 10, 10}), (DGControlRect{20, 30, 10, 10}));
}

TEST(DGDispatch, ZoomAtThePointerKeepsThePointUnderIt) {
    DGContext context;
    DGDiagram diagram;
    diagram.mode = 2;
    diagram.setRect({0, 0, 3000, 1600});
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 400, 300);
    driver.showDiagram();
    DGControl* c = driver.control();
    c->setOrigin({400, 200});
    const DGControlPoint pointer{120, 60}; // exact in diagram space at every zoom step used here
    const DGEvent at(DGEventResponderType::MouseWheel, c, 0, pointer, c->controlSpaceToDiagramSpace(pointer));
    // At zoom 1 this is (400 + 120, 200 + 60) = (520, 260). At 1.25 the pointer is only 96 and 48
    // units into the view, so the origin has to move to (424, 212) to keep the point in place.
    const DGPoint under = c->controlSpaceToDiagramSpace(pointer);
    c->zoomIn(1, at);
    EXPECT_EQ(driver.zoom(), 1.25);
    EXPECT_EQ(c->controlSpaceToDiagramSpace(pointer), under);
    // The event made at the start can be reused, because its diagram point stays under the pointer
    // through every step.
    c->zoomOut(1, at);
    c->zoomOut(1, at);
    EXPECT_EQ(driver.zoom(), 0.75);
    EXPECT_EQ(c->controlSpaceToDiagramSpace(pointer), under);
    // Without an anchor the centre of the view stays put.
    const DGPoint centre = c->controlSpaceToDiagramSpace({200, 150});
    // With 0 as the first argument the pointer in the event is ignored, and (200, 150), the middle
    // of the 400 x 300 control, is held instead.
    c->zoomIn(0, at);
    EXPECT_EQ(c->controlSpaceToDiagramSpace({200, 150}), centre);
}

TEST(DGDispatch, WheelScrollsTheViewOfASmoothScrollingDiagram) {
    DGContext context;
    DGDiagram diagram;
    diagram.mode = 2;
    diagram.setRect({0, 0, 3000, 1600});
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 400, 300);
    driver.showDiagram();
    driver.wheel(10, 10, 0, 1);
    // The wheel alone does not scroll: the diagram must first be registered for it, as below.
    EXPECT_EQ(driver.origin(), (DGPoint{0, 0}));
    diagram.registerGlobalSmoothScrollingEventDiagram();
    driver.wheel(10, 10, 0, 1);
    // The same wheel step of 1 now moves the view down by 40 units.
    EXPECT_EQ(driver.origin(), (DGPoint{0, 40}));
}

} // namespace
