#pragma once
// The nearest box or canvas above an object, found by walking its parents.

class DGObject;

namespace YX::DiagramDG {

class YXDGDiagram;
class YXDGItem;

// Null when there is none (also for a null object). The object itself is
// not considered.
YXDGItem* findParentItem(const DGObject* object);
YXDGDiagram* findParentDiagram(const DGObject* object);

} // namespace YX::DiagramDG
