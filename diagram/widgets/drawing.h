#pragma once
// Drawing helpers shared by boxes and links.

#include "platform/libdg/dg_geometry.h"

class DGPainter;

namespace YX::DiagramDG {

// Adds a closed rounded rectangle to the painter's path: four quarter arcs of
// the radius, clockwise from the top-right corner. halfPixel moves every
// centre by 0.5, for a one-pixel stroke on pixel edges.
void addRoundedRectPath(DGPainter* painter, const DGRect& rect, double radius, bool halfPixel);

// The colour of a highlighted border or header: a saturated colour gets
// full value and a saturation pushed towards full; a grey keeps its hue,
// halves its saturation and moves its value halfway to full. Alpha stays.
DGColor highlightColorFor(const DGColor& color);

} // namespace YX::DiagramDG
