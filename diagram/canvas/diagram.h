#pragma once
// The canvas: the root object of one query diagram. It holds the boxes and
// the join links as its children, keeps the selection, draws the rubber
// band and the preview of a field drag, scrolls by itself while something
// is dragged near the edge of the view, pans, moves and deletes the
// selection from the keyboard, zooms through its control, places new boxes,
// and plays the animations of its objects on one timer. What the user did
// goes out through the handlers of its context (a YXDGContext).

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "diagram/canvas/rubber_band.h"
#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_diagram.h"

class DGTimer;

namespace YX::DiagramDG {

class YXDGAnimationTimer;
class YXDGContext;
class YXDGItem;
class YXDGJoinLink;
class YXDGObject;
struct YXDGRightClickInfo;

class YXDGDiagram : public DGDiagram {
public:
    static constexpr DGSize InitialSize{3000, 1600};
    // How far an arrow key moves the selected boxes.
    static constexpr int32_t ArrowKeyStep = 3;
    static constexpr uint32_t AutoScrollIntervalMs = 33;
    // Link modes: links between boxes, links between field rows.
    static constexpr int32_t ItemJoinLinkMode = 1;
    static constexpr int32_t FieldJoinLinkMode = 2;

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
    // The children go first, while the canvas and its timers are whole.
    ~YXDGDiagram() override;

    // Reports the canvas's first child and the loss of its last.
    void requireLayoutMarked() override;
    // Auto-scroll near the view's edges and panning; never swallows.
    bool customMouseDragging(const DGEvent& event) override;
    // Every drop ends the auto-scroll, the panning and the box drag (and a
    // field drag that its row can no longer end); never swallows.
    bool customMouseDrop(const DGEvent& event) override;
    // Arrow keys, Delete and the zoom keys; never swallows.
    bool customKeyDown(const DGEvent& event) override;
    // Each removal first forgets the leaving objects (finalizeWillRemoveObject).
    void removeChild(size_t index) override;
    void removeChild(DGObject* child) override;
    void clearChildren() override;
    // The children, then the rubber band and the field-drag preview.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

    // A press on the empty canvas: the left button clears the selection,
    // the right one asks for the canvas's menu.
    virtual bool responderMouseDown(const DGEvent& event);
    // The rubber band, for drags that no box, row or link took.
    virtual bool responderMouseDragging(const DGEvent& event);
    virtual bool responderMouseDrop(const DGEvent& event);
    virtual bool responderMouseMove(const DGEvent& event);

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

    // A press on a box's body, on one of its field rows or on a link:
    // selection, front position (boxes) and the right-click menu.
    void handleItemPressed(YXDGItem* item, const DGEvent& event);
    void handleItemFieldPressed(DGObject* cell, const std::string& fieldName, const DGEvent& event);
    void handleJoinLinkPressed(YXDGJoinLink* link, const DGEvent& event);
    // The record of the latest right-click menu request; the canvas owns it
    // until the next request (or its own end). Null before the first.
    const YXDGRightClickInfo* getRightClickInfo() const { return rightClickInfo_.get(); }

    // One drag step of a box at point (the box's space): a moved box takes
    // the other selected boxes along, the group kept inside the canvas.
    void dragSelectedItems(YXDGItem* item, const DGPoint& point);
    YXDGItem* getDraggedItem() const { return draggedItem_; }
    // Moves the selected boxes (not while a field is dragged).
    void moveSelectedItems(int32_t dx, int32_t dy);
    // Deletes the selected boxes and links (not while a field is dragged),
    // telling the context's handlers first: boxes, then links.
    void deleteSelectedObjects();

    // Records the start of a field drag from the row cell sourceCell.
    void startFieldDrag(DGObject* sourceCell, YXDGItem* sourceItem, const std::string& sourceField,
                        const DGPoint& point);

    void stopAutoScroll(const DGEvent& event);
    bool isAutoScrolling() const { return autoScrolling_; }
    DGPoint getAutoScrollStep() const { return autoScrollStep_; }
    // Where panning or the auto-scroll began; (-1, -1) while neither runs.
    DGPoint getAnchor() const { return anchor_; }
    const YXDGRubberBand& getRubberBand() const { return rubberBand_; }

    // Puts a child box that came without a position in the row of new
    // boxes, widening the canvas when the row is full.
    void autoLayoutChild(DGObject* object);

    void finalizeWillRemoveObject(const std::set<DGObject*>& objects);
    // function(parent, child) for each level from object up to root.
    static void forEachAncestor(DGObject* root, DGObject* object,
                                const std::function<void(DGObject* parent, DGObject* child)>& function);

    // Whether event key 2 was held at the last key down; resizing keeps the
    // box's proportions then.
    bool keepAspectRatio = false;
    // ItemJoinLinkMode or FieldJoinLinkMode: which links are shown.
    int32_t joinLinkMode = ItemJoinLinkMode;
    FieldDrag fieldDrag;

private:
    void raiseSelectionChanged(YXDGObject* object, bool selected);
    // The selection part of a press on a box or link; keepSelected: a press
    // on a selected object keeps the selection.
    void pressSelectable(YXDGObject* object, const DGEvent& event, bool keepSelected);
    void requestRightClickMenu(std::unique_ptr<YXDGRightClickInfo> info, const DGEvent& event, const DGPoint& point);
    // With the right button: the menu of target, at the pointer of the
    // object pressed (its space) in the canvas.
    void requestObjectMenu(DGObject* target, const DGObject* pressed, const DGEvent& event,
                           const std::string* fieldName);
    void pressObject(YXDGItem* item, DGObject* pressed, const DGEvent& event, const std::string* fieldName);
    void autoScrollTick(DGControl* control);
    void notifyCursor(int32_t cursor);
    // The field drag ends without a drop on its row: the row is gone or
    // has left the canvas.
    bool fieldDragSourceOnCanvas() const;
    void endFieldDrag();
    void updateRubberBand(const DGEvent& event);

    std::set<YXDGObject*> selection_;
    bool wasNonEmpty_ = false;
    DGControl* control_;
    std::unique_ptr<YXDGAnimationTimer> animationTimer_;
    YXDGItem* draggedItem_ = nullptr;
    DGPoint lastPointer_{-1, -1};
    bool autoScrolling_ = false;
    DGPoint anchor_{-1, -1};
    DGPoint autoScrollStep_{};
    std::unique_ptr<DGTimer> autoScrollTimer_;
    YXDGRubberBand rubberBand_;
    std::unique_ptr<YXDGRightClickInfo> rightClickInfo_;
    // The row cell a field drag started on; the entry turns null when the
    // cell is destroyed.
    std::vector<DGObject*> fieldDragSource_{nullptr};
    DGControl::TrackedList fieldDragSourceTracked_{fieldDragSource_};
};

} // namespace YX::DiagramDG
