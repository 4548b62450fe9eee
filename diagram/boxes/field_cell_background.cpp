#include "diagram/boxes/field_cell_background.h"

#include "diagram/boxes/find_parent.h"
#include "diagram/canvas/diagram.h"

namespace YX::DiagramDG {

namespace {
constexpr DGColor HoverTint{61, 174, 233, 0.05};
constexpr DGColor DropTint{0, 0, 0, 0.05};
} // namespace

YXDGBaseItemBody::FieldCellBackground::FieldCellBackground() = default;
YXDGBaseItemBody::FieldCellBackground::~FieldCellBackground() = default;

void YXDGBaseItemBody::FieldCellBackground::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    DGColor tint{};
    if (isHovered()) tint = HoverTint;
    // The canvas is looked up only for a row that a drag hovers.
    if (isDragHovered())
        if (const YXDGDiagram* canvas = findParentDiagram(this); canvas && canvas->fieldDrag.active) tint = DropTint;
    fillBoundingRect(config, tint);
    DGObject::paint(config, dirtyRect);
}

} // namespace YX::DiagramDG
