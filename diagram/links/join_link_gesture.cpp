// What a join link does with the pointer: the link cursor over its badge,
// selection on a press, and activation by a click (once the double-click
// delay has passed without a second click) or by a double click.
#include <algorithm>

#include "diagram/boxes/find_parent.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/diagram.h"
#include "diagram/links/join_link.h"
#include "model/localized_texts.h"
#include "platform/libdg/dg_timer.h"

namespace YX::DiagramDG {

namespace {

// min(double-click interval, 200) as the host set it; an interval below 0
// waits no time rather than almost fifty days.
uint32_t singleClickDelayMs() {
    const int32_t delay = std::min(YXDoubleClickInterval::get(), YXDGJoinLink::LongestSingleClickDelayMs);
    return delay < 0 ? 0 : uint32_t(delay);
}

} // namespace

bool YXDGJoinLink::responderMouseMove(const DGEvent&) {
    if (YXDGDiagram* canvas = findParentDiagram(this))
        if (DGContext* context = canvas->getContext()) context->notifyCursorChange(canvas, DGCursorLink);
    return false;
}

bool YXDGJoinLink::responderMouseDown(const DGEvent& event) {
    if (YXDGDiagram* canvas = findParentDiagram(this)) canvas->handleJoinLinkPressed(this, event);
    return false;
}

bool YXDGJoinLink::responderMouseUp(const DGEvent& event) {
    if (!event.containsEventKey(DGEventKeyLeftButton)) return false;
    DoubleClickGestureData& gesture = doubleClickGesture_;
    if (!gesture.waiting) {
        gesture.waiting = true;
        gesture.timer->setTimerFunc([this] { gestureTimerExpired(); });
        gesture.timer->start(singleClickDelayMs(), event.getControl());
    } else {
        gesture.waiting = false;
        gesture.timer->stop();
    }
    return false;
}

void YXDGJoinLink::gestureTimerExpired() {
    doubleClickGesture_.timer->stop();
    doubleClickGesture_.waiting = false;
    activate();
}

bool YXDGJoinLink::responderMouseDoubleClick(const DGEvent&) {
    // The activation may delete this link: it is invalidated first.
    invalidate();
    activate();
    return false;
}

// The handler may remove and delete this link: nothing of it is touched
// once the handler runs.
void YXDGJoinLink::activate() {
    YXDGDiagram* canvas = findParentDiagram(this);
    YXDGContext* context = canvas ? canvas->getDiagramContext() : nullptr;
    if (!context || !context->joinLinkActivated) return;
    auto handler = context->joinLinkActivated;
    handler(this, true);
}

} // namespace YX::DiagramDG
