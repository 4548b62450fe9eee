#include "platform/libdg/dg_diagram.h"

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_painter.h"

DGDiagram::DGDiagram(DGContext* context) : context_(context) {}

DGDiagram::~DGDiagram() {
    if (context_) context_->removeDiagram(this);
}

DGContext* DGDiagram::getContext() const { return context_; }
void DGDiagram::setContext(DGContext* context) { context_ = context; }

void DGDiagram::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    const DGColor color = getBackgroundColor();
    if (color.alpha > 0) {
        DGPainter* p = dgCreatePainterWithObject(config, this);
        p->setColor(color);
        p->addRect(dgIntersectionRect(getBoundingRect(), dirtyRect));
        p->fill();
        dgDestroyPainter(p);
    }
    DGObject::paint(config, dirtyRect);
}
