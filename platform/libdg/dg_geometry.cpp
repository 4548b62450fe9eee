/*
 * Implements the rect arithmetic and colour conversions on plain values, with no shared state. The
 * rect tests build on the half-open edges from dgGetMaxX and dgGetMaxY and deal with empty rects
 * before comparing edges. The two colour functions work in fractions of 1 and turn back to 0..255
 * channels at the end.
 */
#include "platform/libdg/dg_geometry.h"

#include <algorithm>
#include <cmath>

DGRect dgMakeRect(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, width, height}; }
DGPoint dgMakePoint(int32_t x, int32_t y) { return {x, y}; }
DGSize dgMakeSize(int32_t width, int32_t height) { return {width, height}; }
DGDoubleRect dgMakeDoubleRect(double x, double y, double width, double height) { return {x, y, width, height}; }
DGDoubleRect dgMakeDoubleRect(const DGRect& r) { return {double(r.x), double(r.y), double(r.width), double(r.height)}; }

int32_t dgGetMinX(const DGRect& r) { return r.x; }
int32_t dgGetMidX(const DGRect& r) { return r.x + r.width / 2; }
// The sum is plain int32_t arithmetic, so callers must keep x + width in range.
int32_t dgGetMaxX(const DGRect& r) { return r.x + r.width; }
int32_t dgGetMinY(const DGRect& r) { return r.y; }
int32_t dgGetMidY(const DGRect& r) { return r.y + r.height / 2; }
int32_t dgGetMaxY(const DGRect& r) { return r.y + r.height; }
int32_t dgGetWidth(const DGRect& r) { return r.width; }
int32_t dgGetHeight(const DGRect& r) { return r.height; }
bool dgIsEmptyRect(const DGRect& r) { return r.width <= 0 || r.height <= 0; }

bool dgPointInRect(const DGPoint& p, const DGRect& r) {
    if (dgIsEmptyRect(r)) return false;
    return p.x >= r.x && p.x < dgGetMaxX(r) && p.y >= r.y && p.y < dgGetMaxY(r);
}

bool dgIntersectsRect(const DGRect& a, const DGRect& b) {
    if (dgIsEmptyRect(a) || dgIsEmptyRect(b)) return false;
    // Strict comparisons keep touching rects apart: (0, 0, 10, 10) and (10, 0, 5, 5) fail at 10 <
    // 10.
    return a.x < dgGetMaxX(b) && b.x < dgGetMaxX(a) && a.y < dgGetMaxY(b) && b.y < dgGetMaxY(a);
}

bool dgContainsRect(const DGRect& outer, const DGRect& inner) {
    if (dgIsEmptyRect(outer)) return false;
    // An empty inner rect is judged by its edges alone, so (5, 5, 0, 0) counts as inside (0, 0,
    // 10, 10).
    return inner.x >= outer.x && inner.y >= outer.y && dgGetMaxX(inner) <= dgGetMaxX(outer) &&
           dgGetMaxY(inner) <= dgGetMaxY(outer);
}

DGRect dgUnionRect(const DGRect& a, const DGRect& b) {
    if (dgIsEmptyRect(b)) return a;
    if (dgIsEmptyRect(a)) return b;
    int32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int32_t x1 = std::max(dgGetMaxX(a), dgGetMaxX(b)), y1 = std::max(dgGetMaxY(a), dgGetMaxY(b));
    return {x0, y0, x1 - x0, y1 - y0};
}

DGRect dgIntersectionRect(const DGRect& a, const DGRect& b) {
    if (!dgIntersectsRect(a, b)) return {};
    // The rects overlap here, so both sizes come out positive: (0, 0, 10, 10) and (6, 4, 10, 10)
    // give (6, 4, 4, 6).
    int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int32_t x1 = std::min(dgGetMaxX(a), dgGetMaxX(b)), y1 = std::min(dgGetMaxY(a), dgGetMaxY(b));
    return {x0, y0, x1 - x0, y1 - y0};
}

DGRect dgInflateRect(const DGRect& r, int32_t dx, int32_t dy) {
    // Shrinking past the middle gives a negative size, which counts as empty: width 10 with dx -6
    // becomes -2.
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

DGRect dgOffsetRect(const DGRect& r, int32_t dx, int32_t dy) { return {r.x + dx, r.y + dy, r.width, r.height}; }

void dgColorToHSV(const DGColor& c, double& hue, double& saturation, double& value) {
    double r = std::clamp(c.red, 0, 255) / 255.0;
    double g = std::clamp(c.green, 0, 255) / 255.0;
    double b = std::clamp(c.blue, 0, 255) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double d = mx - mn;
    value = mx;
    // Black has mx 0, and the test avoids dividing by it.
    saturation = mx > 0 ? d / mx : 0.0;
    if (d <= 0) {
        hue = 0;
        return;
    }
    if (mx == r)
        hue = 60.0 * std::fmod((g - b) / d, 6.0);
    else if (mx == g)
        hue = 60.0 * ((b - r) / d + 2.0);
    else
        hue = 60.0 * ((r - g) / d + 4.0);
    // When red is largest and blue exceeds green the angle is negative: (255, 0, 128) gives about
    // -30, stored as about 330.
    if (hue < 0) hue += 360.0;
}

DGColor dgHSVToColor(double hue, double saturation, double value, double alpha) {
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360.0;
    double s = std::clamp(saturation, 0.0, 1.0), v = std::clamp(value, 0.0, 1.0);
    double c = v * s;
    // x is the second-strongest channel before m is added. Hue 210 with s and v at 1 gives h / 60
    // = 3.5, so x = 0.5 and sector 3 yields (0, 128, 255).
    double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    double m = v - c;
    double r = 0, g = 0, b = 0;
    switch (int(h / 60.0)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    // Takes sector 5, and also 6, which arises when a tiny negative hue plus 360 rounds to 360.
    default: r = c, b = x; break;
    }
    auto channel = [m](double u) { return std::clamp(int32_t(std::lround((u + m) * 255.0)), 0, 255); };
    return {channel(r), channel(g), channel(b), alpha};
}
