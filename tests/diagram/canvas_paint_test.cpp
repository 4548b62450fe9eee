/*
 * Compares, as recorded text, what the canvas itself paints beneath and above its boxes. The
 * overlay, a rubber band or the line of a field drag, comes last in the log, after the boxes'
 * painters, while the background comes first. Each overlay test starts a gesture, checks the
 * overlay while it lasts, then drops and checks that it is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "diagram/support/canvas_scene.h"

namespace {

using namespace YX::DiagramDG;

// What the canvas's own painter drew: the operations after the last painter
// made in the paint (the children's come before).
std::string canvasOverlay(const DGRecording& log) {
    // The log's size stands for "no painter found" and gives an empty string. The scan runs
    // forward, so a later painter replaces an earlier one.
    size_t last = log.size();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].name == "painter") last = i;
    return last == log.size() ? "" : dgFormatRecording(DGRecording(log.begin() + std::ptrdiff_t(last), log.end()));
}

TEST(CanvasPaint, TheRubberBandIsDrawnOverTheBoxesOnTheHalfPixel) {
    Tests::CanvasScene s;
    s.addTableBox("orders", "o", {"id"}, {100, 100});
    s.driver.mouseDown(400, 350);
    s.driver.drag(400, 350);
    // The drag goes up and left from (400, 350), yet the rect has a positive size: it starts at
    // the lesser corner, (300, 300), and is 100 x 50. Taking off half a pixel puts the line one
    // wide on whole pixels.
    s.driver.drag(300, 300);
    EXPECT_EQ(canvasOverlay(s.driver.paintAll()),
              "painter\n"
              "setLineWidth 1\n"
              "setLineStyle 2\n"
              "addRect 299.5 299.5 100 50\n"
              "setColor 61 174 233 0.05\n"
              "fillPreserve\n"
              "setColor 61 174 233 0.8\n"
              "stroke\n"
              "endPainter\n");
    s.driver.drop(300, 300);
    EXPECT_EQ(dgFindRecorded(s.driver.paintAll(), "fillPreserve").size(), 0u) << "gone with the drop";
}

TEST(CanvasPaint, AFieldDragShowsALineFromItsRowToThePointer) {
    Tests::CanvasScene s;
    YXDGItem* item = s.addTableBox("orders", "o", {"id"}, {100, 100});
    const DGPoint from = s.rowCentre(item, 1);
    s.driver.mouseDown(from.x, from.y);
    s.driver.drag(from.x, from.y);
    s.driver.drag(500, 200);
    // The row's centre as the log writes it. It comes back in both passes, first the wide
    // translucent one and then the thin opaque one, so both must start at the same point.
    const std::string a = std::to_string(from.x) + " " + std::to_string(from.y);
    EXPECT_EQ(canvasOverlay(s.driver.paintAll()),
              "painter\n"
              "setColor 255 255 255 0.5\n"
              "setLineWidth 3\n"
              "addArc " + a + " 3 0 360\n"
              "addLine " + a + " 500 200\n"
              "addArc 500 200 3 0 360\n"
              "stroke\n"
              "setLineWidth 1\n"
              "setColor 51 171 255 1\n"
              "addLine " + a + " 500 200\n"
              "stroke\n"
              "addArc " + a + " 3 0 360\n"
              "addArc 500 200 3 0 360\n"
              "fill\n"
              "endPainter\n");
    s.driver.drop(500, 200);
    EXPECT_EQ(dgFindRecorded(s.driver.paintAll(), "addArc").size(), 0u);
}

// The background has a painter of its own, closed before the boxes draw, so it stands at the head
// of the log. Its rect is the 800 x 600 of the view, not the whole canvas.
TEST(CanvasPaint, TheBackgroundColourIsPaintedUnderTheBoxes) {
    Tests::CanvasScene s;
    s.canvas.setBackgroundColor({40, 40, 40, 1.0});
    s.addTableBox("orders", "o", {"id"}, {100, 100});
    const DGRecording& log = s.driver.paintAll();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(dgFormatRecording(DGRecording(log.begin(), log.begin() + 5)),
              "painter\n"
              "setColor 40 40 40 1\n"
              "addRect 0 0 800 600\n"
              "fill\n"
              "endPainter\n")
        << "the part of the canvas that the view shows";
}

} // namespace
