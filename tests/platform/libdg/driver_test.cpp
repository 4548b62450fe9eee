/*
 * Runs a diagram through the test driver by hand: advanceMs moves timer time on, pump paints what
 * has changed, and the mouse calls send events. The first test follows a tick from the timer
 * through setRect to a repaint. The second checks the order of events in a drag, logged by a
 * Probe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_test_driver.h"
#include "platform/libdg/dg_timer.h"
#include "probe.h"

namespace {

using T = DGEventResponderType;

// Grows by one pixel every tick of its timer, as an animation would, and
// counts its paints.
struct Grower : DGObject {
    Grower() : timer(dgCreateTimer()) {
        setRect({10, 10, 10, 10});
        timer->setTimerFunc([this] {
            DGRect r = getRect();
            setRect({r.x, r.y, r.width + 1, r.height});
            // r still holds the old width, so the test is on the new one: the tick that takes 12
            // to 13 is the last.
            if (r.width + 1 >= 13) timer->stop();
        });
    }
    void paint(DGPaintConfig* config, const DGRect& dirty) override {
        ++paints;
        DGObject::paint(config, dirty);
    }
    std::unique_ptr<DGTimer> timer;
    int paints = 0;
};

TEST(DGTestDriver, TimerTicksRepaintThroughThePump) {
    DGContext context;
    DGDiagram diagram;
    diagram.mode = 2;
    diagram.setRect({0, 0, 200, 200});
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 200, 200);
    driver.showDiagram();
    auto* g = new Grower;
    diagram.addChild(g);
    driver.pump();
    EXPECT_EQ(g->paints, 1);
    g->timer->start(33, driver.control());
    driver.advanceMs(33);
    EXPECT_EQ(g->getRect().width, 11);
    driver.pump();
    EXPECT_EQ(g->paints, 2);
    driver.pump();
    EXPECT_EQ(g->paints, 2) << "nothing changed, nothing painted";
    // At 33 ms a tick this leaves time for some 30 ticks, but two are enough: 11 to 12 to 13,
    // where the timer stops.
    driver.advanceMs(1000);
    EXPECT_EQ(g->getRect().width, 13) << "the timer stopped itself";
    EXPECT_FALSE(g->timer->isRunning());
}

TEST(DGTestDriver, DragAndDropAndDropAlias) {
    DGContext context;
    DGDiagram diagram;
    diagram.mode = 2;
    diagram.setRect({0, 0, 200, 200});
    context.addDiagram(&diagram);
    DGTestDriver driver(&context, 200, 200);
    driver.showDiagram();
    std::vector<std::string> log;
    auto* p = new Probe("p", &log, {0, 0, 50, 50});
    p->listen({T::MouseDown, T::MouseDragging, T::MouseUp, T::MouseDrop});
    diagram.addChild(p);
    // The last argument is the number of drag steps, hence two "dragging" entries. The end point x
    // = 105 lies outside the 50 pixel wide probe, which still gets the events because the press
    // began on it.
    driver.dragAndDrop({5, 5}, {105, 5}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"p:down", "p:dragging", "p:dragging", "p:up", "p:drop"}));
    EXPECT_EQ(p->lastPoint, (DGPoint{105, 5}));
    log.clear();
    driver.mouseDown(5, 5);
    driver.drag(6, 6);
    // One drop call logs both "p:up" and "p:drop", the same ending as dragAndDrop.
    driver.drop(6, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"p:down", "p:dragging", "p:up", "p:drop"}));
}

} // namespace
