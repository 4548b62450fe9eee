/*
 * Checks two drawing helpers by their exact results. The path helper draws through a painter whose
 * surface writes each call to a log, and the log is compared as one text after the painter is
 * destroyed, since that adds the last line. The highlight tests compare colours directly, or
 * through their HSV values.
 */
#include <gtest/gtest.h>

#include "diagram/widgets/drawing.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_recording_painter.h"

namespace {

using namespace YX::DiagramDG;

TEST(Drawing, RoundedRectPathIsFourQuarterArcsClockwiseFromTheTopRight) {
    DGRecording log;
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    DGPainter* p = dgCreatePainter(&config);
    // The flag moves the arc centres by half a pixel in x and y and leaves the size alone: 10 +
    // 100 - 6 + 0.5 = 104.5 here, against 20 - 6 = 14 in the call below.
    addRoundedRectPath(p, {10, 20, 100, 50}, 6, true);
    addRoundedRectPath(p, {0, 0, 20, 20}, 6, false);
    dgDestroyPainter(p);
    EXPECT_EQ(dgFormatRecording(log), "painter\n"
                                      "addArcSweep 104.5 26.5 6 270 90\n"
                                      "addArcSweep 104.5 64.5 6 0 90\n"
                                      "addArcSweep 16.5 64.5 6 90 90\n"
                                      "addArcSweep 16.5 26.5 6 180 90\n"
                                      "closePath\n"
                                      "addArcSweep 14 6 6 270 90\n"
                                      "addArcSweep 14 14 6 0 90\n"
                                      "addArcSweep 6 14 6 90 90\n"
                                      "addArcSweep 6 6 6 180 90\n"
                                      "closePath\n"
                                      "endPainter\n");
}

TEST(Drawing, HighlightOfAGreyHalvesItsSaturationAndMovesItsValueHalfwayToFull) {
    EXPECT_EQ(highlightColorFor({149, 149, 149, 1.0}), (DGColor{202, 202, 202, 1.0}));
    EXPECT_EQ(highlightColorFor({229, 229, 229, 0.5}), (DGColor{242, 242, 242, 0.5})) << "alpha stays";
    // Black shows the rounding: halfway from 0 to 255 is 127.5, which comes out as 128.
    EXPECT_EQ(highlightColorFor({0, 0, 0, 1.0}), (DGColor{128, 128, 128, 1.0}));
}

TEST(Drawing, HighlightOfASaturatedColourHasFullValueAndItsHue) {
    for (DGColor c : {DGColor{55, 131, 192, 1.0}, DGColor{241, 113, 79, 1.0}, DGColor{149, 117, 205, 1.0}}) {
        double h0, s0, v0, h1, s1, v1;
        dgColorToHSV(c, h0, s0, v0);
        dgColorToHSV(highlightColorFor(c), h1, s1, v1);
        EXPECT_NEAR(v1, 1.0, 1e-9);
        EXPECT_NEAR(h1, h0, 1.0);
        // For (55, 131, 192), s0 is 0.714 and v0 is 0.753, so (0.214 + 0.5 + 0.247) * 0.714 gives
        // about 0.69. Up to an s0 of 0.5 the first term is 0.
        const double expected = std::min((std::max(s0 - 0.5, 0.0) + 0.5 + (1 - v0)) * s0, 1.0);
        EXPECT_NEAR(s1, expected, 0.01);
    }
}

} // namespace
