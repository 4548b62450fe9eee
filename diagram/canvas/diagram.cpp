/*
 * Runs the canvas on which boxes and links are selected, dragged, joined by their fields and
 * deleted, and reports these actions to the context's handlers. A press on a box or link updates
 * the selection and may request a menu. During a left-button drag customMouseDragging records the
 * pointer and runs the auto-scroll timer, whose ticks carry the rubber band, the field drag or the
 * dragged boxes along with the view; customMouseDrop stops it. removeChild and clearChildren first
 * call finalizeWillRemoveObject, so that the selection and the gesture state let go of a child
 * before it leaves.
 */
#include "diagram/canvas/diagram.h"

#include <algorithm>
#include <memory>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/auto_scroll_step.h"
#include "diagram/canvas/box_placement.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/right_click_info.h"
#include "diagram/links/join_link.h"
#include "diagram/style_constants.h"
#include "diagram/widgets/animation_timer.h"
#include "diagram/widgets/scroll_view.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_timer.h"

namespace YX::DiagramDG {

namespace {

// The zoom keys: with Control alone they reset, zoom in and zoom out.
constexpr int32_t ResetZoomKeys[] = {32, 74};
constexpr int32_t ZoomInKeys[] = {43, 84, 85};
constexpr int32_t ZoomOutKeys[] = {44, 86};

template <size_t N>
bool isOneOf(int32_t code, const int32_t (&codes)[N]) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Boxes and links are what the selection holds.
YXDGObject* selectable(DGObject* o) {
    if (auto* item = dynamic_cast<YXDGItem*>(o)) return item;
    if (auto* link = dynamic_cast<YXDGJoinLink*>(o)) return link;
    // Any other object can still be marked selected by selectObject, but it is neither kept in
    // selection_ nor reported.
    return nullptr;
}

// Stands for "not set yet" in anchor_ and in the rubber band's start.
constexpr DGPoint NoPoint{-1, -1};

} // namespace

YXDGDiagram::YXDGDiagram(DGContext* context, DGControl* control)
    : DGDiagram(context), control_(control), animationTimer_(std::make_unique<YXDGAnimationTimer>(control, this)) {
    mode = 2;
    setRect({0, 0, InitialSize.width, InitialSize.height});
    registerEventResponder(DGEventResponderType::MouseDown, [this](const DGEvent& e) { return responderMouseDown(e); });
    registerEventResponder(DGEventResponderType::MouseDragging,
                           [this](const DGEvent& e) { return responderMouseDragging(e); });
    registerEventResponder(DGEventResponderType::MouseDrop, [this](const DGEvent& e) { return responderMouseDrop(e); });
    registerEventResponder(DGEventResponderType::MouseMove, [this](const DGEvent& e) { return responderMouseMove(e); });
    registerGlobalSmoothScrollingEventDiagram();
}

YXDGDiagram::~YXDGDiagram() {
    // The timer's function captures this canvas, so the timer goes before the canvas is taken
    // apart.
    autoScrollTimer_.reset();
    // A child's destructor may still reach the canvas (a link takes its
    // animation off the canvas's timer): they go before the members do.
    while (getChildrenCount() != 0) delete getChild(getChildrenCount() - 1);
}

// Null without a context or with one of another type; the callers then skip their report.
YXDGContext* YXDGDiagram::getDiagramContext() const { return dynamic_cast<YXDGContext*>(getContext()); }

// Reports only the change between empty and non-empty, by comparing with the state seen last:
// adding a second child reports nothing.
void YXDGDiagram::requireLayoutMarked() {
    const bool nonEmpty = getChildrenCount() != 0;
    if (nonEmpty == wasNonEmpty_) return;
    // Stored before the handler runs, so a handler that adds or removes children is compared with
    // the new state.
    wasNonEmpty_ = nonEmpty;
    if (YXDGContext* context = getDiagramContext())
        if (context->diagramEmptinessChanged) {
            // Called through a copy, so the function stays alive even if the handler replaces
            // itself in the context while it runs.
            auto handler = context->diagramEmptinessChanged;
            handler(!nonEmpty);
        }
}

// Children and their removal.

void YXDGDiagram::removeChild(size_t index) {
    // Must come before the base call: once the child has no parent here, finalizeWillRemoveObject
    // would skip it and leave it in the selection.
    if (DGObject* child = getChild(index)) finalizeWillRemoveObject({child});
    DGDiagram::removeChild(index);
}

void YXDGDiagram::removeChild(DGObject* child) {
    // An object that is not a child of this canvas gets no clean-up and no removedFromDiagram
    // call.
    if (hasChild(child)) finalizeWillRemoveObject({child});
    DGDiagram::removeChild(child);
}

void YXDGDiagram::clearChildren() {
    const auto& children = getChildren();
    finalizeWillRemoveObject(std::set<DGObject*>(children.begin(), children.end()));
    DGDiagram::clearChildren();
}

// Works in two passes: first the selection and the gesture state drop every object in the set, and
// only then are the objects and their descendants told that they leave. A removedFromDiagram call
// therefore finds none of them still selected.
void YXDGDiagram::finalizeWillRemoveObject(const std::set<DGObject*>& objects) {
    for (DGObject* o : objects) {
        if (!o || o->getParent() != this) continue;
        if (auto* object = dynamic_cast<YXDGObject*>(o)) {
            selection_.erase(object);
            // Without this a later drag event could bring the removed object back into the
            // selection from the band's base.
            rubberBand_.base.erase(object);
        }
        // Nothing that the canvas keeps of a gesture may point at a box
        // that leaves: the box may be deleted before the gesture ends.
        if (o == draggedItem_) draggedItem_ = nullptr;
        // The scroll lock is released while the source box is still known; endFieldDrag can't
        // reach it once sourceItem is null.
        if (o == fieldDrag.sourceItem) {
            if (fieldDrag.sourceItem->body) fieldDrag.sourceItem->body->fieldScrollView->scrollLockedVertically = false;
            fieldDrag.sourceItem = nullptr;
        }
        if (o == fieldDrag.targetItem) {
            fieldDrag.targetItem = nullptr;
            fieldDrag.targetField.clear();
        }
    }
    for (DGObject* o : objects) {
        if (!o) continue;
        // Descendants children first, then the object: a post-order walk.
        struct Frame {
            // next is the index of the child to visit when the walk comes back to this object. For
            // A with children B and C the calls run B, C, A.
            DGObject* object;
            size_t next;
        };
        std::vector<Frame> stack{{o, 0}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < f.object->getChildrenCount()) {
                DGObject* child = f.object->getChild(f.next++);
                stack.push_back({child, 0}); // f is not used after this
                continue;
            }
            // Copied out first, because pop_back destroys the entry that f refers to.
            DGObject* done = f.object;
            stack.pop_back();
            if (auto* object = dynamic_cast<YXDGObject*>(done)) object->removedFromDiagram();
        }
    }
}

// Compares addresses and doesn't read the object itself; null gives false.
bool YXDGDiagram::hasChild(const DGObject* object) const {
    const auto& children = getChildren();
    return object && std::find(children.begin(), children.end(), object) != children.end();
}

std::vector<YXDGItem*> YXDGDiagram::items() const {
    std::vector<YXDGItem*> out;
    for (DGObject* o : getChildren())
        if (auto* item = dynamic_cast<YXDGItem*>(o)) out.push_back(item);
    return out;
}

std::vector<YXDGJoinLink*> YXDGDiagram::joinLinks() const {
    std::vector<YXDGJoinLink*> out;
    for (DGObject* o : getChildren())
        if (auto* link = dynamic_cast<YXDGJoinLink*>(o)) out.push_back(link);
    return out;
}

// Climbs from object towards root and calls the function with each parent and child pair on the
// way, root included as the last parent. It ends early at an object without a parent.
void YXDGDiagram::forEachAncestor(DGObject* root, DGObject* object,
                                  const std::function<void(DGObject* parent, DGObject* child)>& function) {
    for (DGObject* child = object; child && child != root;) {
        // Read before the call, so the walk goes on along the old chain even if the function moves
        // the child.
        DGObject* parent = child->getParent();
        if (!parent) break;
        function(parent, child);
        child = parent;
    }
}

// Selection.

void YXDGDiagram::raiseSelectionChanged(YXDGObject* object, bool selected) {
    if (YXDGContext* context = getDiagramContext())
        if (context->objectSelectionChanged) {
            auto handler = context->objectSelectionChanged;
            handler(object, selected);
        }
}

void YXDGDiagram::selectObject(DGObject* object, bool addToSelection) {
    if (!object) return;
    // Comes before the check below: a box that is already selected is deselected and then selected
    // again, so the handler hears false and then true for it.
    if (!addToSelection) clearSelection();
    if (object->getSelected()) return;
    object->setSelected(true);
    if (YXDGObject* member = selectable(object)) {
        // Recorded before the report, so the handler finds the object already in the selection.
        selection_.insert(member);
        raiseSelectionChanged(member, true);
    }
}

void YXDGDiagram::deselectObject(DGObject* object) {
    if (!object) return;
    // Acts and reports even if the object was not selected; pressSelectable checks that first.
    object->setSelected(false);
    object->invalidate();
    if (YXDGObject* member = selectable(object)) {
        selection_.erase(member);
        raiseSelectionChanged(member, false);
    }
}

void YXDGDiagram::clearSelection() {
    // The handler may change the selection: walk a copy.
    const std::vector<YXDGObject*> members(selection_.begin(), selection_.end());
    for (YXDGObject* member : members) {
        member->setSelected(false);
        member->invalidate();
        raiseSelectionChanged(member, false);
    }
    // Emptied after the last report, so while the handlers run selection_ still lists members that
    // are already deselected.
    selection_.clear();
}

std::vector<YXDGItem*> YXDGDiagram::selectedItems() const {
    std::vector<YXDGItem*> out;
    for (YXDGObject* o : selection_)
        if (auto* item = dynamic_cast<YXDGItem*>(o)) out.push_back(item);
    return out;
}

std::vector<YXDGJoinLink*> YXDGDiagram::selectedJoinLinks() const {
    std::vector<YXDGJoinLink*> out;
    for (YXDGObject* o : selection_)
        if (auto* link = dynamic_cast<YXDGJoinLink*>(o)) out.push_back(link);
    return out;
}

// Presses.

void YXDGDiagram::pressSelectable(YXDGObject* object, const DGEvent& event, bool keepSelected) {
    const uint32_t keys = event.getEventKeys();
    // With Shift or Control an unselected object joins the selection. A selected one leaves it
    // only if the left button is down, so a right press with a modifier keeps it for the menu.
    if (keys & (DGEventKeyShift | DGEventKeyControl)) {
        if (!object->getSelected())
            selectObject(object, true);
        else if (keys & DGEventKeyLeftButton)
            deselectObject(object);
    } else {
        // For a selected object with keepSelected the flag is true, and selectObject returns at
        // once without clearing the others. In the other cases it is false and the object becomes
        // the whole selection.
        selectObject(object, keepSelected && object->getSelected());
    }
}

void YXDGDiagram::requestRightClickMenu(std::unique_ptr<YXDGRightClickInfo> info, const DGEvent& event,
                                        const DGPoint& point) {
    DGContext* context = getContext();
    if (!context) return;
    // The canvas keeps the latest record, for the host to read while it
    // answers the request; the one before goes now. The framework's share
    // owns nothing.
    rightClickInfo_ = std::move(info);
    // The pointer is valid only until the next request replaces rightClickInfo_; a host that needs
    // the record longer has to copy what it wants.
    const std::shared_ptr<void> payload(std::shared_ptr<void>(), rightClickInfo_.get());
    context->notifyRightClickMenu(DGMessageRightClickParam{event, payload}, point);
}

void YXDGDiagram::requestObjectMenu(DGObject* target, const DGObject* pressed, const DGEvent& event,
                                    const std::string* fieldName) {
    if (!(event.getEventKeys() & DGEventKeyRightButton) || !getContext()) return;
    getContext()->notifyCursorChange(event.getControl(), DGCursorDefault);
    auto info = std::make_unique<YXDGRightClickInfo>();
    info->target = target;
    // The callers run pressSelectable first, so the record holds the selection as this press
    // leaves it.
    info->selection.assign(selection_.begin(), selection_.end());
    if (fieldName) info->userInfo["FieldName"] = YXVariant::fromText(*fieldName);
    // The mouse point is in the pressed object's space, while the menu point must be in the
    // canvas's; without a pressed object it is taken as it is.
    const DGPoint point = pressed ? pressed->translatePoint(event.getMousePoint(), this) : event.getMousePoint();
    requestRightClickMenu(std::move(info), event, point);
}

void YXDGDiagram::pressObject(YXDGItem* item, DGObject* pressed, const DGEvent& event, const std::string* fieldName) {
    // Pressing a selected box keeps the selection (a group stays together
    // for a drag); pressing another replaces it.
    pressSelectable(item, event, true);
    // For a box directly on the canvas this is a single call, with the canvas as parent.
    forEachAncestor(this, item, [](DGObject* parent, DGObject* child) { parent->bringChildToFront(child); });
    item->invalidate();
    requestObjectMenu(item, pressed, event, fieldName);
}

void YXDGDiagram::handleItemPressed(YXDGItem* item, const DGEvent& event) {
    if (!item) return;
    pressObject(item, const_cast<DGObject*>(event.getReceiver()), event, nullptr);
}

void YXDGDiagram::handleItemFieldPressed(DGObject* cell, const std::string& fieldName, const DGEvent& event) {
    // The cell may lie at any depth in the box; a cell outside a box is ignored.
    YXDGItem* item = findParentItem(cell);
    if (!item) return;
    pressObject(item, cell, event, &fieldName);
}

void YXDGDiagram::handleJoinLinkPressed(YXDGJoinLink* link, const DGEvent& event) {
    if (!link) return;
    // A press on a link always replaces the selection.
    pressSelectable(link, event, false);
    link->invalidate();
    requestObjectMenu(link, event.getReceiver(), event, nullptr);
}

bool YXDGDiagram::responderMouseDown(const DGEvent& event) {
    // Only a plain left press clears. With Shift or Control held the selection stays, and a rubber
    // band begun there takes it as its base.
    if (event.containsOnlyEventKeys(DGEventKeyLeftButton)) {
        clearSelection();
    } else if (event.containsOnlyEventKeys(DGEventKeyRightButton)) {
        // The selection is left alone, and the record goes out with neither target nor selection
        // filled in, unlike the one for a box or link.
        requestRightClickMenu(std::make_unique<YXDGRightClickInfo>(), event, event.getMousePoint());
    }
    return false;
}

bool YXDGDiagram::responderMouseMove(const DGEvent&) {
    notifyCursor(DGCursorDefault);
    return true;
}

void YXDGDiagram::notifyCursor(int32_t cursor) {
    if (DGContext* context = getContext()) context->notifyCursorChange(this, cursor);
}

// Rubber band.

void YXDGDiagram::updateRubberBand(const DGEvent& event) {
    const DGPoint pointer = event.getMousePoint();
    rubberBand_.active = true;
    // The first drag event fixes the start corner and the base. The base is not taken again later,
    // or it would include what the band itself has selected.
    if (rubberBand_.start == NoPoint) {
        rubberBand_.start = pointer;
        rubberBand_.base = selection_;
    }
    rubberBand_.end = pointer;
    repaint();

    const DGRect band = rubberBand_.rect();
    // The hits are collected afresh at each event: a box counts when its body, not just its outer
    // rect, meets the band, a link when the centre of its badge lies inside.
    YXDGRubberBand::Objects hits;
    for (DGObject* child : getChildren()) {
        if (auto* item = dynamic_cast<YXDGItem*>(child)) {
            if (item->body && dgIntersectsRect(item->translateRect(item->body->getRect(), this), band))
                hits.insert(item);
        } else if (auto* link = dynamic_cast<YXDGJoinLink*>(child)) {
            // A link without pairs shows nothing there is to select.
            if (!link->getAdaptorPairs().empty() && link->isShownInJoinLinkMode(joinLinkMode) &&
                dgPointInRect(link->translatePoint(link->getBadgeCenter(), this), band))
                hits.insert(link);
        }
    }
    const YXDGRubberBand::Objects next = rubberBand_.select(hits, event.getEventKeys());
    // Objects that stay selected are also cleared and selected again, so the handler hears both
    // reports for them at every drag event.
    clearSelection();
    // The handler may remove objects (finalizeWillRemoveObject takes them
    // out of the band's base): select only what is still a child.
    for (YXDGObject* o : next)
        if (hasChild(o)) selectObject(o, true);
}

bool YXDGDiagram::responderMouseDragging(const DGEvent& event) {
    if (!event.containsEventKey(DGEventKeyLeftButton)) return true;
    updateRubberBand(event);
    return false;
}

bool YXDGDiagram::responderMouseDrop(const DGEvent&) {
    // A drop without a band is not for this responder. With one, only the band goes; the selection
    // it made last stays.
    if (!rubberBand_.active) return true;
    rubberBand_.reset();
    repaint();
    return false;
}

// Dragging boxes and moving them from the keyboard.

void YXDGDiagram::dragSelectedItems(YXDGItem* item, const DGPoint& point) {
    if (!item) return;
    // Remembered so that autoScrollTick can repeat the drag while the pointer rests and the view
    // moves.
    draggedItem_ = item;
    const DGRect before = item->getRect();
    item->handleDragging(point, keepAspectRatio);
    const DGRect after = item->getRect();
    // When the item is being resized, or is not part of the selection, its own result stands and
    // no other box follows.
    if (!item->isMoving() || !item->getSelected()) {
        invalidate();
        return;
    }
    DGPoint delta{after.x - before.x, after.y - before.y};
    // The item was moved only to learn the offset. It is among the selected items too, so without
    // this it would move twice.
    item->setRect(before);
    const std::vector<YXDGItem*> moving = selectedItems();
    // The group moves as one: its union stays inside the canvas.
    DGRect all{};
    for (YXDGItem* selected : moving) all = dgUnionRect(all, selected->translateRect(selected->getBoundingRect(), this));
    const DGRect bounds = getBoundingRect();
    // A union at x 20 with an offset of -50 would end at -30, so the offset becomes -20 and the
    // left edge lands on 0. On the right, a union from 700 to 900 in a canvas 1000 wide moves by
    // 100 at most.
    if (all.x + delta.x < 0)
        delta.x = -all.x;
    else if (dgGetMaxX(all) + delta.x > bounds.width)
        delta.x = bounds.width - all.width - all.x;
    if (all.y + delta.y < 0)
        delta.y = -all.y;
    else if (dgGetMaxY(all) + delta.y > bounds.height)
        delta.y = bounds.height - all.height - all.y;
    for (YXDGItem* selected : moving) {
        // Every box gets the same limited offset, which keeps the distances within the group.
        selected->setRect(dgOffsetRect(selected->getRect(), delta.x, delta.y));
        selected->setRequireToVerifyLayout(true);
    }
    invalidate();
}

void YXDGDiagram::moveSelectedItems(int32_t dx, int32_t dy) {
    // Moving boxes now would leave the drag's fixed start point off the row it began on.
    if (fieldDrag.active) return;
    for (YXDGItem* item : selectedItems()) {
        item->setRect(dgOffsetRect(item->getRect(), dx, dy));
        item->setRequireToVerifyLayout(true);
    }
    invalidate();
}

bool YXDGDiagram::customKeyDown(const DGEvent& event) {
    // Read by dragSelectedItems during later drag events; it changes only when a key event
    // arrives.
    keepAspectRatio = event.containsEventKey(DGEventKeyShift);
    const int32_t code = event.getKeyCode();
    const bool controlAlone = event.containsOnlyEventKeys(DGEventKeyControl);
    switch (code) {
    case DGKeyCodeLeft: moveSelectedItems(-ArrowKeyStep, 0); break;
    case DGKeyCodeRight: moveSelectedItems(ArrowKeyStep, 0); break;
    case DGKeyCodeUp: moveSelectedItems(0, -ArrowKeyStep); break;
    case DGKeyCodeDown: moveSelectedItems(0, ArrowKeyStep); break;
    case DGKeyCodeDelete: deleteSelectedObjects(); break;
    default:
        // The arrow keys and Delete act whatever modifiers are held; the zoom keys need Control
        // alone and a control to zoom.
        if (!controlAlone || !control_) break;
        if (isOneOf(code, ResetZoomKeys))
            control_->resetZoom();
        else if (isOneOf(code, ZoomInKeys))
            control_->zoomIn(0, DGEvent());
        else if (isOneOf(code, ZoomOutKeys))
            control_->zoomOut(0, DGEvent());
        break;
    }
    return false;
}

// Deleting.

void YXDGDiagram::deleteSelectedObjects() {
    if (fieldDrag.active) return;
    // Boxes, then links. The handlers reach the host, which may remove or
    // delete children at once: the list forgets what is destroyed, and
    // after each call only what is still a child goes on.
    std::vector<DGObject*> doomed;
    for (YXDGItem* item : selectedItems()) doomed.push_back(item);
    // Boxes and links are told apart by position: with 2 boxes and 3 links, entries 0 and 1 are
    // boxes and 2 to 4 links. From here on entries may turn null but must not be erased.
    const size_t boxCount = doomed.size();
    for (YXDGJoinLink* link : selectedJoinLinks()) doomed.push_back(link);
    if (doomed.empty()) return;
    DGControl::TrackedList tracked(doomed);
    // An object that a handler took off the canvas without destroying it is dropped from the list
    // too, so it is not deleted below.
    auto stillHere = [&] {
        for (DGObject*& o : doomed)
            if (o && !hasChild(o)) o = nullptr;
    };
    // Built anew for each call, so a handler gets only what is left at that moment. The casts hold
    // because the entries before boxCount came from selectedItems.
    auto boxes = [&] {
        std::vector<YXDGItem*> out;
        for (size_t i = 0; i < boxCount; ++i)
            if (doomed[i]) out.push_back(static_cast<YXDGItem*>(doomed[i]));
        return out;
    };
    auto links = [&] {
        std::vector<YXDGJoinLink*> out;
        for (size_t i = boxCount; i < doomed.size(); ++i)
            if (doomed[i]) out.push_back(static_cast<YXDGJoinLink*>(doomed[i]));
        return out;
    };
    if (YXDGContext* context = getDiagramContext(); context && context->itemsWillBeRemoved)
        if (const std::vector<YXDGItem*> list = boxes(); !list.empty()) {
            auto handler = context->itemsWillBeRemoved;
            handler(list);
            stillHere();
        }
    // The context is fetched again and the links are listed only now, since the first handler may
    // have changed either; removing a box may have taken its links along.
    if (YXDGContext* context = getDiagramContext(); context && context->joinLinksWillBeRemoved)
        if (const std::vector<YXDGJoinLink*> list = links(); !list.empty()) {
            auto handler = context->joinLinksWillBeRemoved;
            handler(list);
            stillHere();
        }
    for (DGObject* o : doomed)
        if (o) removeChild(o);
    // A separate pass: all the objects have left the canvas before the first destructor runs.
    for (DGObject*& o : doomed) {
        DGObject* gone = o;
        // Cleared before the delete, so nothing the destructor sets off finds the dying object in
        // the list.
        o = nullptr;
        delete gone;
    }
    invalidate();
}

// Auto-scroll and panning.

bool YXDGDiagram::customMouseDragging(const DGEvent& event) {
    lastPointer_ = event.getMousePoint();
    if (event.containsEventKey(DGEventKeyLeftButton)) {
        if (!autoScrollTimer_) autoScrollTimer_.reset(dgCreateTimer());
        const DGRect display = event.getControlDisplayRect();
        const DGRect bounds = getBoundingRect();
        // A canvas no larger than the view on both axes has nowhere to scroll.
        if (bounds.width > display.width || bounds.height > display.height) {
            if (const std::optional<DGPoint> step = YXDGAutoScrollStep::forPointer(lastPointer_, display)) {
                // Updated at every drag event, also while the timer runs, so the speed follows the
                // pointer; the timer itself is started once.
                autoScrollStep_ = *step;
                if (!autoScrolling_) {
                    DGControl* control = event.getControl();
                    autoScrollTimer_->setTimerFunc([this, control] { autoScrollTick(control); });
                    autoScrollTimer_->start(AutoScrollIntervalMs, control);
                    autoScrolling_ = true;
                    anchor_ = lastPointer_;
                }
            } else {
                stopAutoScroll(event);
            }
        }
    }
    if (event.containsOnlyEventKeys(DGEventKeyPanning)) {
        // The first panning event only sets the anchor. Later ones pass the whole distance from
        // it: with the anchor at (100, 100), a pointer at (130, 90) gives (30, -10).
        if (anchor_ == NoPoint) {
            notifyCursor(DGCursorPanReady);
            anchor_ = lastPointer_;
        } else {
            notifyCursor(DGCursorPanning);
            if (DGContext* context = getContext())
                context->notifyDiagramMove(this, {lastPointer_.x - anchor_.x, lastPointer_.y - anchor_.y});
        }
    }
    return false;
}

void YXDGDiagram::autoScrollTick(DGControl* control) {
    if (!control) return;
    DGContext* context = getContext();
    if (!context) return;
    const DGPoint before = control->getViewPosition();
    const DGPoint originBefore = control->getOrigin();
    // The move is that of the canvas, as in panning, hence the minus: a pointer past the right
    // edge has a positive step, and the canvas goes left.
    context->notifyDiagramMove(this, {-autoScrollStep_.x, -autoScrollStep_.y});
    // At the limit the view stays put, and moving the stored points would part them from the real
    // pointer.
    if (control->getViewPosition() == before) return;
    // The pointer stays where it is on the screen: in the canvas it moves
    // as far as the view did (less than the step at the view's limit).
    const DGPoint origin = control->getOrigin();
    // The real movement counts, not the step: if the step is 33 but only 10 remain, the points
    // move by 10.
    const DGPoint moved{origin.x - originBefore.x, origin.y - originBefore.y};
    lastPointer_ = {lastPointer_.x + moved.x, lastPointer_.y + moved.y};
    anchor_ = {anchor_.x + moved.x, anchor_.y + moved.y};
    if (fieldDrag.active) fieldDrag.currentPoint = lastPointer_;
    // Only the drawn corner moves here; the objects under the band are worked out again at the
    // next drag event.
    if (rubberBand_.active) rubberBand_.end = lastPointer_;
    // The point goes in the box's own space, which has to be worked out anew at each tick because
    // the box moves.
    if (draggedItem_) dragSelectedItems(draggedItem_, translatePoint(lastPointer_, draggedItem_));
    setRequireToVerifyLayout(true);
    invalidate();
}

// May be called when no timer runs. It also clears the anchor that panning shares, so the next pan
// starts afresh.
void YXDGDiagram::stopAutoScroll(const DGEvent&) {
    autoScrolling_ = false;
    if (autoScrollTimer_) autoScrollTimer_->stop();
    autoScrollTimer_.reset();
    anchor_ = NoPoint;
}

bool YXDGDiagram::customMouseDrop(const DGEvent& event) {
    // Stopped first, so no tick can go on moving boxes after the drop.
    stopAutoScroll(event);
    if (event.containsOnlyEventKeys(DGEventKeyPanning)) notifyCursor(DGCursorDefault);
    draggedItem_ = nullptr;
    // The row a field drag began on ends it at its drop; a row that is gone
    // (its box's rows were rebuilt, or the box left) never will.
    if (fieldDrag.active && !fieldDragSourceOnCanvas()) endFieldDrag();
    return false;
}

// Field drags.

void YXDGDiagram::startFieldDrag(DGObject* sourceCell, YXDGItem* sourceItem, const std::string& sourceField,
                                 const DGPoint& point) {
    // A new drag starts without the target of an earlier one.
    fieldDrag = {true, sourceItem, sourceField, nullptr, {}, point, point};
    // Kept beside fieldDrag so that customMouseDrop can tell whether the row that should end the
    // drag is still there.
    fieldDragSource_[0] = sourceCell;
}

bool YXDGDiagram::fieldDragSourceOnCanvas() const {
    const DGObject* cell = fieldDragSource_[0];
    // False for an empty slot and for a cell that is no longer under this canvas.
    return cell && findParentDiagram(cell) == this;
}

void YXDGDiagram::endFieldDrag() {
    // The source box is null if it left the canvas during the drag; its lock was released at that
    // moment.
    if (fieldDrag.sourceItem && fieldDrag.sourceItem->body)
        fieldDrag.sourceItem->body->fieldScrollView->scrollLockedVertically = false;
    // The other fields keep their values, so source and target can still be read until the next
    // startFieldDrag.
    fieldDrag.active = false;
    fieldDragSource_[0] = nullptr;
    invalidate();
}

// Placing boxes.

void YXDGDiagram::autoLayoutChild(DGObject* object) {
    if (!object || object->getParent() != this) return;
    // The bodies where layout puts them: boxes added one after the other
    // without a layout between land as they would one at a time.
    layout();
    std::vector<DGRect> bodyFrames;
    for (DGObject* child : getChildren()) {
        auto* item = dynamic_cast<YXDGItem*>(child);
        // The box being placed is left out, or its present position would count as an obstacle to
        // itself.
        if (!item || item == object || !item->body) continue;
        bodyFrames.push_back(item->translateRect(item->body->getRect(), this));
    }
    const DGRect r = getRect();
    DGSize canvasSize = r.size();
    const DGRect placed = YXDGBoxPlacement::place(object->getRect().size(), bodyFrames, canvasSize);
    // The canvas grows before the box is set. With a first-row body ending at 2700, a box 400 wide
    // goes to 2800 and ends at 3200, so a canvas 3000 wide becomes 6000.
    if (canvasSize != r.size()) setRect({r.x, r.y, canvasSize.width, canvasSize.height});
    object->setRect(placed);
}

// Paint.

void YXDGDiagram::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    // The children are painted first, so the band and the drag line lie over them.
    DGDiagram::paint(config, dirtyRect);
    if (!rubberBand_.active && !fieldDrag.active) return;
    DGPainter* p = dgCreatePainterWithObject(config, this);
    if (rubberBand_.active) {
        p->setLineWidth(1.0);
        p->setLineStyle(DGLineStyleSquare);
        p->addRect(rubberBand_.paintRect());
        p->setColor(YXDGStyleConstants::SelectionFillColor);
        // Keeps the path, which the stroke below needs for the outline.
        p->fillPreserve();
        p->setColor(YXDGStyleConstants::SelectionStrokeColor);
        p->stroke();
    }
    if (fieldDrag.active) {
        const DGPoint a = fieldDrag.startPoint, b = fieldDrag.currentPoint;
        constexpr double Radius = 3.0;
        p->setColor({255, 255, 255, 0.5});
        p->setLineWidth(3.0);
        p->addArc(a.x, a.y, Radius, 0, 360);
        p->addLine(a.x, a.y, b.x, b.y);
        p->addArc(b.x, b.y, Radius, 0, 360);
        p->stroke();
        const DGColor ink{51, 171, 255, 1.0};
        p->setLineWidth(1.0);
        p->setColor(ink);
        p->addLine(a.x, a.y, b.x, b.y);
        p->stroke();
        // The end discs form a path of their own, filled after the line has been stroked.
        p->addArc(a.x, a.y, Radius, 0, 360);
        p->addArc(b.x, b.y, Radius, 0, 360);
        p->fill();
    }
    // The painter is made anew for each paint and must be given back; the early return above comes
    // before it exists.
    dgDestroyPainter(p);
}

} // namespace YX::DiagramDG
