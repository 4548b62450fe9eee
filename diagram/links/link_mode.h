#pragma once
// Links and adaptors show, and count as selected, only in the canvas's link
// mode that their kind belongs to; off a canvas only the framework's flag
// counts.

#include "diagram/boxes/find_parent.h"
#include "diagram/canvas/diagram.h"

namespace YX::DiagramDG {

// flag: the framework's visible or selected flag of object.
template <class LinkObject>
bool flagInCanvasLinkMode(const LinkObject& object, bool flag) {
    if (!flag) return false;
    const YXDGDiagram* canvas = findParentDiagram(&object);
    return !canvas || object.isShownInJoinLinkMode(canvas->joinLinkMode);
}

} // namespace YX::DiagramDG
