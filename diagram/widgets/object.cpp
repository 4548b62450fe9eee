/*
 * Connects margin anchoring, background fill and rect reporting to the framework's calls. A rect
 * change saves the children's edge distances, and the next customLayout uses them up.
 */
#include "diagram/widgets/object.h"

#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

YXDGObject::YXDGObject() = default;
YXDGObject::~YXDGObject() = default;

void YXDGObject::customLayout() {
    DGObject::customLayout();
    applyMargins();
}

void YXDGObject::setBackgroundColor(const DGColor& color) {
    DGObject::setBackgroundColor(color);
    invalidate();
}

void YXDGObject::setRect(const DGRect& rect) {
    const DGRect old = getRect();
    // Must come before the base call: the distances are measured against the bounds that call
    // replaces.
    captureMargins();
    DGObject::setRect(rect);
    rectChangedTrigger.trigger(this, old);
}

void YXDGObject::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    // Filled first, so that the children are drawn over the background.
    fillBoundingRect(config, getBackgroundColor());
    DGObject::paint(config, dirtyRect);
}

void YXDGObject::fillBoundingRect(DGPaintConfig* config, const DGColor& color) {
    if (color.alpha <= 0) return;
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->setColor(color);
    p->addRect(getBoundingRect());
    p->fill();
    dgDestroyPainter(p);
}

void YXDGObject::removedFromDiagram() {}

} // namespace YX::DiagramDG
