#pragma once
// Affine transforms of the painters: (x, y) -> (xx*x + xy*y + x0, yx*x + yy*y + y0).

#include "platform/libdg/dg_geometry.h"

struct DGMatrix {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    // this applied after other: result(p) = this(other(p)).
    DGMatrix multiply(const DGMatrix& other) const;
    // The transform with a translation, rotation or scale applied first in
    // the transform's own space (what painter.translate/rotate do).
    DGMatrix translated(double dx, double dy) const;
    DGMatrix rotated(double degrees) const;
    DGMatrix scaled(double sx, double sy) const;
    DGMatrix inverted() const; // identity when not invertible
    DGDoublePoint apply(DGDoublePoint p) const;
    bool isIdentity() const;
    friend bool operator==(const DGMatrix&, const DGMatrix&) = default;
};
