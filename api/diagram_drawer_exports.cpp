// The drawer's operations, each on the canvas that the set-up made: boxes
// and links of sources and joins, catalog refreshes, ticks, link modes,
// requests answered through the callbacks, the selection and the layouts.

#include "api/barrier.h"
#include "api/component_handles.h"
#include "api/containers.h"
#include "api/diagram_handles.h"
#include "api/engine_handles.h"
#include "api/returned_containers.h"
#include "diagram/canvas/diagram.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
namespace Code = YX::ExportCode;
namespace DG = YX::DiagramDG;

// A thin layer over the drawer: each export turns its handles into library objects, converts texts
// and numbers, and forwards to a drawer method inside the barrier. Besides the drawer, only the
// name list, the join link and the key map stop a call when null; sources, candidates and items go
// on to the drawer as they come. Layouts are kept by a 64-bit key, and leave or enter as text
// together with a map of names for those keys. Deleting the selection is the exception that goes
// to the active canvas itself.
void yx_clearDiagram(YXDGDiagramDrawer_WIN* drawer)
{
    barrier(Code::yx_clearDiagram, {drawer}, [&] { fromHandle(drawer)->clearDiagram(); });
}

void yx_scrollToOrigin(YXDGDiagramDrawer_WIN* drawer)
{
    barrier(Code::yx_scrollToOrigin, {drawer}, [&] { fromHandle(drawer)->scrollToOrigin(); });
}

void yx_showItemJoinLinks(YXDGDiagramDrawer_WIN* drawer)
{
    barrier(Code::yx_showItemJoinLinks, {drawer}, [&] { fromHandle(drawer)->showItemJoinLinks(); });
}

void yx_showFieldJoinLinks(YXDGDiagramDrawer_WIN* drawer)
{
    barrier(Code::yx_showFieldJoinLinks, {drawer}, [&] { fromHandle(drawer)->showFieldJoinLinks(); });
}

void yx_addComponentInDiagram(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source, int32_t x,
                              int32_t y)
{
    // The position is passed on unclamped, negative values included, and a null source is not
    // stopped here.
    barrier(Code::yx_addComponentInDiagram, {drawer},
            [&] { fromHandle(drawer)->addComponentInDiagram(fromHandle(source), x, y); });
}

void yx_removeItemComponentInDiagram(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source)
{
    barrier(Code::yx_removeItemComponentInDiagram, {drawer},
            [&] { fromHandle(drawer)->removeItemComponentInDiagram(fromHandle(source)); });
}

void yx_updateComponentInDiagram(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source)
{
    barrier(Code::yx_updateComponentInDiagram, {drawer},
            [&] { fromHandle(drawer)->updateComponentInDiagram(fromHandle(source)); });
}

YXPointerList* yx_getComponentsInDiagram(YXDGDiagramDrawer_WIN* drawer)
{
    // The list is built inside the work, so a failure while making it is reported and gives a null
    // result.
    return barrier(Code::yx_getComponentsInDiagram, nullptr, {drawer},
                   [&] { return YX::Api::newPointerList(fromHandle(drawer)->getComponentsInDiagram()); });
}

void yx_updateItemComponentIdentifier(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source,
                                      YXIdentifierCandidate* candidate)
{
    // Neither the source nor the candidate is in the handle list, so a null in either place
    // reaches the drawer.
    barrier(Code::yx_updateItemComponentIdentifier, {drawer},
            [&] { fromHandle(drawer)->updateItemComponentIdentifier(fromHandle(source), fromHandle(candidate)); });
}

void yx_setItemFieldSelection(YXDGDiagramDrawer_WIN* drawer, SQLAbstractSourceComponent* source,
                              const YXStringList* names)
{
    // The names are dereferenced here, so a null list ends the call and the drawer is not asked at
    // all. To pass no names, the host must give an empty list.
    barrier(Code::yx_setItemFieldSelection, {drawer, names},
            [&] { fromHandle(drawer)->setItemFieldSelection(fromHandle(source), *fromHandle(names)); });
}

void yx_updateAllComponentsUsingIdentifier(YXDGDiagramDrawer_WIN* drawer, YXIdentifierCandidate* candidate)
{
    barrier(Code::yx_updateAllComponentsUsingIdentifier, {drawer},
            [&] { fromHandle(drawer)->updateAllComponentsUsingIdentifier(fromHandle(candidate)); });
}

void yx_requestItemMenu(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item)
{
    // A null item does not end the call; the drawer receives it.
    barrier(Code::yx_requestItemMenu, {drawer}, [&] { fromHandle(drawer)->requestItemMenu(fromHandle(item)); });
}

void yx_activateJoinLink(YXDGDiagramDrawer_WIN* drawer, YXDGJoinLink* link, bool flag)
{
    // Unlike the item in the request exports, the link must not be null: without it nothing
    // happens and no message is sent.
    barrier(Code::yx_activateJoinLink, {drawer, link},
            [&] { fromHandle(drawer)->activateJoinLink(fromHandle(link), flag); });
}

void yx_requestSubqueryMenu(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item)
{
    barrier(Code::yx_requestSubqueryMenu, {drawer},
            [&] { fromHandle(drawer)->requestSubqueryMenu(fromHandle(item)); });
}

void yx_requestFieldCondition(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item, const char* field, int32_t compareOp)
{
    barrier(Code::yx_requestFieldCondition, {drawer}, [&] {
        // The number is cast to the enumeration without a range check, so the host must pass one
        // of CompareOp's values. A null field arrives as the empty text.
        fromHandle(drawer)->requestFieldCondition(fromHandle(item), ownedText(field), YX::CompareOp(compareOp));
    });
}

void yx_requestFieldGrouping(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item, const char* field)
{
    // The field is copied by ownedText inside the work, so a failed copy ends in a message and the
    // request is not made.
    barrier(Code::yx_requestFieldGrouping, {drawer},
            [&] { fromHandle(drawer)->requestFieldGrouping(fromHandle(item), ownedText(field)); });
}

void yx_requestFieldOrdering(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item, const char* field,
                             int32_t orderDirection)
{
    barrier(Code::yx_requestFieldOrdering, {drawer}, [&] {
        // The direction is cast unchecked like the comparison above, and must be a value of
        // OrderDirection.
        fromHandle(drawer)->requestFieldOrdering(fromHandle(item), ownedText(field),
                                                 YX::OrderDirection(orderDirection));
    });
}

void yx_saveDiagramLayout(YXDGDiagramDrawer_WIN* drawer, uint64_t key)
{
    // The key is passed through as a plain number; restoring this layout takes the same key.
    barrier(Code::yx_saveDiagramLayout, {drawer}, [&] { fromHandle(drawer)->saveDiagramLayout(key); });
}

void yx_restoreDiagramLayout(YXDGDiagramDrawer_WIN* drawer, uint64_t key)
{
    barrier(Code::yx_restoreDiagramLayout, {drawer}, [&] { fromHandle(drawer)->restoreDiagramLayout(key); });
}

char* yx_exportDiagramLayouts(YXDGDiagramDrawer_WIN* drawer, const YXAliasPathMap* idsByKey)
{
    return barrier(Code::yx_exportDiagramLayouts, nullptr, {drawer, idsByKey}, [&] {
        // A key may be a statement's address, which means nothing in another run of the program,
        // so the map supplies identifying names for the keys. Without the map there is no export,
        // and the result is nullptr.
        return YX::copyHostText(fromHandle(drawer)->exportDiagramLayouts(*fromHandle(idsByKey)));
    });
}

void yx_importDiagramLayouts(YXDGDiagramDrawer_WIN* drawer, const char* json, const YXAliasPathMap* idsByKey)
{
    // The two arguments are treated differently: a null map ends the call, while a null json
    // becomes the empty text and still goes to the drawer.
    barrier(Code::yx_importDiagramLayouts, {drawer, idsByKey},
            [&] { fromHandle(drawer)->importDiagramLayouts(ownedText(json), *fromHandle(idsByKey)); });
}

void yx_reportSelectedSources(YXDGDiagramDrawer_WIN* drawer)
{
    barrier(Code::yx_reportSelectedSources, {drawer}, [&] { fromHandle(drawer)->reportSelectedSources(); });
}

void yx_deleteSelectedObjects(YXDGDiagramDrawer_WIN* drawer)
{
    barrier(Code::yx_deleteSelectedObjects, {drawer}, [&] {
        // The canvas that the control shows, whether or not this drawer made it.
        YX::YXDGDiagramDrawer_WIN* held = fromHandle(drawer);
        // A drawer whose context or control is not set has no canvas to ask, so the call ends
        // quietly with no message.
        if (!held->context || !held->control)
            return;
        // The active diagram may be absent or of another class; dynamic_cast gives null in both
        // cases, and nothing is deleted.
        if (auto* canvas = dynamic_cast<DG::YXDGDiagram*>(held->context->getActiveDiagram(held->control)))
            canvas->deleteSelectedObjects();
    });
}
