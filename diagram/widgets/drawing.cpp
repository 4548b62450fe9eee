/*
 * Builds rounded outlines on a painter's path and derives highlight colours through HSV.
 */
#include "diagram/widgets/drawing.h"

#include <algorithm>

#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

void addRoundedRectPath(DGPainter* painter, const DGRect& r, double radius, bool halfPixel) {
    const double o = halfPixel ? 0.5 : 0.0;
    const double left = r.x + radius + o, right = r.x + r.width - radius + o;
    const double top = r.y + radius + o, bottom = r.y + r.height - radius + o;
    painter->addArcSweep(right, top, radius, 270, 90);
    painter->addArcSweep(right, bottom, radius, 0, 90);
    painter->addArcSweep(left, bottom, radius, 90, 90);
    painter->addArcSweep(left, top, radius, 180, 90);
    painter->closePath();
}

DGColor highlightColorFor(const DGColor& c) {
    double h = 0, s = 0, v = 0;
    dgColorToHSV(c, h, s, v);
    double s2 = 0, v2 = 0;
    if (s > 0.1) {
        // The factor grows as the colour gets darker: s 0.8 at v 0.5 gives (0.3 + 0.5 + 0.5) * 0.8
        // = 1.04, clamped to 1, while s 0.4 at v 0.8 gives 0.7 * 0.4 = 0.28.
        s2 = std::clamp((std::max(s - 0.5, 0.0) + 0.5 + (1 - v)) * s, 0.0, 1.0);
        v2 = 1;
    } else {
        s2 = s * 0.5;
        // Black, with v 0, comes out at 0.5, so it changes visibly too.
        v2 = v + (1 - v) * 0.5;
    }
    return dgHSVToColor(h, s2, v2, c.alpha);
}

} // namespace YX::DiagramDG
