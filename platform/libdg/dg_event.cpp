/*
 * Answers an event's position questions from the receiver and the control, either of which may be
 * null.
 */
#include "platform/libdg/dg_event.h"

#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_object.h"

DGEvent::DGEvent(DGEventResponderType type, DGControl* control, uint32_t keys, DGControlPoint controlPoint,
                 DGPoint diagramPoint)
    : type_(type), control_(control), keys_(keys), controlPoint_(controlPoint), diagramPoint_(diagramPoint) {}

DGPoint DGEvent::getMousePoint() const {
    if (!receiver_) return diagramPoint_;
    DGPoint o = receiver_->getAbsoluteOrigin();
    // With the receiver's origin at (100, 50), diagram point (130, 70) becomes (30, 20).
    return {diagramPoint_.x - o.x, diagramPoint_.y - o.y};
}

DGRect DGEvent::getControlDisplayRect() const { return control_ ? control_->getDisplayRect() : DGRect{}; }
