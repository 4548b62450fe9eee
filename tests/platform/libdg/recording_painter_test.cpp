/*
 * Compares painting with a log of painter calls instead of pixels. A recording surface is put in a
 * paint config, painters made from that config append their operations, and each entry keeps the
 * transform in force at the time. The first two tests drive painters directly and check the whole
 * formatted log. The others paint a small Scene through the driver and count "painter" entries to
 * see which objects were painted and where.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_recording_painter.h"
#include "platform/libdg/dg_test_driver.h"

namespace {

// Fills its bounding rect in its colour, then paints its children.
struct Swatch : DGObject {
    explicit Swatch(DGColor c, DGRect r) : colour(c) { setRect(r); }
    void paint(DGPaintConfig* config, const DGRect& dirty) override {
        // This painter is closed before the children paint, so every swatch leaves its own run
        // from "painter" to "endPainter", with parents ahead of children in the log.
        DGPainter* p = dgCreatePainterWithObject(config, this);
        p->setColor(colour);
        p->addRect(getBoundingRect());
        p->fill();
        dgDestroyPainter(p);
        DGObject::paint(config, dirty);
    }
    DGColor colour;
};

TEST(DGRecordingPainter, LogsOperationsWithTheirTransform) {
    DGRecording log;
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    // A starting offset that the painter must build on: it never shows in the logged arguments,
    // only in the recorded transforms.
    config.transform = DGMatrix{}.translated(100, 0);
    DGPainter* p = dgCreatePainter(&config);
    p->setLineWidth(2);
    p->save();
    p->translate(5, 6);
    p->rotate(90);
    p->addArc(0, 0, 12.5, 0, 360);
    p->stroke();
    p->restore();
    p->addLine(0, 0, 1, 1);
    p->drawText("Orders", {1, 2, 30, 13}, {"Sans Serif", 11, 0}, 1, 0, 0);
    dgDestroyPainter(p);
    EXPECT_EQ(dgFormatRecording(log), "painter\n"
                                      "setLineWidth 2\n"
                                      "save\n"
                                      "translate 5 6\n"
                                      "rotate 90\n"
                                      "addArc 0 0 12.5 0 360\n"
                                      "stroke\n"
                                      "restore\n"
                                      "addLine 0 0 1 1\n"
                                      "drawText 1 2 30 13 11 0 1 0 0 \"Orders|Sans Serif\"\n"
                                      "endPainter\n");
    // Entry 0 is "painter", so the arc is entry 5 and the line after restore is entry 8. The arc's
    // origin is 100 + 5 = 105 across and 6 down; the rotation comes after the translation and
    // leaves the origin in place.
    const DGMatrix& arcAt = log[5].transform;
    EXPECT_NEAR(arcAt.x0, 105, 1e-9);
    EXPECT_NEAR(arcAt.y0, 6, 1e-9);
    EXPECT_NEAR(arcAt.xy, -1, 1e-9) << "rotated by 90 degrees";
    EXPECT_EQ(log[8].transform, DGMatrix{}.translated(100, 0)) << "restore brings the transform back";
}

TEST(DGRecordingPainter, PicturesAndCompositionsNestTheirLogs) {
    DGRecording log;
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    DGPicture picture(42, 25);
    // The action draws through its own painter, so its operations are nested under the drawPicture
    // entry as "first" instead of joining the outer list.
    picture.registerPaintAction([](DGPaintConfig* c) {
        DGPainter* p = dgCreatePainter(c);
        p->addRectangle(0, 0, 42, 25);
        p->fill();
        dgDestroyPainter(p);
    });
    auto circle = [](double x) {
        // x is captured by value because the returned action outlives the call to circle.
        return [x](DGPaintConfig* c) {
            DGPainter* p = dgCreatePainter(c);
            // Moves to the middle of the 42 by 25 area. With radius 12.5 the circles at -8.5 and
            // 8.5 reach from 21 - 8.5 - 12.5 = 0 to 21 + 8.5 + 12.5 = 42, and overlap in the
            // middle.
            p->translate(21, 12.5);
            p->addArc(x, 0, 12.5, 0, 360);
            p->fill();
            dgDestroyPainter(p);
        };
    };
    DGPainter* p = dgCreatePainter(&config);
    p->translate(10, 10);
    p->drawPicture(&picture, {0, 0}, 1.0);
    // The two actions are logged apart, as "first" and "second", in argument order.
    p->drawComposedActions(circle(-8.5), circle(8.5), {-21, -12, 42, 25}, DGComposeSourceIn);
    dgDestroyPainter(p);
    EXPECT_EQ(dgFormatRecording(log), "painter\n"
                                      "translate 10 10\n"
                                      "drawPicture 0 0 1 42 25\n"
                                      "  first:\n"
                                      "    painter\n"
                                      "    addRectangle 0 0 42 25\n"
                                      "    fill\n"
                                      "    endPainter\n"
                                      "drawComposedActions -21 -12 42 25 3\n"
                                      "  first:\n"
                                      "    painter\n"
                                      "    translate 21 12.5\n"
                                      "    addArc -8.5 0 12.5 0 360\n"
                                      "    fill\n"
                                      "    endPainter\n"
                                      "  second:\n"
                                      "    painter\n"
                                      "    translate 21 12.5\n"
                                      "    addArc 8.5 0 12.5 0 360\n"
                                      "    fill\n"
                                      "    endPainter\n"
                                      "endPainter\n");
    // The outer painter had moved by (10, 10), but the picture's rectangle is recorded without
    // that offset.
    EXPECT_TRUE(log[2].first[1].transform.isIdentity()) << "pictures paint in their own space";
}

// Two swatches side by side, a and b, with a third inside b, already shown by the driver. The
// member order matters: the driver is given the address of context, so context comes before it,
// and the swatches exist before the constructor body adds them. The diagram owns them from then
// on.
struct Scene {
    DGContext context;
    DGDiagram diagram;
    DGTestDriver driver{&context, 200, 100};
    Swatch* a = new Swatch({255, 0, 0, 1}, {10, 10, 20, 20});
    Swatch* b = new Swatch({0, 0, 255, 1}, {100, 10, 20, 20});
    Scene() {
        diagram.mode = 2;
        diagram.setRect({0, 0, 1000, 1000});
        context.addDiagram(&diagram);
        diagram.addChild(a);
        diagram.addChild(b);
        b->addChild(new Swatch({0, 255, 0, 1}, {5, 5, 5, 5}));
        driver.showDiagram();
    }
};

TEST(DGRecordingPainter, ControlPaintsChildrenInTheirSpaceAfterScrolling) {
    Scene s;
    // Scrolling shifts what is painted the other way: b moves from 100 to 90, and its child lands
    // at 90 + 5 = 95. Heights are unchanged because the origin's y is 0.
    s.driver.control()->setOrigin({10, 0});
    const DGRecording& log = s.driver.pump();
    auto painters = dgFindRecorded(log, "painter");
    ASSERT_EQ(painters.size(), 3u);
    EXPECT_EQ(painters[0]->transform, DGMatrix{}.translated(0, 10)) << "a at (10, 10), origin x 10";
    EXPECT_EQ(painters[1]->transform, DGMatrix{}.translated(90, 10));
    EXPECT_EQ(painters[2]->transform, DGMatrix{}.translated(95, 15)) << "grandchild of b";
    // Painting also clears the dirty rect.
    EXPECT_EQ(s.driver.control()->getDirtyRect(), (DGControlRect{}));
}

TEST(DGRecordingPainter, PumpPaintsOnlyTheDirtyRegion) {
    Scene s;
    // Uses up the dirt left by showing the diagram, so that the checks below see only their own
    // changes.
    s.driver.pump();
    EXPECT_TRUE(s.driver.pump().empty()) << "nothing dirty";
    s.a->invalidate();
    EXPECT_EQ(s.driver.control()->getDirtyRect(), (DGControlRect{10, 10, 20, 20}));
    auto painters = dgFindRecorded(s.driver.pump(), "painter");
    // b starts at x = 100, clear of the dirty area that ends at 30, so neither it nor its child is
    // painted.
    ASSERT_EQ(painters.size(), 1u);
    EXPECT_EQ(painters[0]->transform, DGMatrix{}.translated(10, 10));
    s.a->setRect({40, 10, 20, 20}); // old and new place are dirty
    // The union of both places: x from 10 to 40 + 20 = 60, so the width is 50.
    EXPECT_EQ(s.driver.control()->getDirtyRect(), (DGControlRect{10, 10, 50, 20}));
    s.b->setVisible(false);
    // paintAll does not depend on the dirty rect. Only a is left, since hiding b hides its child
    // too.
    EXPECT_EQ(dgFindRecorded(s.driver.paintAll(), "painter").size(), 1u) << "hidden objects are not painted";
}

} // namespace
