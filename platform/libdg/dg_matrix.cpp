/*
 * Composes, inverts and applies affine transforms; translated, rotated and scaled each build a
 * small matrix and hand it to multiply, which alone fixes the order of composition.
 */
#include "platform/libdg/dg_matrix.h"

#include <cmath>
#include <numbers>

DGMatrix DGMatrix::multiply(const DGMatrix& o) const {
    DGMatrix r;
    r.xx = xx * o.xx + xy * o.yx;
    r.yx = yx * o.xx + yy * o.yx;
    r.xy = xx * o.xy + xy * o.yy;
    r.yy = yx * o.xy + yy * o.yy;
    // The other offset passes through this linear part first: scale 2 with x0 10, times a
    // translation of 3, gives 2*3 + 10 = 16.
    r.x0 = xx * o.x0 + xy * o.y0 + x0;
    r.y0 = yx * o.x0 + yy * o.y0 + y0;
    return r;
}

DGMatrix DGMatrix::translated(double dx, double dy) const { return multiply({1, 0, 0, 1, dx, dy}); }

DGMatrix DGMatrix::rotated(double degrees) const {
    double a = degrees * std::numbers::pi / 180.0;
    double c = std::cos(a), s = std::sin(a);
    return multiply({c, s, -s, c, 0, 0});
}

DGMatrix DGMatrix::scaled(double sx, double sy) const { return multiply({sx, 0, 0, sy, 0, 0}); }

DGMatrix DGMatrix::inverted() const {
    double det = xx * yy - xy * yx;
    if (det == 0) return {};
    DGMatrix r;
    r.xx = yy / det;
    r.xy = -xy / det;
    r.yx = -yx / det;
    r.yy = xx / det;
    // Continuing that example, xx is 0.5 and x0 becomes -5, so 16 maps back to 3.
    r.x0 = -(r.xx * x0 + r.xy * y0);
    r.y0 = -(r.yx * x0 + r.yy * y0);
    return r;
}

DGDoublePoint DGMatrix::apply(DGDoublePoint p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }

bool DGMatrix::isIdentity() const { return *this == DGMatrix{}; }
