/*
 * Connects a host view to the diagram that its context makes active: it converts between view
 * pixels and diagram units, turns raw input into events, and gathers and paints dirty areas. Input
 * handlers lay the diagram out first, then build the event and find the objects under the point,
 * since both depend on current rectangles. The diagram's hook may swallow a mouse event; otherwise
 * it goes from object to object until a responder stops it. Responders may destroy objects, so
 * object lists that live across such calls are registered and get their dead entries set to null.
 */
#include "platform/libdg/dg_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_object.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_timer.h"

namespace {

// Every list of object pointers that must not keep a destroyed object: the
// controls' hover, drag-hover and capture lists and the snapshots that
// dispatch, layout and paint walk. User-interface thread only.
std::vector<std::vector<DGObject*>*>& trackedLists() {
    static std::vector<std::vector<DGObject*>*> lists;
    return lists;
}

void untrack(std::vector<DGObject*>* list) {
    auto& lists = trackedLists();
    // Searches from the back because snapshots come and go like a stack, so the wanted list is
    // usually the newest.
    auto it = std::find(lists.rbegin(), lists.rend(), list);
    // Turns the reverse iterator into a forward one for the same element: for the last of three
    // lists, next(it).base() points at index 2.
    if (it != lists.rend()) lists.erase(std::next(it).base());
}

std::vector<DGControl*>& allControls() {
    static std::vector<DGControl*> controls;
    return controls;
}

// Must stay in ascending order: zoomIn takes the first larger step from the front, zoomOut the
// first smaller one from the back.
constexpr double ZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// Cuts toward zero, so -0.5 becomes 0 and not -1.
int32_t truncToInt(double v) { return int32_t(std::trunc(v)); }

bool contains(const std::vector<DGObject*>& list, const DGObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

} // namespace

// Registers the address of the caller's vector, so the vector must be declared before the tracker
// and stay in place until the tracker is gone.
DGControl::TrackedList::TrackedList(std::vector<DGObject*>& list) : list_(&list) { trackedLists().push_back(list_); }
DGControl::TrackedList::~TrackedList() { untrack(list_); }

// Entries are set to null and not erased, because a loop may be walking the list at this moment
// and its iterators must stay valid. This is why the loops that call responders test for null.
void DGControl::forgetObject(const DGObject* object) {
    for (auto* list : trackedLists())
        for (auto& entry : *list)
            if (entry == object) entry = nullptr;
}

void DGControl::forgetSubtreeHover(DGObject* object) {
    // Collects the object and all its descendants with an explicit stack, so the depth of the tree
    // does not load the call stack.
    std::vector<DGObject*> stack{object};
    std::vector<DGObject*> subtree;
    while (!stack.empty()) {
        DGObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        o->hovered_ = o->pressed_ = o->dragHovered_ = false;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    // Only the controls' own state forgets the objects: snapshots that a
    // dispatch is walking keep them, since they are alive.
    for (DGControl* c : allControls())
        for (auto* list : {&c->captured_, &c->hovered_, &c->dragHovered_})
            for (auto& entry : *list)
                if (entry && contains(subtree, entry)) entry = nullptr;
}

// The three lists are registered by address and stay so until the destructor removes them, so the
// control must not move in memory.
DGControl::DGControl(DGSize viewSize) : viewSize_(viewSize) {
    trackedLists().push_back(&captured_);
    trackedLists().push_back(&hovered_);
    trackedLists().push_back(&dragHovered_);
    allControls().push_back(this);
}

DGControl::~DGControl() {
    // The flags live in the objects, which may outlive this control; without the reset they would
    // stay hovered or pressed.
    for (auto* list : {&captured_, &hovered_, &dragHovered_})
        for (DGObject* o : *list)
            if (o) o->hovered_ = o->pressed_ = o->dragHovered_ = false;
    untrack(&dragHovered_);
    untrack(&hovered_);
    untrack(&captured_);
    auto& controls = allControls();
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    // The context and the timers hold pointers to this control and must drop them before it is
    // gone.
    if (context_) context_->forgetControl(this);
    DGTimer::forgetControl(this);
}

void DGControl::setViewSize(DGSize size) {
    viewSize_ = size;
    clampOrigin();
    invalidateAll();
}

DGDiagram* DGControl::getActiveDiagram() const { return context_ ? context_->getActiveDiagram(this) : nullptr; }

void DGControl::clampOrigin() {
    DGDiagram* d = getActiveDiagram();
    if (!d) return;
    DGRect r = d->getRect();
    // A diagram 1000 wide in a view of 400 at zoom 2 shows 200 units, so the origin can go up to
    // 800. A diagram smaller than the view gives 0, which pins the origin and keeps the bounds
    // valid for std::clamp.
    int32_t maxX = std::max(0, r.width - truncToInt(viewSize_.width / zoom_));
    int32_t maxY = std::max(0, r.height - truncToInt(viewSize_.height / zoom_));
    origin_.x = std::clamp(origin_.x, 0, maxX);
    origin_.y = std::clamp(origin_.y, 0, maxY);
}

void DGControl::setOrigin(const DGPoint& origin) {
    DGPoint old = origin_;
    origin_ = origin;
    clampOrigin();
    // Compares after clamping, so scrolling against an edge causes no repaint.
    if (old != origin_) invalidateAll();
}

DGPoint DGControl::getViewPosition() const { return {truncToInt(origin_.x * zoom_), truncToInt(origin_.y * zoom_)}; }

// Goes to the next larger step even from a zoom between steps: 1.1 becomes 1.25. At the largest
// step the zoom stays. The small tolerance keeps a rounding error from counting as a step.
void DGControl::zoomIn(int32_t anchorMode, const DGEvent& event) {
    double next = zoom_;
    for (double z : ZoomSteps)
        if (z > zoom_ + 1e-9) {
            next = z;
            break;
        }
    zoomTo(next, anchorMode, event);
}

void DGControl::zoomOut(int32_t anchorMode, const DGEvent& event) {
    double next = zoom_;
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < zoom_ - 1e-9) {
            next = *it;
            break;
        }
    zoomTo(next, anchorMode, event);
}

// The diagram point under the anchor (the pointer when anchorMode asks for it
// and the event has a control, else the view's centre) stays where it is.
void DGControl::zoomTo(double next, int32_t anchorMode, const DGEvent& event) {
    // The anchor is in view pixels.
    DGControlPoint anchor{viewSize_.width / 2, viewSize_.height / 2};
    if (anchorMode != 0 && event.getControl()) anchor = event.getControlPoint();
    // Must be read before zoom_ changes, since the conversion uses the old zoom, origin and
    // offset.
    DGPoint keep = controlSpaceToDiagramSpace(anchor);
    zoom_ = next;
    // Computed again because the centring offset depends on the new zoom.
    DGDoublePoint off = alignOffset();
    // Solves the conversion for the origin. With anchor 200, no offset and a kept point of 200,
    // zoom 2 gives 200 - 100 = 100, and 200 / 2 + 100 is 200 again. The clamp in setOrigin may
    // shift the point near the diagram's edges.
    setOrigin({truncToInt(keep.x - (anchor.x - off.x) / zoom_), truncToInt(keep.y - (anchor.y - off.y) / zoom_)});
    // Needed besides setOrigin, which invalidates nothing when the origin stays the same although
    // the zoom has changed.
    invalidateAll();
}

void DGControl::resetZoom() {
    zoom_ = 1.0;
    clampOrigin();
    invalidateAll();
}

void DGControl::scrollToVisible(const DGRect& r, bool toTopLeft) {
    if (toTopLeft) {
        setOrigin({r.x, r.y});
        return;
    }
    DGRect view = getDisplayRect();
    DGPoint o = origin_;
    // Scrolls as little as needed, each axis for itself. A rectangle wider than the view is
    // aligned at its left edge. With a view from 0 to 100, a rectangle from 150 to 180 moves the
    // origin to 80.
    if (r.x < view.x || r.width > view.width)
        o.x = r.x;
    else if (dgGetMaxX(r) > dgGetMaxX(view))
        o.x = dgGetMaxX(r) - view.width;
    if (r.y < view.y || r.height > view.height)
        o.y = r.y;
    else if (dgGetMaxY(r) > dgGetMaxY(view))
        o.y = dgGetMaxY(r) - view.height;
    setOrigin(o);
}

// Moving the content to the right means showing what lies further left, hence the minus.
void DGControl::moveDiagram(const DGPoint& delta) { setOrigin({origin_.x - delta.x, origin_.y - delta.y}); }

// The margin, in view pixels, that centres a diagram smaller than the view when its align value is
// 1. A diagram 100 wide at zoom 2 in a view of 400 gets (400 - 200) / 2 = 100. An axis that fills
// the view gets 0.
DGDoublePoint DGControl::alignOffset() const {
    DGDiagram* d = getActiveDiagram();
    if (!d || d->getAlign() != 1) return {};
    DGRect r = d->getRect();
    return {std::max(0.0, (viewSize_.width - r.width * zoom_) / 2), std::max(0.0, (viewSize_.height - r.height * zoom_) / 2)};
}

// Takes off the margin first, then the zoom, then adds the origin: with margin 100, zoom 2 and
// origin 0, pixel 150 is diagram unit 25. The function below is the reverse, apart from
// truncation.
DGPoint DGControl::controlSpaceToDiagramSpace(const DGControlPoint& c) const {
    DGDoublePoint off = alignOffset();
    return {truncToInt((c.x - off.x) / zoom_ + origin_.x), truncToInt((c.y - off.y) / zoom_ + origin_.y)};
}

DGControlPoint DGControl::diagramSpaceToControlSpace(const DGPoint& d) const {
    DGDoublePoint off = alignOffset();
    return {truncToInt((d.x - origin_.x) * zoom_ + off.x), truncToInt((d.y - origin_.y) * zoom_ + off.y)};
}

// Rounds outward, unlike the point conversions, so that partly covered pixels are repainted too.
// At zoom 1.5 and origin 0, x = 1 with width 1 covers 1.5 to 3.0 and becomes x = 1, width 2.
DGControlRect DGControl::diagramRectToControlSpace(const DGRect& r) const {
    DGDoublePoint off = alignOffset();
    double x0 = (r.x - origin_.x) * zoom_ + off.x, y0 = (r.y - origin_.y) * zoom_ + off.y;
    double x1 = x0 + r.width * zoom_, y1 = y0 + r.height * zoom_;
    int32_t ix0 = int32_t(std::floor(x0)), iy0 = int32_t(std::floor(y0));
    return {ix0, iy0, int32_t(std::ceil(x1)) - ix0, int32_t(std::ceil(y1)) - iy0};
}

// The view expressed in diagram units. It can start below zero when the diagram is centred: margin
// 100 at zoom 2 gives x = -50.
DGRect DGControl::getDisplayRect() const {
    DGDoublePoint off = alignOffset();
    return {truncToInt(origin_.x - off.x / zoom_), truncToInt(origin_.y - off.y / zoom_),
            truncToInt(viewSize_.width / zoom_), truncToInt(viewSize_.height / zoom_)};
}

// The diagram point is fixed here with the current zoom and origin, so later scrolling does not
// change the event.
DGEvent DGControl::makeEvent(DGEventResponderType type, DGControlPoint point, uint32_t keys) const {
    return DGEvent(type, const_cast<DGControl*>(this), keys, point, controlSpaceToDiagramSpace(point));
}

std::vector<DGObject*> DGControl::objectsUnderPoint(const DGPoint& p) const {
    std::vector<DGObject*> out;
    DGDiagram* d = getActiveDiagram();
    if (!d) return out;
    // Depth-first, children last to first, each object after its children.
    struct Frame {
        DGObject* object;
        DGPoint origin;
        size_t next; // children still to visit, counted from the back
    };
    auto enter = [&](DGObject* o, DGPoint origin, std::vector<Frame>& stack) {
        // A hidden object, or one that the point misses, cuts off its whole subtree. A child that
        // sticks out of its parent is therefore not found there.
        if (!o->getVisible()) return;
        DGRect r = o->getRect();
        if (!dgPointInRect(p, {origin.x, origin.y, r.width, r.height})) return;
        stack.push_back({o, origin, o->children_.size()});
    };
    std::vector<Frame> stack;
    // The diagram is entered at (0, 0) whatever the position in its own rectangle; the origins of
    // descendants are summed up from there.
    enter(d, {0, 0}, stack);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == 0) {
            out.push_back(f.object);
            stack.pop_back();
            continue;
        }
        // For a diagram with children A and B, in this order and both under the point, the result
        // is B, A, diagram.
        DGObject* child = f.object->children_[--f.next];
        DGRect cr = child->getRect();
        DGPoint origin{f.origin.x + cr.x, f.origin.y + cr.y};
        enter(child, origin, stack); // may reallocate: f is not used after this
    }
    return out;
}

// The list is taken by value because responders may change the list it came from, such as
// captured_. True means that a responder returned false, which ends the walk.
bool DGControl::dispatchAlong(std::vector<DGObject*> list, DGEventResponderType type, const DGEvent& event) {
    TrackedList tracked(list);
    for (DGObject* o : list) {
        if (!o || !o->hasEventResponder(type)) continue;
        if (!o->shouldTrigger(type, event)) continue;
        if (!o->callEventResponder(type, event)) return true;
    }
    return false;
}

// True means the diagram's hook has taken the event, and callers then skip the dispatch to
// objects.
bool DGControl::diagramFilters(DGEventResponderType type, const DGEvent& event) {
    DGDiagram* d = getActiveDiagram();
    return d && d->callCustomHook(type, event);
}

void DGControl::updateHover(std::vector<DGObject*>& current, bool DGObject::*flag, DGEventResponderType gate,
                            DGEventResponderType enter, DGEventResponderType leave, const DGEvent& event,
                            const std::vector<DGObject*>& under) {
    std::vector<DGObject*> next;
    // Objects that refuse the gate event do not count as hovered, even when the point is over
    // them.
    for (DGObject* o : under)
        if (o && o->shouldTrigger(gate, event)) next.push_back(o);
    std::vector<DGObject*> leaving, entering;
    // Only differences are reported: going from A, B to B, C tells A to leave and C to enter, and
    // B hears nothing.
    for (DGObject* o : current)
        if (o && !contains(next, o)) leaving.push_back(o);
    for (DGObject* o : next)
        if (!contains(current, o)) entering.push_back(o);
    // The list and the flags are brought up to date before the first responder runs, so responders
    // see the final state. Leave responders run before enter responders.
    current = next;
    for (DGObject* o : leaving) o->*flag = false;
    for (DGObject* o : entering) o->*flag = true;
    // Needed from here on, because a leave responder may destroy an object that is still waiting
    // for its call.
    TrackedList trackLeaving(leaving), trackEntering(entering);
    DGEvent leaveEvent = makeEvent(leave, event.getControlPoint(), event.getEventKeys());
    for (DGObject* o : leaving)
        if (o && o->hasEventResponder(leave) && o->shouldTrigger(leave, leaveEvent))
            o->callEventResponder(leave, leaveEvent);
    DGEvent enterEvent = makeEvent(enter, event.getControlPoint(), event.getEventKeys());
    for (DGObject* o : entering)
        if (o && o->hasEventResponder(enter) && o->shouldTrigger(enter, enterEvent))
            o->callEventResponder(enter, enterEvent);
}

void DGControl::endHover(std::vector<DGObject*>& current, bool DGObject::*flag, DGEventResponderType leave,
                         const DGEvent& event) {
    std::vector<DGObject*> leaving;
    // Empties the hover list before any responder runs, so a nested call finds nothing left to
    // leave.
    leaving.swap(current);
    TrackedList tracked(leaving);
    for (DGObject* o : leaving)
        if (o) o->*flag = false;
    DGEvent leaveEvent = makeEvent(leave, event.getControlPoint(), event.getEventKeys());
    for (DGObject* o : leaving)
        if (o && o->hasEventResponder(leave) && o->shouldTrigger(leave, leaveEvent))
            o->callEventResponder(leave, leaveEvent);
}

void DGControl::handleMouseMove(DGControlPoint point, uint32_t keys) {
    layoutUntilClean();
    // Kept for key events, which carry no position of their own.
    lastPoint_ = point;
    lastKeys_ = keys;
    // During a gesture, dragging goes to the objects captured at the press, wherever the pointer
    // is, and DragOver goes to those under it now. Ordinary hover is frozen until the release.
    if (gestureActive_) {
        gestureDragged_ = true;
        DGEvent drag = makeEvent(DGEventResponderType::MouseDragging, point, keys);
        if (!diagramFilters(DGEventResponderType::MouseDragging, drag))
            dispatchAlong(captured_, DGEventResponderType::MouseDragging, drag);
        // The dragging responders may have moved objects, so the layout is brought up to date
        // before looking under the pointer.
        layoutUntilClean();
        DGEvent over = makeEvent(DGEventResponderType::DragOver, point, keys);
        std::vector<DGObject*> under = objectsUnderPoint(over.getDiagramPoint());
        TrackedList tracked(under);
        updateHover(dragHovered_, &DGObject::dragHovered_, DGEventResponderType::DragOver,
                    DGEventResponderType::DragEnter, DGEventResponderType::DragLeave, over, under);
        if (!diagramFilters(DGEventResponderType::DragOver, over))
            dispatchAlong(under, DGEventResponderType::DragOver, over);
        return;
    }
    DGEvent move = makeEvent(DGEventResponderType::MouseMove, point, keys);
    std::vector<DGObject*> under = objectsUnderPoint(move.getDiagramPoint());
    // The enter and leave responders in updateHover may destroy objects of this list, which is
    // used again for the dispatch.
    TrackedList tracked(under);
    updateHover(hovered_, &DGObject::hovered_, DGEventResponderType::MouseMove, DGEventResponderType::MouseEnter,
                DGEventResponderType::MouseLeave, move, under);
    if (!diagramFilters(DGEventResponderType::MouseMove, move)) dispatchAlong(under, DGEventResponderType::MouseMove, move);
}

void DGControl::handleMouseDown(DGControlPoint point, uint32_t keys) {
    layoutUntilClean();
    lastPoint_ = point;
    lastKeys_ = keys;
    DGEvent down = makeEvent(DGEventResponderType::MouseDown, point, keys);
    // Covers a second press without a release in between: the objects of the earlier gesture lose
    // their pressed flag.
    for (DGObject* o : captured_)
        if (o) o->pressed_ = false;
    // The captured list and the gesture flags are set before the dispatch, so responders already
    // see the pressed state.
    captured_ = objectsUnderPoint(down.getDiagramPoint());
    for (DGObject* o : captured_) o->pressed_ = true;
    gestureActive_ = true;
    gestureDragged_ = false;
    if (!diagramFilters(DGEventResponderType::MouseDown, down)) dispatchAlong(captured_, DGEventResponderType::MouseDown, down);
}

void DGControl::handleMouseUp(DGControlPoint point, uint32_t keys) {
    layoutUntilClean();
    lastPoint_ = point;
    lastKeys_ = keys;
    DGEvent up = makeEvent(DGEventResponderType::MouseUp, point, keys);
    // A release without a press goes to whatever is under the pointer and touches no gesture
    // state.
    if (!gestureActive_) {
        if (!diagramFilters(DGEventResponderType::MouseUp, up))
            dispatchAlong(objectsUnderPoint(up.getDiagramPoint()), DGEventResponderType::MouseUp, up);
        return;
    }
    // Works on a copy: forgetSubtreeHover may null entries in captured_ for objects that are
    // alive, and those should still get their release.
    std::vector<DGObject*> targets = captured_;
    TrackedList tracked(targets);
    // Read before the dispatch, since a responder that feeds input back into the control could
    // change the member.
    bool dragged = gestureDragged_;
    if (!diagramFilters(DGEventResponderType::MouseUp, up)) dispatchAlong(targets, DGEventResponderType::MouseUp, up);
    if (dragged) {
        DGEvent drop = makeEvent(DGEventResponderType::MouseDrop, point, keys);
        if (!diagramFilters(DGEventResponderType::MouseDrop, drop))
            dispatchAlong(targets, DGEventResponderType::MouseDrop, drop);
    }
    // The order seen by responders is MouseUp, MouseDrop after a drag, then DragLeave. Objects
    // keep their pressed flag through all three unless something else clears it.
    endHover(dragHovered_, &DGObject::dragHovered_, DGEventResponderType::DragLeave, up);
    for (DGObject* o : captured_)
        if (o) o->pressed_ = false;
    captured_.clear();
    gestureActive_ = false;
    gestureDragged_ = false;
    // Hover stood still during the gesture, so it is worked out afresh here. If the pointer was
    // released over another object, that object gets its enter event now.
    layoutUntilClean();
    DGEvent move = makeEvent(DGEventResponderType::MouseMove, point, keys);
    std::vector<DGObject*> under = objectsUnderPoint(move.getDiagramPoint());
    TrackedList trackedUnder(under);
    updateHover(hovered_, &DGObject::hovered_, DGEventResponderType::MouseMove, DGEventResponderType::MouseEnter,
                DGEventResponderType::MouseLeave, move, under);
}

void DGControl::handleMouseDoubleClick(DGControlPoint point, uint32_t keys) {
    layoutUntilClean();
    lastPoint_ = point;
    lastKeys_ = keys;
    DGEvent dbl = makeEvent(DGEventResponderType::MouseDoubleClick, point, keys);
    if (!diagramFilters(DGEventResponderType::MouseDoubleClick, dbl))
        dispatchAlong(objectsUnderPoint(dbl.getDiagramPoint()), DGEventResponderType::MouseDoubleClick, dbl);
}

void DGControl::handleMouseWheel(DGControlPoint point, uint32_t keys, DGDoublePoint delta) {
    layoutUntilClean();
    lastPoint_ = point;
    lastKeys_ = keys;
    DGEvent wheel = makeEvent(DGEventResponderType::MouseWheel, point, keys);
    wheel.setWheelDelta(delta);
    if (diagramFilters(DGEventResponderType::MouseWheel, wheel)) return;
    if (dispatchAlong(objectsUnderPoint(wheel.getDiagramPoint()), DGEventResponderType::MouseWheel, wheel)) return;
    DGDiagram* d = getActiveDiagram();
    // Scrolls only when neither the hook nor a responder has taken the event. A delta of 1 at zoom
    // 2 moves the origin by 20 units, which is 40 view pixels at any zoom, apart from truncation.
    if (d && d->isGlobalSmoothScrollingEventDiagram())
        setOrigin({origin_.x + truncToInt(delta.x * 40 / zoom_), origin_.y + truncToInt(delta.y * 40 / zoom_)});
}

namespace {

void dispatchKey(DGControl* control, DGObject* root, DGEventResponderType type, const DGEvent& event) {
    // The order is fixed before any call, root first and then children from first to last, which
    // is not the mouse order. Objects added by a responder are not visited, and destroyed ones
    // become null.
    std::vector<DGObject*> order;
    std::vector<DGObject*> stack{root};
    while (!stack.empty()) {
        DGObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        const auto& children = o->getChildren();
        // Pushed in reverse so that the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    (void)control;
    DGControl::TrackedList tracked(order);
    for (DGObject* o : order) {
        if (!o) continue;
        // Here each object's hook is asked, not just the diagram's. A hook ends the walk with
        // true, a responder with false.
        if (o->callCustomHook(type, event)) return;
        if (o->hasEventResponder(type) && o->shouldTrigger(type, event) && !o->callEventResponder(type, event))
            return;
    }
}

} // namespace

void DGControl::handleKeyDown(int32_t keyCode, uint32_t keys) {
    layoutUntilClean();
    DGDiagram* d = getActiveDiagram();
    if (!d) return;
    // Uses the position of the last mouse event, since a key event has none.
    DGEvent key = makeEvent(DGEventResponderType::KeyDown, lastPoint_, keys);
    key.setKeyCode(keyCode);
    dispatchKey(this, d, DGEventResponderType::KeyDown, key);
}

void DGControl::handleKeyUp(int32_t keyCode, uint32_t keys) {
    layoutUntilClean();
    DGDiagram* d = getActiveDiagram();
    if (!d) return;
    DGEvent key = makeEvent(DGEventResponderType::KeyUp, lastPoint_, keys);
    key.setKeyCode(keyCode);
    dispatchKey(this, d, DGEventResponderType::KeyUp, key);
}

bool DGControl::layoutUntilClean() {
    DGDiagram* d = getActiveDiagram();
    if (!d) return true;
    // Unless mode is 2, the diagram takes the size of the view: 400 x 300 pixels at zoom 2 make it
    // 200 x 150 units.
    if (d->mode != 2) {
        DGRect r = d->getRect();
        d->setRect({r.x, r.y, truncToInt(viewSize_.width / zoom_), truncToInt(viewSize_.height / zoom_)});
    }
    // A layout pass may ask for another, so passes repeat up to a limit, and the result tells
    // whether the tree settled. The clamp follows because the diagram's size may have changed.
    for (int i = 0; i < DGObject::MaxLayoutPasses && d->needsLayout(); ++i) d->layout();
    clampOrigin();
    return !d->needsLayout();
}

void DGControl::invalidateControlRect(const DGControlRect& rect) {
    DGRect r{rect.x, rect.y, rect.width, rect.height};
    // Cuts the area to the view, then joins it to the one dirty rectangle, so two changes far
    // apart also mark the space between them.
    r = dgIntersectionRect(r, {0, 0, viewSize_.width, viewSize_.height});
    DGRect u = dgUnionRect({dirty_.x, dirty_.y, dirty_.width, dirty_.height}, r);
    dirty_ = {u.x, u.y, u.width, u.height};
}

void DGControl::invalidateAll() { invalidateControlRect({0, 0, viewSize_.width, viewSize_.height}); }

namespace {

// The controls that show the tree of root (a diagram), without a list made
// for them: every invalidation of every object comes here.
template <class F>
void forEachControlShowingTree(const DGObject* root, const std::map<DGControl*, DGDiagram*>* active, F&& f) {
    // No map means that the diagram belongs to no context, so no control shows it. The callback
    // must not change the map while it is being walked.
    if (!active) return;
    for (auto& [control, shown] : *active)
        if (shown && shown == root) f(control);
}

} // namespace

void DGControl::invalidateTreeRect(DGObject* root, const DGRect& rect) {
    // The test makes the cast below valid. A tree not yet attached to a diagram has another kind
    // of root and is ignored.
    if (!root || !root->isDiagram_) return;
    DGContext* context = static_cast<DGDiagram*>(root)->getContext();
    forEachControlShowingTree(root, context ? &context->active_ : nullptr,
                              [&](DGControl* c) { c->invalidateControlRect(c->diagramRectToControlSpace(rect)); });
}

void DGControl::flushTree(DGObject* root) {
    if (!root || !root->isDiagram_) return;
    DGContext* context = static_cast<DGDiagram*>(root)->getContext();
    // Only counts the request; nothing is painted here.
    forEachControlShowingTree(root, context ? &context->active_ : nullptr, [](DGControl* c) { ++c->flushRequests_; });
}

namespace {

// Destroying the painter gives the surface its earlier state back, so it has to happen before the
// enclosing clip is popped. In paint() the guards end in that order.
struct PainterGuard {
    DGPainter* p;
    ~PainterGuard() { dgDestroyPainter(p); }
};

struct ClipGuard {
    DGPaintSurface& s;
    ~ClipGuard() { s.popClip(); }
};

} // namespace

void DGControl::paint(DGPaintSurface& surface, const DGControlRect& rect) {
    // Comes before dirty_ is read, so that areas invalidated by the layout are taken into account.
    layoutUntilClean();
    DGRect area = dgIntersectionRect({rect.x, rect.y, rect.width, rect.height}, {0, 0, viewSize_.width, viewSize_.height});
    if (dgIsEmptyRect(area)) return;
    // Cleared before painting: what a paint invalidates stays dirty.
    DGRect dr{dirty_.x, dirty_.y, dirty_.width, dirty_.height};
    // Cleared only if this paint covers all of it. Painting 0 to 20 of a dirty range 0 to 50
    // leaves the whole range dirty.
    if (dgIsEmptyRect(dr) || dgContainsRect(area, dr)) dirty_ = {};
    surface.pushClip({}, dgMakeDoubleRect(area));
    ClipGuard outer{surface};
    DGDiagram* d = getActiveDiagram();
    // Fills the area in view pixels, before the diagram, so it shows around a diagram that does
    // not fill the view.
    if (d && d->surroundingColor.alpha > 0) {
        PainterGuard g{surface.createPainter({})};
        g.p->setColor(d->surroundingColor);
        g.p->addRect(area);
        g.p->fill();
    }
    if (d) {
        DGDoublePoint off = alignOffset();
        // Must place points as diagramSpaceToControlSpace does, or what is drawn and what the
        // pointer hits would drift apart.
        DGMatrix m = DGMatrix{}.translated(off.x, off.y).scaled(zoom_, zoom_).translated(-origin_.x, -origin_.y);
        // The diagram-space part of the area, rounded outward.
        DGMatrix inv = m.inverted();
        DGDoublePoint a = inv.apply({double(area.x), double(area.y)});
        DGDoublePoint b = inv.apply({double(dgGetMaxX(area)), double(dgGetMaxY(area))});
        int32_t x0 = int32_t(std::floor(a.x)), y0 = int32_t(std::floor(a.y));
        // At zoom 2 and origin 0, an area from 0 to 101 pixels is 0 to 50.5 units and is widened
        // to 51.
        DGRect dirty{x0, y0, int32_t(std::ceil(b.x)) - x0, int32_t(std::ceil(b.y)) - y0};
        DGRect bounds = d->getBoundingRect();
        dirty = dgIntersectionRect(dirty, bounds);
        if (!dgIsEmptyRect(dirty)) {
            // Set in diagram units, so the diagram's drawing is held to its bounding rectangle as
            // well as to the area above.
            surface.pushClip(m, dgMakeDoubleRect(bounds));
            ClipGuard inner{surface};
            DGPaintConfig config;
            config.surface = &surface;
            config.transform = m;
            config.object = d;
            d->paint(&config, dirty);
        }
    }
}

void DGControl::paintDirty(DGPaintSurface& surface) {
    // A copy, because paint() takes its rectangle by reference and changes dirty_ on the way.
    DGControlRect r = dirty_;
    if (r.width <= 0 || r.height <= 0) return;
    paint(surface, r);
}

void DGControl::setCursor(int32_t cursor) {
    // Repeats are dropped, so the history holds changes only.
    if (cursor == cursor_) return;
    cursor_ = cursor;
    cursorHistory_.push_back(cursor);
}

void DGControl::addRightClickRequest(DGRightClickRequest request) {
    // The stored event outlives the dispatch: it must not keep the object
    // that received it.
    request.param.event.setReceiver(nullptr);
    // Stored before the handler is called, so requests are kept even when no handler is set.
    rightClicks_.push_back(std::move(request));
    if (rightClickHandler_) {
        auto handler = rightClickHandler_; // may replace itself
        handler(rightClicks_.back());
    }
}
