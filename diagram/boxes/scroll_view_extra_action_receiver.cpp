/*
 * Scrolls a field list by timer while a dragged field is held near its top or bottom. Each
 * drag-over event picks a direction from the pointer's place and starts or stops the timer, and
 * each tick moves the nearest scroll view above this object by one step.
 */
#include "diagram/boxes/scroll_view_extra_action_receiver.h"

#include <algorithm>

#include "diagram/boxes/find_parent.h"
#include "diagram/canvas/diagram.h"
#include "diagram/widgets/scroll_view.h"
#include "platform/libdg/dg_timer.h"

namespace YX::DiagramDG {

namespace {

YXDGScrollView* nearestScrollView(const DGObject* object) {
    for (DGObject* p = object ? object->getParent() : nullptr; p; p = p->getParent())
        if (auto* view = dynamic_cast<YXDGScrollView*>(p)) return view;
    return nullptr;
}

} // namespace

YXDGBaseItemBody::ScrollViewExtraActionReceiver::ScrollViewExtraActionReceiver() : timer_(dgCreateTimer()) {
    setMarginConstraint(AnchorAll);
    registerEventResponder(DGEventResponderType::DragOver, [this](const DGEvent& e) { return responderDragOver(e); });
    registerEventResponder(DGEventResponderType::DragLeave, [this](const DGEvent& e) { return responderDragLeave(e); });
}

YXDGBaseItemBody::ScrollViewExtraActionReceiver::~ScrollViewExtraActionReceiver() = default;

bool YXDGBaseItemBody::ScrollViewExtraActionReceiver::isScrolling() const { return timer_->isRunning(); }

int32_t YXDGBaseItemBody::ScrollViewExtraActionReceiver::steppedOffset(int32_t offset, int32_t direction, int32_t step,
                                                                       int64_t contentHeight, int32_t viewHeight) {
    // Content 500 in a view of 200 ends at 300, so 299 stepped down by 2 gives 300. Content
    // shorter than the view ends at 0. The sums are 64-bit so that they cannot overflow before the
    // clamp.
    const int64_t end = std::max<int64_t>(contentHeight - viewHeight, 0);
    return int32_t(std::clamp<int64_t>(int64_t(offset) + int64_t(direction) * step, 0, end));
}

bool YXDGBaseItemBody::ScrollViewExtraActionReceiver::responderDragOver(const DGEvent& event) {
    const YXDGDiagram* canvas = findParentDiagram(this);
    if (!canvas || !canvas->fieldDrag.active) return true;
    const DGRect b = getBoundingRect();
    const DGPoint p = event.getMousePoint();
    int32_t direction = 0;
    // Tested first, so the top band wins in a list too low to hold both bands apart.
    if (dgPointInRect(p, {0, 0, b.width, bandHeight}))
        direction = -1;
    else if (dgPointInRect(p, {0, b.height - bandHeight, b.width, bandHeight}))
        direction = 1;
    // The pointer can return to the middle without leaving this object, so the leave handler alone
    // would not stop the scrolling.
    if (direction == 0) {
        timer_->stop();
        return true;
    }
    timer_->setTimerOwner(event.getControl());
    // Set again at each event because the direction is captured by value.
    timer_->setTimerFunc([this, direction] {
        YXDGScrollView* view = nearestScrollView(this);
        if (!view) return;
        const DGPoint offset = view->getContentOffset();
        view->setContentOffset({offset.x, steppedOffset(offset.y, direction, scrollStep, view->getContentHeight(),
                                                        view->getContentRect().height)});
        view->setRequireToVerifyLayout(true);
        view->layout();
        view->repaint();
    });
    timer_->start(IntervalMs);
    return true;
}

bool YXDGBaseItemBody::ScrollViewExtraActionReceiver::responderDragLeave(const DGEvent&) {
    timer_->stop();
    return true;
}

} // namespace YX::DiagramDG
