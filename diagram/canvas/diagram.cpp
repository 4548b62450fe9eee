#include "diagram/canvas/diagram.h"

#include <algorithm>
#include <memory>

#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/right_click_info.h"
#include "diagram/links/join_link.h"
#include "diagram/widgets/animation_timer.h"
#include "platform/libdg/dg_control.h"

namespace YX::DiagramDG {

YXDGDiagram::YXDGDiagram(DGContext* context, DGControl* control)
    : DGDiagram(context), control_(control), animationTimer_(std::make_unique<YXDGAnimationTimer>(control, this)) {
    mode = 2;
    setRect({0, 0, InitialSize.width, InitialSize.height});
    registerGlobalSmoothScrollingEventDiagram();
}

YXDGDiagram::~YXDGDiagram() = default;

YXDGContext* YXDGDiagram::getDiagramContext() const { return dynamic_cast<YXDGContext*>(getContext()); }

void YXDGDiagram::requireLayoutMarked() {
    const bool nonEmpty = getChildrenCount() != 0;
    if (nonEmpty == wasNonEmpty_) return;
    wasNonEmpty_ = nonEmpty;
    if (YXDGContext* context = getDiagramContext())
        if (context->diagramEmptinessChanged) {
            auto handler = context->diagramEmptinessChanged;
            handler(!nonEmpty);
        }
}

void YXDGDiagram::removeChild(size_t index) {
    if (DGObject* child = getChild(index)) finalizeWillRemoveObject({child});
    DGDiagram::removeChild(index);
}

void YXDGDiagram::removeChild(DGObject* child) {
    if (hasChild(child)) finalizeWillRemoveObject({child});
    DGDiagram::removeChild(child);
}

void YXDGDiagram::clearChildren() {
    const auto& children = getChildren();
    finalizeWillRemoveObject(std::set<DGObject*>(children.begin(), children.end()));
    DGDiagram::clearChildren();
}

void YXDGDiagram::finalizeWillRemoveObject(const std::set<DGObject*>& objects) {
    for (DGObject* o : objects)
        if (o && o->getParent() == this)
            if (auto* object = dynamic_cast<YXDGObject*>(o)) selection_.erase(object);
    for (DGObject* o : objects) {
        if (!o) continue;
        // Descendants children first, then the object: a post-order walk.
        struct Frame {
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
            DGObject* done = f.object;
            stack.pop_back();
            if (auto* object = dynamic_cast<YXDGObject*>(done)) object->removedFromDiagram();
        }
    }
}

void YXDGDiagram::raiseSelectionChanged(YXDGObject* object, bool selected) {
    if (YXDGContext* context = getDiagramContext())
        if (context->objectSelectionChanged) {
            auto handler = context->objectSelectionChanged;
            handler(object, selected);
        }
}

namespace {

// Boxes and links are what the selection holds.
YXDGObject* selectable(DGObject* o) {
    if (auto* item = dynamic_cast<YXDGItem*>(o)) return item;
    if (auto* link = dynamic_cast<YXDGJoinLink*>(o)) return link;
    return nullptr;
}

} // namespace

void YXDGDiagram::selectObject(DGObject* object, bool addToSelection) {
    if (!object) return;
    if (!addToSelection) clearSelection();
    if (object->getSelected()) return;
    object->setSelected(true);
    if (YXDGObject* member = selectable(object)) {
        selection_.insert(member);
        raiseSelectionChanged(member, true);
    }
}

void YXDGDiagram::deselectObject(DGObject* object) {
    if (!object) return;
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

bool YXDGDiagram::hasChild(const DGObject* object) const {
    const auto& children = getChildren();
    return object && std::find(children.begin(), children.end(), object) != children.end();
}

void YXDGDiagram::forEachAncestor(DGObject* root, DGObject* object,
                                  const std::function<void(DGObject* parent, DGObject* child)>& function) {
    for (DGObject* child = object; child && child != root;) {
        DGObject* parent = child->getParent();
        if (!parent) break;
        function(parent, child);
        child = parent;
    }
}

void YXDGDiagram::pressObject(YXDGObject* object, DGObject* pressed, const DGEvent& event,
                              const std::string* fieldName) {
    auto* item = dynamic_cast<YXDGItem*>(object);
    const uint32_t keys = event.getEventKeys();
    if (keys & (DGEventKeyShift | DGEventKeyControl)) {
        if (!object->getSelected())
            selectObject(object, true);
        else if (keys & DGEventKeyLeftButton)
            deselectObject(object);
    } else {
        // Pressing a selected box keeps the selection; another box, or any
        // link, replaces it.
        selectObject(object, item && item->getSelected());
    }
    if (item)
        forEachAncestor(this, item, [](DGObject* parent, DGObject* child) { parent->bringChildToFront(child); });
    object->invalidate();
    if (!(keys & DGEventKeyRightButton)) return;
    DGContext* context = getContext();
    if (!context) return;
    context->notifyCursorChange(event.getControl(), DGCursorDefault);
    auto info = std::make_shared<YXDGRightClickInfo>();
    info->target = object;
    info->selection.assign(selection_.begin(), selection_.end());
    if (fieldName) info->userInfo["FieldName"] = YXVariant::fromText(*fieldName);
    const DGPoint point = pressed ? pressed->translatePoint(event.getMousePoint(), this) : event.getMousePoint();
    context->notifyRightClickMenu(DGMessageRightClickParam{event, info}, point);
}

void YXDGDiagram::handleItemPressed(YXDGItem* item, const DGEvent& event) {
    if (!item) return;
    pressObject(item, const_cast<DGObject*>(event.getReceiver()), event, nullptr);
}

void YXDGDiagram::handleItemFieldPressed(DGObject* cell, const std::string& fieldName, const DGEvent& event) {
    YXDGItem* item = findParentItem(cell);
    if (!item) return;
    pressObject(item, cell, event, &fieldName);
}

void YXDGDiagram::handleJoinLinkPressed(YXDGJoinLink* link, const DGEvent& event) {
    if (!link) return;
    pressObject(link, link, event, nullptr);
}

void YXDGDiagram::dragSelectedItems(YXDGItem* item, const DGPoint& point) {
    if (!item) return;
    draggedItem_ = item;
    const DGRect before = item->getRect();
    item->handleDragging(point, keepAspectRatio);
    const DGRect after = item->getRect();
    if (!item->isMoving() || !item->getSelected()) {
        invalidate();
        return;
    }
    DGPoint delta{after.x - before.x, after.y - before.y};
    item->setRect(before);
    const std::vector<YXDGItem*> moving = selectedItems();
    DGRect all{};
    for (YXDGItem* selected : moving) all = dgUnionRect(all, selected->translateRect(selected->getBoundingRect(), this));
    const DGRect bounds = getBoundingRect();
    if (all.x + delta.x < 0)
        delta.x = -all.x;
    else if (all.x + all.width + delta.x > bounds.width)
        delta.x = bounds.width - all.width - all.x;
    if (all.y + delta.y < 0)
        delta.y = -all.y;
    else if (all.y + all.height + delta.y > bounds.height)
        delta.y = bounds.height - all.height - all.y;
    for (YXDGItem* selected : moving) {
        const DGRect r = selected->getRect();
        selected->setRect({r.x + delta.x, r.y + delta.y, r.width, r.height});
        selected->setRequireToVerifyLayout(true);
    }
    invalidate();
}

} // namespace YX::DiagramDG
