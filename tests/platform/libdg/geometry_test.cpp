/*
 * Pins down the arithmetic of rectangles, points and colours by comparing results with worked
 * values. Rectangles are x, y, width and height, and cover their left and top edges but not their
 * right and bottom ones. The other rectangle rules follow from that, including how empty and
 * touching ones behave. The colour tests go to hue, saturation and value and back.
 */
#include <gtest/gtest.h>

#include "platform/libdg/dg_geometry.h"

namespace {

TEST(DGGeometry, UnionIgnoresEmptyRects) {
    // An empty operand adds nothing, even when its origin is far away: the one at (500, 500) must
    // not stretch the result. In the fourth case the far edges are 20 + 10 = 30 and 5 + 10 = 15.
    struct Case {
        DGRect a, b, expected;
    } cases[] = {
        {{0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {0, 0, 0, 0}, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {500, 500, 0, 7}, {10, 20, 30, 40}}, // zero width is empty
        {{0, 0, 10, 10}, {20, 5, 10, 10}, {0, 0, 30, 15}},
        {{-5, -5, 10, 10}, {0, 0, 2, 2}, {-5, -5, 10, 10}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(dgUnionRect(c.a, c.b), c.expected);
}

TEST(DGGeometry, RectsAreHalfOpen) {
    // x runs from 10 to 29 and y from 10 to 14, so (29, 14) is the last point inside.
    DGRect r{10, 10, 20, 5};
    struct Case {
        DGPoint p;
        bool inside;
    } cases[] = {{{10, 10}, true}, {{29, 14}, true}, {{30, 10}, false}, {{10, 15}, false}, {{9, 12}, false}};
    for (const auto& c : cases) EXPECT_EQ(dgPointInRect(c.p, r), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(dgPointInRect({0, 0}, {0, 0, 0, 0}));
    EXPECT_EQ(dgGetMaxX(r), 30);
    EXPECT_EQ(dgGetMaxY(r), 15);
    EXPECT_EQ(dgGetMidX(r), 20);
}

TEST(DGGeometry, IntersectionAndContainment) {
    DGRect a{0, 0, 10, 10};
    EXPECT_TRUE(dgIntersectsRect(a, {9, 9, 5, 5}));
    EXPECT_FALSE(dgIntersectsRect(a, {10, 0, 5, 5})); // touching edges
    EXPECT_FALSE(dgIntersectsRect(a, {2, 2, 0, 3}));  // empty
    // x overlaps from 5 to 10 and y from 0 to 5.
    EXPECT_EQ(dgIntersectionRect(a, {5, -5, 10, 10}), (DGRect{5, 0, 5, 5}));
    EXPECT_TRUE(dgContainsRect(a, a));
    // Ends exactly on the edge, 2 + 8 = 10; a width of 9 would reach 11.
    EXPECT_TRUE(dgContainsRect(a, {2, 2, 8, 8}));
    EXPECT_FALSE(dgContainsRect(a, {2, 2, 9, 8}));
    EXPECT_FALSE(dgContainsRect({0, 0, 0, 0}, {0, 0, 0, 0}));
    // Each amount applies to both sides: width 10 + 2 * 3 = 16, height 10 - 2 * 2 = 6.
    EXPECT_EQ(dgInflateRect(a, 3, -2), (DGRect{-3, 2, 16, 6}));
}

TEST(DGGeometry, HSVRoundTripsAndRoundsToNearest) {
    DGColor colours[] = {{0, 0, 0, 1}, {255, 255, 255, 1}, {149, 149, 149, 1}, {55, 131, 192, 1},
                         {241, 113, 79, 1}, {1, 2, 3, 1}, {100, 181, 246, 0.5}, {213, 200, 247, 1}};
    for (const auto& c : colours) {
        double h, s, v;
        dgColorToHSV(c, h, s, v);
        EXPECT_GE(h, 0);
        // Hue lies in [0, 360): a full turn has to come back as 0.
        EXPECT_LT(h, 360);
        EXPECT_EQ(dgHSVToColor(h, s, v, c.alpha), c);
    }
}

TEST(DGGeometry, GreyHighlightsHalfwayToWhite) {
    // The diagram's highlight of a grey: saturation halved, value moved
    // halfway to 1; 149 gives (149 + 255) / 2 = 202 only with rounding.
    double h, s, v;
    dgColorToHSV({149, 149, 149, 1.0}, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    DGColor out = dgHSVToColor(h, s * 0.5, v + (1 - v) * 0.5, 1.0);
    EXPECT_EQ(out, (DGColor{202, 202, 202, 1.0}));
}

TEST(DGGeometry, HueOfPrimaries) {
    double h, s, v;
    dgColorToHSV({0, 0, 255, 1}, h, s, v);
    EXPECT_DOUBLE_EQ(h, 240);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_EQ(dgHSVToColor(120, 1, 1), (DGColor{0, 255, 0, 1.0}));
    // Negative hues wrap round: -120 is the same as 240, blue.
    EXPECT_EQ(dgHSVToColor(-120, 1, 1), (DGColor{0, 0, 255, 1.0}));
}

TEST(DGGeometry, DefaultColourIsClear) {
    DGColor c;
    EXPECT_EQ(c.alpha, 0.0);
    EXPECT_NE(c, (DGColor{0, 0, 0, 1.0}));
}

} // namespace
