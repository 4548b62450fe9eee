/*
 * Binds a diagram to its context and has that context, if set, remove the diagram on destruction.
 */
#include "platform/libdg/dg_diagram.h"

#include "platform/libdg/dg_context.h"

DGDiagram::DGDiagram(DGContext* context) : context_(context) {}

DGDiagram::~DGDiagram() {
    if (context_) context_->removeDiagram(this);
}

DGContext* DGDiagram::getContext() const { return context_; }
void DGDiagram::setContext(DGContext* context) { context_ = context; }
