#pragma once
// The payload of a right-click menu request: what was pressed, the selection
// at that moment and, for a field row, its field name. Made anew for every
// request and owned by the canvas, which keeps the latest one (the host
// reads it while it answers the request) and frees the one before.

#include <map>
#include <string>
#include <vector>

#include "model/pointer_vector.h"
#include "model/variant.h"

class DGObject;

namespace YX::DiagramDG {

struct YXDGRightClickInfo {
    DGObject* target = nullptr; // none for the canvas itself
    PointerVector<DGObject> selection;
    // "FieldName" when a field row was pressed.
    std::map<std::string, YXVariant> userInfo;
};

} // namespace YX::DiagramDG
