/*
 * Keeps a list of diagrams and a map from controls to the diagram they show, and passes a
 * diagram's requests on to those controls. Cursor and move requests fan out through
 * controlsShowing; the translate methods pick one control and use its mapping. The map and a
 * control's context_ point at each other, so when either side goes away the other must be told.
 */
#include "platform/libdg/dg_context.h"

#include <algorithm>

#include "platform/libdg/dg_diagram.h"

DGContext::DGContext() = default;

DGContext::~DGContext() {
    // A diagram that has since been added to another context already points there, so only links
    // to this context are cut.
    for (DGDiagram* d : diagrams_)
        if (d->getContext() == this) d->setContext(nullptr);
    for (auto& [control, diagram] : active_) control->context_ = nullptr;
}

void DGContext::addDiagram(DGDiagram* diagram) {
    if (!diagram) return;
    if (std::find(diagrams_.begin(), diagrams_.end(), diagram) == diagrams_.end()) diagrams_.push_back(diagram);
    diagram->setContext(this);
}

void DGContext::removeDiagram(DGDiagram* diagram) {
    diagrams_.erase(std::remove(diagrams_.begin(), diagrams_.end(), diagram), diagrams_.end());
    // The controls keep their map entries with null, so they still belong to this context and show
    // nothing.
    for (auto& [control, shown] : active_)
        if (shown == diagram) shown = nullptr;
}

DGDiagram* DGContext::getDiagram(size_t index) const { return index < diagrams_.size() ? diagrams_[index] : nullptr; }

void DGContext::setActiveDiagram(DGControl* control, size_t index) {
    if (!control) return;
    if (control->context_ && control->context_ != this) control->context_->forgetControl(control);
    // The link and the map entry come before clampOrigin, which finds the diagram through both.
    control->context_ = this;
    active_[control] = getDiagram(index);
    control->clampOrigin();
    control->invalidateAll();
}

DGDiagram* DGContext::getActiveDiagram(const DGControl* control) const {
    auto it = active_.find(const_cast<DGControl*>(control));
    return it == active_.end() ? nullptr : it->second;
}

std::vector<DGControl*> DGContext::controlsShowing(const DGDiagram* diagram) const {
    std::vector<DGControl*> out;
    // Blank controls hold null here; without the first test a null diagram would match them.
    for (auto& [control, shown] : active_)
        if (shown && shown == diagram) out.push_back(control);
    return out;
}

void DGContext::forgetControl(const DGControl* control) { active_.erase(const_cast<DGControl*>(control)); }

void DGContext::notifyCursorChange(const DGDiagram* diagram, int32_t cursor) {
    for (DGControl* c : controlsShowing(diagram)) c->setCursor(cursor);
}

void DGContext::notifyCursorChange(DGControl* control, int32_t cursor) {
    if (control) control->setCursor(cursor);
}

void DGContext::notifyDiagramMove(const DGDiagram* diagram, const DGPoint& delta) {
    for (DGControl* c : controlsShowing(diagram)) c->moveDiagram(delta);
}

void DGContext::notifyRightClickMenu(const DGMessageRightClickParam& param, const DGPoint& point) {
    if (DGControl* c = param.event.getControl()) c->addRightClickRequest({param, point});
}

const DGControl* DGContext::firstControlShowing(const DGObject* object) const {
    if (!object) return nullptr;
    auto* d = dynamic_cast<const DGDiagram*>(object->getRoot());
    if (!d) return nullptr;
    // Map order goes by control pointer, so which control comes first does not depend on when it
    // was activated.
    for (auto& [control, shown] : active_)
        if (shown == d) return control;
    return nullptr;
}

DGControlPoint DGContext::translatePointToControlSpace(const DGObject* object, const DGPoint& point) const {
    DGPoint p = object ? object->translatePoint(point, nullptr) : point;
    const DGControl* c = firstControlShowing(object);
    if (!c) return {p.x, p.y};
    return c->diagramSpaceToControlSpace(p);
}

DGControlRect DGContext::translateRectToControlSpace(const DGObject* object, const DGRect& rect) const {
    DGRect r = object ? object->translateRect(rect, nullptr) : rect;
    const DGControl* c = firstControlShowing(object);
    if (!c) return {r.x, r.y, r.width, r.height};
    return c->diagramRectToControlSpace(r);
}
