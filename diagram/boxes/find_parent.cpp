/*
 * Climbs the parent chain from an object to the first ancestor of the wanted type.
 */
#include "diagram/boxes/find_parent.h"

#include "diagram/boxes/item.h"
#include "diagram/canvas/diagram.h"

namespace YX::DiagramDG {

namespace {

template <class T>
T* findAncestor(const DGObject* object) {
    // The cast also accepts classes derived from T, so a subclass ends the walk too.
    for (DGObject* p = object ? object->getParent() : nullptr; p; p = p->getParent())
        if (auto* found = dynamic_cast<T*>(p)) return found;
    return nullptr;
}

} // namespace

YXDGItem* findParentItem(const DGObject* object) { return findAncestor<YXDGItem>(object); }
YXDGDiagram* findParentDiagram(const DGObject* object) { return findAncestor<YXDGDiagram>(object); }

} // namespace YX::DiagramDG
