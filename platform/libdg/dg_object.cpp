/*
 * Keeps the object tree consistent while it is changed, laid out, invalidated and sent events.
 * Changes to frames and children end in two effects: a dirty rect, which is translated to the
 * root's space and passed to DGControl, and a layout mark, which also flags the ancestors so that
 * layout() can descend only into branches with work. Attaching and detaching keep parent_ and
 * children_ in step, and the destructor relies on that to unhook objects. For events, each object
 * offers a yes/no test, a filter hook and one replaceable responder per type, and notes itself in
 * the event as receiver before any of them runs.
 */
#include "platform/libdg/dg_object.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_paint_tree.h"

namespace {

// Types count from 1 and slots from 0, so type 1 uses slot 0. Check validSlot first: a type of 0
// would wrap to a huge index.
size_t slotOf(DGEventResponderType type) { return size_t(int32_t(type) - 1); }

bool validSlot(DGEventResponderType type) {
    int32_t t = int32_t(type);
    return t >= 1 && t <= DGEventResponderTypeCount;
}

// Clears inCustomLayout even when a customLayout throws.
struct LayoutScope {
    bool& flag;
    explicit LayoutScope(bool& f) : flag(f) { flag = true; }
    ~LayoutScope() { flag = false; }
};

} // namespace

DGObject::DGObject() = default;

// Deletes the subtree, then takes the object out of its parent's list if it still has a parent.
DGObject::~DGObject() {
    // Children first, last to first; each is unhooked before it is deleted so
    // that it does not try to detach itself from us.
    while (!children_.empty()) {
        DGObject* child = children_.back();
        children_.pop_back();
        child->parent_ = nullptr;
        delete child;
    }
    if (parent_) {
        // A child is listed once; searched from the end, where the children
        // that a parent deletes one by one, last first, stand, so that
        // emptying a parent that way stays linear.
        auto& siblings = parent_->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), this);
        // A reverse iterator's base() is one element further on, so next(it).base() is the element
        // itself. With children a, b, c and this being b, it.base() would point at c and erase the
        // wrong sibling.
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
        parent_ = nullptr;
    }
    DGControl::forgetObject(this);
}

void DGObject::requireLayoutMarked() {}
void DGObject::customLayout() {}

bool DGObject::shouldTriggerMouseDown(const DGEvent&) { return true; }
bool DGObject::customMouseDown(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseMove(const DGEvent&) { return true; }
bool DGObject::customMouseMove(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseUp(const DGEvent&) { return true; }
bool DGObject::customMouseUp(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseEnter(const DGEvent&) { return true; }
bool DGObject::customMouseEnter(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseLeave(const DGEvent&) { return true; }
bool DGObject::customMouseLeave(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseWheel(const DGEvent&) { return true; }
bool DGObject::customMouseWheel(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseDoubleClick(const DGEvent&) { return true; }
bool DGObject::customMouseDoubleClick(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseDragging(const DGEvent&) { return true; }
bool DGObject::customMouseDragging(const DGEvent&) { return false; }
bool DGObject::shouldTriggerMouseDrop(const DGEvent&) { return true; }
bool DGObject::customMouseDrop(const DGEvent&) { return false; }
bool DGObject::shouldTriggerDragEnter(const DGEvent&) { return true; }
bool DGObject::customDragEnter(const DGEvent&) { return false; }
bool DGObject::shouldTriggerDragOver(const DGEvent&) { return true; }
bool DGObject::customDragOver(const DGEvent&) { return false; }
bool DGObject::shouldTriggerDragLeave(const DGEvent&) { return true; }
bool DGObject::customDragLeave(const DGEvent&) { return false; }
bool DGObject::shouldTriggerKeyDown(const DGEvent&) { return true; }
bool DGObject::customKeyDown(const DGEvent&) { return false; }
bool DGObject::shouldTriggerKeyUp(const DGEvent&) { return true; }
bool DGObject::customKeyUp(const DGEvent&) { return false; }

DGColor DGObject::getBackgroundColor() const { return backgroundColor_; }
// Stores the value and invalidates nothing, unlike setRect and setVisible; a caller that wants the
// change seen has to invalidate. setSelectable and setSelected work the same way.
void DGObject::setBackgroundColor(const DGColor& color) { backgroundColor_ = color; }

// Stops at the first ancestor already flagged, since the walk that flagged it went on upwards.
// Marking many objects below one parent therefore climbs the full path only once.
void DGObject::markAncestors() {
    for (DGObject* p = parent_; p && !p->descendantNeedsLayout_; p = p->parent_) p->descendantNeedsLayout_ = true;
}

// With required false only the object's own mark goes: includeDescendants is ignored, and
// descendantNeedsLayout_ stays, so marked children are still reached by the next layout().
void DGObject::setRequireToVerifyLayout(bool required, bool includeDescendants) {
    if (!required) {
        layoutRequired_ = false;
        return;
    }
    if (!inCustomLayout_) {
        layoutRequired_ = true;
        markAncestors();
        // An override of requireLayoutMarked may mark this object again; the flag keeps that from
        // calling the hook recursively, and Reset clears it even if the hook throws.
        if (!inLayoutMarkedHook_) {
            inLayoutMarkedHook_ = true;
            struct Reset {
                bool& f;
                ~Reset() { f = false; }
            } reset{inLayoutMarkedHook_};
            requireLayoutMarked();
        }
    }
    // Runs even inside the object's own customLayout. Its own mark is dropped then, but each
    // descendant's mark flags this object through markAncestors, so the children are still laid
    // out.
    if (includeDescendants) {
        std::vector<DGObject*> stack(children_.begin(), children_.end());
        while (!stack.empty()) {
            DGObject* o = stack.back();
            stack.pop_back();
            // Goes through the virtual method with includeDescendants false: each object's hook
            // runs, while the stack alone handles the descent.
            o->setRequireToVerifyLayout(true, false);
            stack.insert(stack.end(), o->children_.begin(), o->children_.end());
        }
    }
}

DGObject* DGObject::getParent() const { return parent_; }
bool DGObject::getVisible() const { return visible_; }

// Hiding invalidates before the flag changes and showing invalidates after it, so that
// invalidate() runs on a visible object both times. Layout is not marked.
void DGObject::setVisible(bool visible) {
    if (visible_ == visible) return;
    if (!visible) invalidate();
    visible_ = visible;
    if (visible) invalidate();
}

bool DGObject::getSelectable() const { return selectable_; }
void DGObject::setSelectable(bool selectable) { selectable_ = selectable; }
bool DGObject::getSelected() const { return selected_; }
void DGObject::setSelected(bool selected) { selected_ = selected; }
DGRect DGObject::getRect() const { return rect_; }

// An unchanged rect returns early, which lets repeated layout passes settle: a customLayout that
// sets the same child frames again marks nothing. A pure move marks the object just as a resize
// does. The parent is only flagged as having a marked descendant; its own customLayout is not
// requested. An object without a parent gets no invalidation here.
void DGObject::setRect(const DGRect& rect) {
    if (rect == rect_) return;
    // The old and the new area both need painting; they are in the parent's
    // space, which is where our frame lives.
    if (parent_) parent_->invalidateRect(rect_);
    rect_ = rect;
    if (parent_) parent_->invalidateRect(rect_);
    setRequireToVerifyLayout(true);
}

DGRect DGObject::getBoundingRect() const { return {0, 0, rect_.width, rect_.height}; }
DGRect DGObject::getContentRect() const { return getBoundingRect(); }

void DGObject::layout() {
    if (layoutRequired_) {
        // The mark is cleared before customLayout runs. Children that customLayout resizes flag
        // this object, and as descendantNeedsLayout_ is read only afterwards, they are laid out in
        // this same call.
        layoutRequired_ = false;
        LayoutScope scope(inCustomLayout_);
        customLayout();
    }
    if (descendantNeedsLayout_) {
        // Cleared before the walk, so that marks made during it survive. If the second child's
        // layout resizes the first, which has already been visited, the first is marked, this
        // object is flagged again, and the next pass picks both up.
        descendantNeedsLayout_ = false;
        // A child's layout may add or remove siblings: walk a copy and skip
        // the ones that left.
        std::vector<DGObject*> snapshot = children_;
        // A sibling's layout may delete a child outright, and reading its parent_ would then touch
        // freed memory; this is why the loop tests the entry for null before anything else.
        DGControl::TrackedList tracked(snapshot);
        // A child marked neither itself nor below has nothing to lay out.
        for (DGObject* child : snapshot)
            if (child && child->parent_ == this && child->needsLayout()) child->layout();
    }
}

void DGObject::autoResize() {}
size_t DGObject::getChildrenCount() const { return children_.size(); }
DGObject* DGObject::getChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }

// When the child is null, this object or one of its ancestors, nothing happens and ownership does
// not pass. Adding a child that is already here detaches it and appends it again, which moves it
// to the top of the painting order.
void DGObject::addChild(DGObject* child) {
    if (!child || child == this) return;
    for (DGObject* p = parent_; p; p = p->parent_)
        if (p == child) return; // would make a cycle
    if (child->parent_) {
        DGObject* old = child->parent_;
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        // Detaching through the former parent also invalidates the area the child leaves and marks
        // that parent for layout.
        if (it != old->children_.end()) old->detachChildAt(size_t(it - old->children_.begin()));
    }
    children_.push_back(child);
    child->parent_ = this;
    // The child may bring marks from before it was attached, as every new object does. Its new
    // ancestors have not heard of them, and layout() would skip the branch without their flags.
    if (child->needsLayout()) child->markAncestors();
    invalidateRect(child->rect_);
    setRequireToVerifyLayout(true);
}

// The index must be in range; the callers check it. The child keeps its frame and its layout marks
// and becomes the root of its own tree.
void DGObject::detachChildAt(size_t index) {
    DGObject* child = children_[index];
    invalidateRect(child->rect_);
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    child->parent_ = nullptr;
    DGControl::forgetSubtreeHover(child);
    setRequireToVerifyLayout(true);
}

void DGObject::removeChild(size_t index) {
    if (index < children_.size()) detachChildAt(index);
}

void DGObject::removeChild(DGObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChildAt(size_t(it - children_.begin()));
}

void DGObject::clearChildren() {
    if (children_.empty()) return;
    invalidate();
    std::vector<DGObject*> old;
    // The list is emptied and every parent_ cleared before the first delete. A child's destructor
    // then has no parent to search, and code running during the deletes finds no half-deleted
    // children here.
    old.swap(children_);
    for (DGObject* child : old) child->parent_ = nullptr;
    for (auto it = old.rbegin(); it != old.rend(); ++it) delete *it;
    setRequireToVerifyLayout(true);
}

// The last child is painted on top. A child already last, or not a child at all, changes nothing;
// a new order needs painting but no layout.
void DGObject::bringChildToFront(DGObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || it + 1 == children_.end()) return;
    children_.erase(it);
    children_.push_back(child);
    invalidateRect(child->rect_);
}

// Only ever raises a child: one that is already anywhere above other keeps its place, even if it
// is not directly above.
void DGObject::bringChildOverChild(DGObject* child, DGObject* other) {
    auto it = std::find(children_.begin(), children_.end(), child);
    auto ot = std::find(children_.begin(), children_.end(), other);
    if (it == children_.end() || ot == children_.end() || it == ot) return;
    if (it > ot) return; // already over it
    children_.erase(it);
    // Erasing invalidated ot, so other is looked up again. With a, b, c and a going over b, the
    // erase leaves b, c and the insert after b gives b, a, c.
    ot = std::find(children_.begin(), children_.end(), other);
    children_.insert(ot + 1, child);
    invalidateRect(child->rect_);
}

DGObject* DGObject::getRoot() {
    DGObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

const DGObject* DGObject::getRoot() const {
    const DGObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Sums the frame origins from this object up to, but not including, the root. With a root at (10,
// 10), a child at (5, 5) and a grandchild at (2, 3), the grandchild's origin is (7, 8).
DGPoint DGObject::getAbsoluteOrigin() const {
    // The root's own frame position does not move its space.
    DGPoint p{};
    for (const DGObject* o = this; o->parent_; o = o->parent_) {
        p.x += o->rect_.x;
        p.y += o->rect_.y;
    }
    return p;
}

// Goes by way of the root's space, so target has to be in the same tree for the result to mean
// anything. With this object at (7, 8) and target at (5, 5), point (1, 1) becomes (3, 4).
DGPoint DGObject::translatePoint(const DGPoint& point, const DGObject* target) const {
    DGPoint from = getAbsoluteOrigin();
    DGPoint to = target ? target->getAbsoluteOrigin() : DGPoint{};
    return {point.x + from.x - to.x, point.y + from.y - to.y};
}

// Spaces differ only by an offset, so the size carries over unchanged.
DGRect DGObject::translateRect(const DGRect& rect, const DGObject* target) const {
    DGPoint o = translatePoint({rect.x, rect.y}, target);
    return {o.x, o.y, rect.width, rect.height};
}

// The rect is neither clipped to the object's frame nor tested against visibility here; it is only
// moved to the root's space.
void DGObject::invalidateRect(const DGRect& rectInOwnSpace) {
    if (dgIsEmptyRect(rectInOwnSpace)) return;
    DGControl::invalidateTreeRect(getRoot(), translateRect(rectInOwnSpace, nullptr));
}

void DGObject::invalidate() { invalidateRect(getBoundingRect()); }

void DGObject::flushDirtyRect() { DGControl::flushTree(getRoot()); }

void DGObject::repaint() {
    invalidate();
    flushDirtyRect();
}

// Draws nothing of the object's own. An override paints its content first and then calls this, as
// DGLabel::paint does, to keep the children on top.
void DGObject::paint(DGPaintConfig* config, const DGRect& dirtyRect) { dgPaintChildren(this, config, dirtyRect); }

// One responder per type: a second registration replaces the first. A type out of range is
// ignored.
void DGObject::registerEventResponder(DGEventResponderType type, DGEventResponder responder) {
    if (!validSlot(type)) return;
    responders_[slotOf(type)] = std::move(responder);
}

bool DGObject::hasEventResponder(DGEventResponderType type) const {
    return validSlot(type) && bool(responders_[slotOf(type)]);
}

// True means pass the event on, the reverse of callCustomHook, where true swallows it. Nothing of
// this object is read once the responder has been called.
bool DGObject::callEventResponder(DGEventResponderType type, const DGEvent& event) {
    if (!hasEventResponder(type)) return true;
    // A copy: the responder may replace itself while it runs.
    DGEventResponder responder = responders_[slotOf(type)];
    event.setReceiver(this);
    return responder(event);
}

bool DGObject::shouldTrigger(DGEventResponderType type, const DGEvent& event) {
    event.setReceiver(this);
    switch (type) {
    case DGEventResponderType::MouseDown: return shouldTriggerMouseDown(event);
    case DGEventResponderType::MouseMove: return shouldTriggerMouseMove(event);
    case DGEventResponderType::MouseUp: return shouldTriggerMouseUp(event);
    case DGEventResponderType::MouseEnter: return shouldTriggerMouseEnter(event);
    case DGEventResponderType::MouseLeave: return shouldTriggerMouseLeave(event);
    case DGEventResponderType::MouseWheel: return shouldTriggerMouseWheel(event);
    case DGEventResponderType::MouseDoubleClick: return shouldTriggerMouseDoubleClick(event);
    case DGEventResponderType::MouseDragging: return shouldTriggerMouseDragging(event);
    case DGEventResponderType::MouseDrop: return shouldTriggerMouseDrop(event);
    case DGEventResponderType::DragEnter: return shouldTriggerDragEnter(event);
    case DGEventResponderType::DragOver: return shouldTriggerDragOver(event);
    case DGEventResponderType::DragLeave: return shouldTriggerDragLeave(event);
    case DGEventResponderType::KeyDown: return shouldTriggerKeyDown(event);
    case DGEventResponderType::KeyUp: return shouldTriggerKeyUp(event);
    }
    // Reached only by a value outside the listed types; such an event is let through, and
    // callCustomHook likewise does not swallow it. A new type needs a case in both switches.
    return true;
}

bool DGObject::callCustomHook(DGEventResponderType type, const DGEvent& event) {
    event.setReceiver(this);
    switch (type) {
    case DGEventResponderType::MouseDown: return customMouseDown(event);
    case DGEventResponderType::MouseMove: return customMouseMove(event);
    case DGEventResponderType::MouseUp: return customMouseUp(event);
    case DGEventResponderType::MouseEnter: return customMouseEnter(event);
    case DGEventResponderType::MouseLeave: return customMouseLeave(event);
    case DGEventResponderType::MouseWheel: return customMouseWheel(event);
    case DGEventResponderType::MouseDoubleClick: return customMouseDoubleClick(event);
    case DGEventResponderType::MouseDragging: return customMouseDragging(event);
    case DGEventResponderType::MouseDrop: return customMouseDrop(event);
    case DGEventResponderType::DragEnter: return customDragEnter(event);
    case DGEventResponderType::DragOver: return customDragOver(event);
    case DGEventResponderType::DragLeave: return customDragLeave(event);
    case DGEventResponderType::KeyDown: return customKeyDown(event);
    case DGEventResponderType::KeyUp: return customKeyUp(event);
    }
    return false;
}
