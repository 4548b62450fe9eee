/*
 * Fills a body style with the fixed colours and dash pattern for a kind of box. Both presets go
 * through one helper, which derives the highlighted colours from the plain ones.
 */
#include "diagram/boxes/item_body_style.h"

#include "diagram/style_constants.h"
#include "diagram/widgets/drawing.h"

namespace YX::DiagramDG {

namespace {

constexpr DGColor opaque(int32_t r, int32_t g, int32_t b) { return {r, g, b, 1.0}; }

// Sets every field of the style, so a preset applied over an earlier one leaves nothing of it
// behind.
void fill(YXDGItemBodyStyle& style, DGColor border, DGColor header, std::vector<double> dash, DGColor text) {
    style.borderColor = border;
    style.headerColor = header;
    style.highlightedBorderColor = highlightColorFor(border);
    style.highlightedHeaderColor = highlightColorFor(header);
    style.textColor = text;
    style.borderDash = std::move(dash);
}

} // namespace

void applyDatabasePreset(YXDGItemBodyStyle& style, int32_t kind) {
    const DGColor black = opaque(0, 0, 0), white = opaque(255, 255, 255);
    switch (kind) {
    case 0: fill(style, opaque(149, 149, 149), opaque(229, 229, 229), {1, 2}, black); break;
    case 1: fill(style, opaque(55, 131, 192), opaque(55, 131, 192), {}, white); break;
    case 2: fill(style, opaque(100, 181, 246), opaque(192, 225, 249), {4, 2}, black); break;
    case 3: fill(style, opaque(241, 113, 79), opaque(241, 113, 79), {4, 2}, white); break;
    // An unlisted kind resets the style too, rather than keeping the one before.
    default: fill(style, DGColor{}, DGColor{}, {}, DGColor{}); break;
    }
}

// An expression gets the same values as table kind 0; a subquery differs from it in its border and
// header colours.
void applyTextBasedPreset(YXDGItemBodyStyle& style, bool isSubquery) {
    fill(style, isSubquery ? opaque(149, 117, 205) : opaque(149, 149, 149),
         isSubquery ? opaque(213, 200, 247) : opaque(229, 229, 229), {1, 2}, opaque(0, 0, 0));
}

void assignDiagramFont(DGFont& font) { font = DiagramFont; }

} // namespace YX::DiagramDG
