/*
 * Checks how a splitter shares its height between two panes with a bar 10 high between them. The
 * ratio is the top pane's part of what the bar leaves over; a drag on the bar changes it and the
 * next layout places the panes by it. The last test paints into a recording and compares the
 * drawing calls as text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "diagram/support/canvas_scene.h"
#include "diagram/widgets/splitter.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_recording_painter.h"

namespace {

using namespace YX::DiagramDG;

struct SplitterScene : Tests::CanvasScene {
    YXDGSplitter* splitter = new YXDGSplitter;
    // A height of 110 less the bar leaves 100 for the panes, so a pane's height reads as a
    // percentage of the ratio.
    explicit SplitterScene(DGRect rect = {0, 0, 200, 110}) {
        splitter->setRect(rect);
        canvas.addChild(splitter);
        layout();
    }
};

TEST(Splitter, PanesLieAboveAndBelowTheBar) {
    SplitterScene s;
    EXPECT_EQ(s.splitter->topPane->getRect(), (DGRect{0, 0, 200, 50}));
    EXPECT_EQ(s.splitter->barRect(), (DGRect{0, 50, 200, 10}));
    EXPECT_EQ(s.splitter->bottomPane->getRect(), (DGRect{0, 60, 200, 50}));
    // Now 200 are left beside the bar, and the ratio of 0.5 gives 100 to each pane.
    s.splitter->setRect({0, 0, 300, 210});
    s.layout();
    EXPECT_EQ(s.splitter->topPane->getRect(), (DGRect{0, 0, 300, 100})) << "the panes follow the width";
    EXPECT_EQ(s.splitter->bottomPane->getRect(), (DGRect{0, 110, 300, 100}));
}

TEST(Splitter, DraggingTheBarToTheEndGivesRatioOne) {
    SplitterScene s;
    // Starts inside the bar, which covers 50 to 60, and ends far below the splitter. The ratio
    // stops at 1 instead of following the pointer to 2.
    s.dragPath({100, 55}, {100, 200});
    EXPECT_EQ(s.splitter->ratio, 1.0);
    EXPECT_FALSE(s.splitter->isDragging());
    // The panes move at layout, not during the drag. After this the bar covers 100 to 110, where
    // the next drag takes hold of it.
    s.layout();
    EXPECT_EQ(s.splitter->topPane->getRect(), (DGRect{0, 0, 200, 100}));
    EXPECT_EQ(s.splitter->bottomPane->getRect(), (DGRect{0, 110, 200, 0}));
    s.dragPath({100, 105}, {100, 25});
    // The pointer's 25 over the shared 100. Moving the bar by the distance dragged, 80 up from
    // 100, would give 0.2 instead.
    EXPECT_DOUBLE_EQ(s.splitter->ratio, 0.25);
}

TEST(Splitter, ADragThatDoesNotStartOnTheBarMovesNothing) {
    SplitterScene s;
    s.dragPath({100, 20}, {100, 45});
    EXPECT_EQ(s.splitter->ratio, 0.5);
}

TEST(Splitter, TheCursorShowsTheBar) {
    SplitterScene s;
    s.driver.mouseMove(100, 55);
    EXPECT_EQ(s.driver.cursor(), 33);
    // Leaving the bar has to bring the value back to 0, or the bar's cursor would stick over the
    // panes.
    s.driver.mouseMove(100, 20);
    EXPECT_EQ(s.driver.cursor(), 0);
}

TEST(Splitter, ASplitterWithoutRoomForPanesKeepsItsRatio) {
    // Exactly the height of the bar, so nothing is left to share and a ratio worked out from the
    // pointer would divide by zero. Both drags must leave 0.5 alone.
    SplitterScene s({0, 0, 200, 10});
    EXPECT_EQ(s.splitter->topPane->getRect().height, 0);
    EXPECT_EQ(s.splitter->bottomPane->getRect(), (DGRect{0, 10, 200, 0}));
    s.dragPath({100, 0}, {100, 0});
    s.dragPath({100, 5}, {100, 8});
    EXPECT_EQ(s.splitter->ratio, 0.5);
    // Lower than the bar: the height left over is negative and is held at 0, and the bottom pane
    // starts at the splitter's own end.
    SplitterScene low({0, 0, 200, 4});
    EXPECT_EQ(low.splitter->topPane->getRect().height, 0) << "no negative heights";
    EXPECT_EQ(low.splitter->bottomPane->getRect(), (DGRect{0, 4, 200, 0}));
}

TEST(Splitter, PaintsADashedBarWithAGrip) {
    SplitterScene s;
    s.splitter->setDashPattern({1, 2});
    s.splitter->barColor = {149, 149, 149, 1.0};
    DGRecording log;
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    config.object = s.splitter;
    // Painted directly, without a control. The line runs through the bar's middle at 55 and leaves
    // 95 to 105 free for the grip, two triangles with their tips at the bar's edges 50 and 60. The
    // order of the calls counts, as the whole text is compared.
    s.splitter->paint(&config, s.splitter->getBoundingRect());
    EXPECT_EQ(dgFormatRecording(log), "painter\n"
                                      "save\n"
                                      "setLineWidth 1\n"
                                      "setColor 149 149 149 1\n"
                                      "setLineDash 1 2\n"
                                      "addLine 0 55 95 55\n"
                                      "addLine 105 55 200 55\n"
                                      "stroke\n"
                                      "moveTo 100 50\n"
                                      "lineTo 97 54\n"
                                      "lineTo 103 54\n"
                                      "closePath\n"
                                      "moveTo 100 60\n"
                                      "lineTo 97 56\n"
                                      "lineTo 103 56\n"
                                      "closePath\n"
                                      "fill\n"
                                      "restore\n"
                                      "endPainter\n");
}

} // namespace
