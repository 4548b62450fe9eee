#pragma once
// The framework context of the diagram, with the event handlers through
// which the canvas and its boxes, rows and links report what the user did.
// The drawer fills them; an empty handler is skipped.

#include <functional>
#include <string>
#include <vector>

#include "platform/libdg/dg_context.h"

namespace YX::DiagramDG {

class YXDGBaseItemBody;
class YXDGItem;
class YXDGJoinLink;
class YXDGObject;

class YXDGContext : public DGContext {
public:
    YXDGContext();
    ~YXDGContext() override;

    // The user deletes selected boxes, before they leave the canvas.
    std::function<void(const std::vector<YXDGItem*>&)> itemsWillBeRemoved;
    // The user deletes selected links, before they leave the canvas.
    std::function<void(const std::vector<YXDGJoinLink*>&)> joinLinksWillBeRemoved;
    // A box or link is selected or deselected.
    std::function<void(YXDGObject*, bool)> objectSelectionChanged;
    // A field row (source box and field) is dropped on a row of another box.
    std::function<void(YXDGItem*, const std::string&, YXDGItem*, const std::string&)> fieldDroppedOnField;
    // A box header is double-clicked.
    std::function<void(YXDGBaseItemBody*)> itemHeaderDoubleClicked;
    // A link is clicked or double-clicked.
    std::function<void(YXDGJoinLink*, bool)> joinLinkActivated;
    // The canvas gets its first child (false) or loses its last (true).
    std::function<void(bool)> diagramEmptinessChanged;
};

} // namespace YX::DiagramDG
