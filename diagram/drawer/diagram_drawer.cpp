/*
 * Ties query components to the boxes and links of one canvas through two maps, and carries canvas
 * events back to the host. Set-up fills the context's handlers; each one looks up the component
 * behind a box or link and passes it to a host callback. Box lookups go through the source map,
 * while link lookups go through entries that also hold instance ids, so a link whose join or
 * condition has gone is noticed without touching the dead pointer. Both link maps must change
 * together, and they do so when a link is entered, forgotten or the whole diagram is cleared.
 */
#include "diagram/drawer/diagram_drawer.h"

#include <set>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_save_load_handler.h"
#include "diagram/links/join_link.h"
#include "diagram/style_constants.h"
#include "model/components.h"
#include "model/live_instance.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_control.h"

namespace YX {

using namespace DiagramDG;

namespace {

// The grey around a canvas smaller than the view.
constexpr DGColor SurroundingColor{233, 233, 233, 1.0};
// A canvas smaller than the view sits in its middle.
constexpr int32_t CentredAlign = 1;

} // namespace

YXDGDiagramDrawer::YXDGDiagramDrawer() : saveLoadHandler(std::make_unique<YXDGDiagramSaveLoadHandler>()) {}

YXDGDiagramDrawer::~YXDGDiagramDrawer() {
    // The canvas deletes its boxes and links; the maps only refer to them.
    joinLinkEntries_.clear();
    joinLinksByComponent.clear();
    itemsBySource.clear();
    if (!canvas_) return;
    // The handlers hold this drawer: a context that outlives it (the canvas
    // knows whether it does) keeps none of them.
    if (YXDGContext* context = canvas_->getDiagramContext()) {
        context->itemsWillBeRemoved = nullptr;
        context->joinLinksWillBeRemoved = nullptr;
        context->objectSelectionChanged = nullptr;
        context->fieldDroppedOnField = nullptr;
        context->itemHeaderDoubleClicked = nullptr;
        context->joinLinkActivated = nullptr;
        context->diagramEmptinessChanged = nullptr;
    }
    // The canvas goes last, after the handlers are emptied, so nothing that its teardown sets off
    // through the context can call into this half-destroyed drawer.
    canvas_.reset();
}

// Null means that there is no canvas, context or control, or that the control's active diagram is
// another one. Callers take null as a reason to do nothing, and a non-null result also tells them
// that the control exists.
YXDGDiagram* YXDGDiagramDrawer::getCanvas() const {
    if (!canvas_) return nullptr;
    DGContext* context = getContext();
    DGControl* control = getControl();
    if (!context || !control || context->getActiveDiagram(control) != canvas_.get()) return nullptr;
    return canvas_.get();
}

// Set-up.

void YXDGDiagramDrawer::setupDiagram(const Callbacks& c) {
    auto* context = dynamic_cast<YXDGContext*>(getContext());
    DGControl* control = getControl();
    if (!context || !control) return;
    callbacks = c;
    // Capturing c copies the whole callback set, since the reference ends with this call. Handlers
    // that capture only this read the callbacks member instead; a second set-up replaces both, but
    // assigning the member alone would leave the copies as they were.
    context->itemsWillBeRemoved = [this, c](const std::vector<YXDGItem*>& items) { itemsWillBeRemoved(c, items); };
    context->joinLinksWillBeRemoved = [this, c](const std::vector<YXDGJoinLink*>& links) {
        joinLinksWillBeRemoved(c, links);
    };
    context->objectSelectionChanged = [this, c](YXDGObject* object, bool selected) {
        objectSelectionChanged(c, object, selected);
    };
    context->fieldDroppedOnField = [this](YXDGItem* item, const std::string& field, YXDGItem* other,
                                          const std::string& otherField) {
        fieldDroppedOnField(item, field, other, otherField);
    };
    context->itemHeaderDoubleClicked = [this](YXDGBaseItemBody* body) { itemHeaderDoubleClicked(body); };
    context->joinLinkActivated = [this, c](YXDGJoinLink* link, bool flag) {
        joinLinkActivated(c, link, flag);
    };
    context->diagramEmptinessChanged = c.diagramEmptinessChanged;
    // A second set-up keeps the canvas and what it shows.
    if (canvas_) return;
    canvas_ = std::make_unique<YXDGDiagram>(context, control);
    canvas_->surroundingColor = SurroundingColor;
    canvas_->setAlign(CentredAlign);
    context->addDiagram(canvas_.get());
    // The active diagram is chosen by index, so the new canvas is looked up among the context's
    // diagrams.
    for (size_t i = 0; i < context->getDiagramCount(); ++i)
        if (context->getDiagram(i) == canvas_.get()) context->setActiveDiagram(control, i);
    // Has to follow the activation: before it getCanvas returns null and the background colour
    // would not be set.
    applyAppearance();
}

// Context handlers.

void YXDGDiagramDrawer::itemsWillBeRemoved(const Callbacks& c, const std::vector<YXDGItem*>& items) {
    const std::set<const YXDGItem*> leaving(items.begin(), items.end());
    SourceList sources;
    // Walks the map rather than the items, so the sources come out in pointer order. The entries
    // are gone before the host is told, and a host that asks for the components during the
    // callback no longer finds them.
    for (auto it = itemsBySource.begin(); it != itemsBySource.end();) {
        if (leaving.count(it->second)) {
            sources.push_back(it->first);
            it = itemsBySource.erase(it);
        } else {
            ++it;
        }
    }
    if (c.itemComponentsRemoved) c.itemComponentsRemoved(sources);
}

void YXDGDiagramDrawer::joinLinksWillBeRemoved(const Callbacks& c, const std::vector<YXDGJoinLink*>& links) {
    // The set gives the host each key once and in sorted order, whatever the order of the links.
    std::set<JoinLinkKey> keys;
    for (YXDGJoinLink* link : links) {
        // A link whose join or condition went is forgotten without a word:
        // the host cannot be handed what no longer exists.
        if (const JoinLinkEntry* entry = liveEntryOf(link)) keys.insert(entry->key);
        // The key was copied above, because this erases the entry that holds it.
        forgetJoinLink(link);
    }
    const JoinLinkKeys removed(keys.begin(), keys.end());
    if (c.removeJoins) c.removeJoins(removed);
}

void YXDGDiagramDrawer::objectSelectionChanged(const Callbacks& c, YXDGObject* object, bool selected) {
    if (auto* item = dynamic_cast<YXDGItem*>(object)) {
        if (Source* source = findComponentByItem(itemsBySource, item)) c.componentSelectionChanged(source, selected);
        return;
    }
    // An object that is neither box nor link becomes null here and ends at the entry check, before
    // link is used.
    auto* link = dynamic_cast<YXDGJoinLink*>(object);
    const JoinLinkEntry* entry = liveEntryOf(link);
    if (!entry) return;
    // A link shown between boxes stands for the whole join; one shown only between field rows
    // stands for its condition.
    QueryComponent* component = entry->key.first;
    if (!link->isShownInJoinLinkMode(YXDGDiagram::ItemJoinLinkMode)) component = entry->key.second;
    c.componentSelectionChanged(component, selected);
}

void YXDGDiagramDrawer::fieldDroppedOnField(YXDGItem* item, const std::string& field, YXDGItem* other,
                                            const std::string& otherField) {
    callbacks.makeJoinLinkIfNecessary(findComponentByItem(itemsBySource, item), field,
                                      findComponentByItem(itemsBySource, other), otherField);
}

void YXDGDiagramDrawer::itemHeaderDoubleClicked(YXDGBaseItemBody* body) {
    YXDGItem* item = findParentItem(body);
    Source* source = findComponentByItem(itemsBySource, item);
    if (!source || !getContext()) return;
    const DGRect b = body->getBoundingRect();
    // Only the size of the bounding rect is used: the rectangle starts at (0, 0) in the body's own
    // space, and the context translates it from there.
    const DGControlRect r = getContext()->translateRectToControlSpace(body, {0, 0, b.width, b.height});
    callbacks.itemMenuRequested(source, r.x, r.y, r.width, r.height);
}

void YXDGDiagramDrawer::joinLinkActivated(const Callbacks& c, YXDGJoinLink* link, bool flag) {
    const JoinLinkEntry* entry = liveEntryOf(link);
    if (!entry || !getContext()) return;
    const DGControlPoint p = getContext()->translatePointToControlSpace(link, link->getBadgeCenter());
    c.joinLinkActivated(entry->key.first, entry->key.second, p.x, p.y, flag);
}

// Look.

void YXDGDiagramDrawer::showJoinLinks(int32_t mode) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return;
    canvas->joinLinkMode = mode;
    // A link selected in the old mode may not be shown in the new one; left selected, it would
    // still be hit by commands that act on the selection, such as Delete.
    canvas->clearSelection();
    canvas->setRequireToVerifyLayout(true);
    canvas->layout();
    canvas->repaint();
}

void YXDGDiagramDrawer::showItemJoinLinks() { showJoinLinks(YXDGDiagram::ItemJoinLinkMode); }
void YXDGDiagramDrawer::showFieldJoinLinks() { showJoinLinks(YXDGDiagram::FieldJoinLinkMode); }

void YXDGDiagramDrawer::applyAppearance() {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return;
    canvas->setBackgroundColor(YXDGStyleConstants::currentAppearancePalette()[0]);
    canvas->repaint();
}

void YXDGDiagramDrawer::scrollToOrigin() {
    if (!getCanvas()) return;
    getControl()->scrollToVisible({0, 0, 0, 0}, true);
}

// What the canvas shows.

void YXDGDiagramDrawer::clearDiagram() {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return;
    canvas->clearChildren();
    // The maps hold plain pointers to the boxes and links just cleared, so they are emptied in the
    // same call.
    joinLinkEntries_.clear();
    joinLinksByComponent.clear();
    itemsBySource.clear();
    scrollToOrigin();
}

std::vector<YXDGDiagramDrawer::QueryComponent*> YXDGDiagramDrawer::getComponentsInDiagram() {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return {};
    // Comes first because the keys of dead links may hold pointers to joins that no longer exist,
    // and these would reach the host.
    dropDeadJoinLinks(canvas);
    std::set<QueryComponent*> components;
    for (const auto& [source, item] : itemsBySource) components.insert(source);
    // A join with a plain link and two condition links has three keys but enters the set once.
    for (const auto& [key, link] : joinLinksByComponent) components.insert(key.first);
    return {components.begin(), components.end()};
}

// The reverse of the map's own lookup, so it scans every entry until the box matches.
YXDGDiagramDrawer::Source* YXDGDiagramDrawer::findComponentByItem(const std::map<Source*, Item*>& items,
                                                                  const Item* item) {
    if (!item) return nullptr;
    for (const auto& [source, box] : items)
        if (box == item) return source;
    return nullptr;
}

YXDGItem* YXDGDiagramDrawer::itemOf(const Source* source) const {
    // The cast only fits the map's key type; the source is not changed.
    auto it = itemsBySource.find(const_cast<Source*>(source));
    return it == itemsBySource.end() ? nullptr : it->second;
}

// The links' bookkeeping.

void YXDGDiagramDrawer::enterJoinLink(const JoinLinkKey& key, YXDGJoinLink* link) {
    joinLinksByComponent[key] = link;
    joinLinkEntries_[link] = {key, key.first->instanceId, key.second ? key.second->instanceId : -1};
}

void YXDGDiagramDrawer::forgetJoinLink(YXDGJoinLink* link) {
    auto it = joinLinkEntries_.find(link);
    if (it == joinLinkEntries_.end()) return;
    // Uses the key inside the entry, so the entry itself is erased after it. A link that is not
    // held is ignored, which makes a second call harmless.
    joinLinksByComponent.erase(it->second.key);
    joinLinkEntries_.erase(it);
}

// Forgetting comes first, so that a handler set off by the removal finds no entry and reports
// nothing to the host. The link must be off the canvas before it is deleted, or the canvas would
// keep a dangling child.
void YXDGDiagramDrawer::dropJoinLink(YXDGDiagram* canvas, YXDGJoinLink* link) {
    forgetJoinLink(link);
    link->detachFromAdaptors();
    if (link->getParent() == canvas) canvas->removeChild(link);
    delete link;
}

bool YXDGDiagramDrawer::isLive(const JoinLinkEntry& entry) {
    // Compares ids and never follows the key's pointers, which may dangle. With a null condition
    // only the join counts.
    return isLiveInstance(entry.joinId) && (!entry.key.second || isLiveInstance(entry.conditionId));
}

// The result points into the entry map and holds only until the link is forgotten.
const YXDGDiagramDrawer::JoinLinkEntry* YXDGDiagramDrawer::liveEntryOf(const YXDGJoinLink* link) const {
    auto it = joinLinkEntries_.find(link);
    return it == joinLinkEntries_.end() || !isLive(it->second) ? nullptr : &it->second;
}

void YXDGDiagramDrawer::dropDeadJoinLinksOf(YXDGDiagram* canvas, Join* join) {
    std::vector<YXDGJoinLink*> dead;
    // Keys sort by join and then by condition, with null lowest, so the scan begins at the join's
    // plain link and ends at the first key of another join. The join passed in must be alive, as
    // its id is read.
    for (auto it = joinLinksByComponent.lower_bound({join, nullptr});
         it != joinLinksByComponent.end() && it->first.first == join; ++it) {
        auto entry = joinLinkEntries_.find(it->second);
        // Another join at the address of one that went is not that one.
        if (entry == joinLinkEntries_.end() || entry->second.joinId != join->instanceId || !isLive(entry->second))
            dead.push_back(it->second);
    }
    // Dropping erases from the map just walked, which would invalidate the iterator, so the dead
    // links are gathered first.
    for (YXDGJoinLink* link : dead) dropJoinLink(canvas, link);
}

void YXDGDiagramDrawer::dropDeadJoinLinks(YXDGDiagram* canvas) {
    std::vector<YXDGJoinLink*> dead;
    // Checks by id alone and needs no live join, unlike the scan for a single join.
    for (const auto& [link, entry] : joinLinkEntries_)
        if (!isLive(entry)) dead.push_back(const_cast<YXDGJoinLink*>(link));
    for (YXDGJoinLink* link : dead) dropJoinLink(canvas, link);
}

} // namespace YX
