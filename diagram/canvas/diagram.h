#pragma once
// The canvas: the root object of one query diagram. It holds the boxes and
// the join links as its children, keeps the selection, moves the selected
// boxes together, keeps the record of a field drag between boxes and plays
// the animations of its objects on one timer.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/libdg/dg_diagram.h"

class DGControl;

namespace YX::DiagramDG {

class YXDGAnimationTimer;
class YXDGContext;
class YXDGItem;
class YXDGJoinLink;
class YXDGObject;

class YXDGDiagram : public DGDiagram {
public:
    static constexpr DGSize InitialSize{3000, 1600};

    // A field row dragged towards a row of another box; points in canvas
    // coordinates. The target is what the last drag over saw.
    struct FieldDrag {
        bool active = false;
        YXDGItem* sourceItem = nullptr;
        std::string sourceField;
        YXDGItem* targetItem = nullptr;
        std::string targetField;
        DGPoint startPoint{};
        DGPoint currentPoint{};
    };

    YXDGDiagram(DGContext* context, DGControl* control);
    ~YXDGDiagram() override;

    // Reports the canvas's first child and the loss of its last.
    void requireLayoutMarked() override;
    // Each removal first forgets the leaving objects (finalizeWillRemoveObject).
    void removeChild(size_t index) override;
    void removeChild(DGObject* child) override;
    void clearChildren() override;

    // The context as the diagram's own, or null when it is a plain one.
    YXDGContext* getDiagramContext() const;
    DGControl* getControl() const { return control_; }
    YXDGAnimationTimer* getAnimationTimer() const { return animationTimer_.get(); }

    void selectObject(DGObject* object, bool addToSelection);
    void deselectObject(DGObject* object);
    void clearSelection();
    const std::set<YXDGObject*>& getSelection() const { return selection_; }
    std::vector<YXDGItem*> selectedItems() const;
    std::vector<YXDGJoinLink*> selectedJoinLinks() const;
    // The children of that class, in child order.
    std::vector<YXDGItem*> items() const;
    std::vector<YXDGJoinLink*> joinLinks() const;
    bool hasChild(const DGObject* object) const;

    // A press on a box's body or on one of its field rows: selection, front
    // position and the right-click menu.
    void handleItemPressed(YXDGItem* item, const DGEvent& event);
    void handleItemFieldPressed(DGObject* cell, const std::string& fieldName, const DGEvent& event);
    // A press on a link: selection (a press without modifiers selects the
    // link alone) and the right-click menu; links stay where they are.
    void handleJoinLinkPressed(YXDGJoinLink* link, const DGEvent& event);
    // One drag step of a box at point (the box's space): a moved box takes
    // the other selected boxes along, all kept inside the canvas.
    void dragSelectedItems(YXDGItem* item, const DGPoint& point);
    YXDGItem* getDraggedItem() const { return draggedItem_; }

    void finalizeWillRemoveObject(const std::set<DGObject*>& objects);
    // function(parent, child) for each level from object up to root.
    static void forEachAncestor(DGObject* root, DGObject* object,
                                const std::function<void(DGObject* parent, DGObject* child)>& function);

    // Whether event key 2 was held at the last key down; resizing keeps the
    // box's proportions then.
    bool keepAspectRatio = false;
    // 1: links between boxes are shown; 2: links between field rows.
    int32_t joinLinkMode = 1;
    FieldDrag fieldDrag;

private:
    void raiseSelectionChanged(YXDGObject* object, bool selected);
    void pressObject(YXDGObject* object, DGObject* pressed, const DGEvent& event, const std::string* fieldName);

    std::set<YXDGObject*> selection_;
    bool wasNonEmpty_ = false;
    DGControl* control_;
    std::unique_ptr<YXDGAnimationTimer> animationTimer_;
    YXDGItem* draggedItem_ = nullptr;
};

} // namespace YX::DiagramDG
