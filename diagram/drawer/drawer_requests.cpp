// What the host asks of the drawer on behalf of the user: menus, field
// requests, link activation, the selection, and the layouts.

#include "diagram/boxes/item.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_drawer.h"
#include "diagram/drawer/diagram_save_load_handler.h"
#include "model/component_type_test.h"
#include "platform/libdg/dg_control.h"

namespace YX {

using namespace DiagramDG;
using namespace Component::SQL;

void YXDGDiagramDrawer::requestItemMenu(YXDGItem* item) {
    if (!getCanvas()) return;
    // The diagram knows the box and the host knows the source, so the map is searched backwards
    // from item to source. A box that is not in the map opens no menu.
    Source* source = findComponentByItem(itemsBySource, item);
    if (!source) return;
    int32_t x, y, width, height;
    itemRectInControl(item, x, y, width, height);
    callbacks.itemMenuRequested(source, x, y, width, height);
}

void YXDGDiagramDrawer::requestSubqueryMenu(YXDGItem* item) {
    if (!getCanvas()) return;
    // A box of another kind of source fails the type test, and the host is asked for nothing.
    auto* subquery = Component::TypeTest(findComponentByItem(itemsBySource, item)).as<SQLSubquerySourceComponent>();
    if (!subquery) return;
    int32_t x, y, width, height;
    itemRectInControl(item, x, y, width, height);
    callbacks.subqueryMenuRequested(subquery, x, y, width, height);
}

void YXDGDiagramDrawer::activateJoinLink(YXDGJoinLink* link, bool flag) {
    if (!getCanvas()) return;
    joinLinkActivated(callbacks, link, flag);
}

// The item is exchanged for its source before the host is called; the grouping and ordering
// requests below work the same way.
void YXDGDiagramDrawer::requestFieldCondition(YXDGItem* item, const std::string& field, CompareOp op) {
    if (!getCanvas()) return;
    callbacks.fieldConditionRequested(findComponentByItem(itemsBySource, item), field, op);
}

void YXDGDiagramDrawer::requestFieldGrouping(YXDGItem* item, const std::string& field) {
    if (!getCanvas()) return;
    callbacks.fieldGroupingRequested(findComponentByItem(itemsBySource, item), field);
}

void YXDGDiagramDrawer::requestFieldOrdering(YXDGItem* item, const std::string& field, OrderDirection direction) {
    if (!getCanvas()) return;
    callbacks.fieldOrderingRequested(findComponentByItem(itemsBySource, item), field, direction);
}

void YXDGDiagramDrawer::reportSelectedSources() {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return;
    const std::vector<YXDGItem*> selected = canvas->selectedItems();
    const std::set<const YXDGItem*> chosen(selected.begin(), selected.end());
    SourceList sources;
    // Walking the map reports the sources in the map's order, not in the order of selection. With
    // nothing selected the host still gets a call, with an empty list.
    for (const auto& [source, item] : itemsBySource)
        if (chosen.count(item)) sources.push_back(source);
    callbacks.itemComponentsReported(sources);
}

// Layouts.

void YXDGDiagramDrawer::saveDiagramLayout(uint64_t key) {
    YXDGDiagram* canvas = getCanvas();
    // Key 0 stands for no layout, so nothing is stored under it.
    if (key == 0 || !canvas) return;
    // A reference into the handler's map, so a new document stays owned there. Saving under the
    // same key again passes writeLayout the document already held.
    std::unique_ptr<HUJson>& document = saveLoadHandler->layoutsByKey[key];
    if (!document) document = std::make_unique<HUJson>();
    saveLoadHandler->writeLayout(getControl(), canvas, document.get());
}

void YXDGDiagramDrawer::restoreDiagramLayout(uint64_t key) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas) return;
    if (key != 0) {
        // Uses find instead of the subscript so that asking for an unsaved key adds no empty
        // entry. An unknown key, like key 0, applies no layout and just repaints.
        auto it = saveLoadHandler->layoutsByKey.find(key);
        if (it != saveLoadHandler->layoutsByKey.end() && it->second)
            saveLoadHandler->readLayout(getControl(), canvas, it->second.get());
    }
    canvas->repaint();
}

// Needs no canvas, unlike saveDiagramLayout and restoreDiagramLayout.
std::string YXDGDiagramDrawer::exportDiagramLayouts(const std::map<uint64_t, std::vector<std::string>>& idsByKey) {
    return saveLoadHandler->exportLayouts(idsByKey);
}

void YXDGDiagramDrawer::importDiagramLayouts(const std::string& text,
                                             const std::map<uint64_t, std::vector<std::string>>& idsByKey) {
    saveLoadHandler->importLayouts(text, idsByKey);
}

} // namespace YX
