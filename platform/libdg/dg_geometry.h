#pragma once
// Values of the diagram framework and the free functions over them.
//
// Geometry rules (every caller may rely on them):
// - Integer rects are half-open: DGRect (x, y, w, h) covers the points with
//   x <= px < x + w and y <= py < y + h. Its edges are minX = x,
//   maxX = x + w, minY = y, maxY = y + h; maxX and maxY lie just outside.
// - A rect is empty when its width or height is 0 or negative. An empty rect
//   contains no point and intersects nothing.
// - dgIntersectsRect: the two rects share at least one point; rects that
//   only touch along an edge do not intersect.
// - dgContainsRect(outer, inner): every edge of inner lies within outer's
//   edges (inner.minX >= outer.minX, inner.maxX <= outer.maxX, likewise
//   for y); an empty outer contains nothing.
// - dgUnionRect: the smallest rect holding both; an empty rect adds nothing,
//   so the union of an empty rect and r is r (and of two empty rects the
//   first).
// - dgIntersectionRect: the common part, or (0, 0, 0, 0) when there is none.
// - Conversions from double to int in this framework truncate toward zero,
//   except dgHSVToColor, which rounds each channel to the nearest integer.
// - Angles handed to painters are degrees; positive angles turn from the
//   x axis towards the y axis (clockwise on screen, y grows downwards).

#include <cstdint>

struct DGPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const DGPoint&, const DGPoint&) = default;
};

struct DGSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const DGSize&, const DGSize&) = default;
};

struct DGRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    DGPoint origin() const { return {x, y}; }
    DGSize size() const { return {width, height}; }
    friend bool operator==(const DGRect&, const DGRect&) = default;
};

struct DGDoublePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const DGDoublePoint&, const DGDoublePoint&) = default;
};

struct DGDoubleSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const DGDoubleSize&, const DGDoubleSize&) = default;
};

struct DGDoubleRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const DGDoubleRect&, const DGDoubleRect&) = default;
};

// Points and rects in the space of a control (the host's view): pixels from
// the view's top-left corner, after scrolling and zoom.
struct DGControlPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const DGControlPoint&, const DGControlPoint&) = default;
};

struct DGControlRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const DGControlRect&, const DGControlRect&) = default;
};

// Distances to the four edges; a fresh padding is all 0.
struct DGPadding {
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
    friend bool operator==(const DGPadding&, const DGPadding&) = default;
};

// Channels 0..255, alpha 0..1. The default colour is clear (alpha 0).
struct DGColor {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    double alpha = 0.0;
    friend bool operator==(const DGColor&, const DGColor&) = default;
};

DGRect dgMakeRect(int32_t x, int32_t y, int32_t width, int32_t height);
DGPoint dgMakePoint(int32_t x, int32_t y);
DGSize dgMakeSize(int32_t width, int32_t height);
DGDoubleRect dgMakeDoubleRect(double x, double y, double width, double height);
DGDoubleRect dgMakeDoubleRect(const DGRect& rect);

int32_t dgGetMinX(const DGRect& r);
int32_t dgGetMidX(const DGRect& r); // x + width / 2, integer division
int32_t dgGetMaxX(const DGRect& r);
int32_t dgGetMinY(const DGRect& r);
int32_t dgGetMidY(const DGRect& r);
int32_t dgGetMaxY(const DGRect& r);
int32_t dgGetWidth(const DGRect& r);
int32_t dgGetHeight(const DGRect& r);
bool dgIsEmptyRect(const DGRect& r);

bool dgPointInRect(const DGPoint& p, const DGRect& r);
bool dgIntersectsRect(const DGRect& a, const DGRect& b);
bool dgContainsRect(const DGRect& outer, const DGRect& inner);
DGRect dgUnionRect(const DGRect& a, const DGRect& b);
DGRect dgIntersectionRect(const DGRect& a, const DGRect& b);
// Grows the rect by dx on the left and on the right and by dy at the top and
// at the bottom; negative values shrink it.
DGRect dgInflateRect(const DGRect& r, int32_t dx, int32_t dy);
DGRect dgOffsetRect(const DGRect& r, int32_t dx, int32_t dy);

// Hue in degrees [0, 360), saturation and value in [0, 1]. A grey has hue 0
// and saturation 0. Alpha is not part of the conversion.
void dgColorToHSV(const DGColor& color, double& hue, double& saturation, double& value);
// Inverse of dgColorToHSV; channels round to the nearest integer and are
// clamped to 0..255; hue is taken modulo 360, s and v are clamped to [0, 1].
DGColor dgHSVToColor(double hue, double saturation, double value, double alpha = 1.0);
