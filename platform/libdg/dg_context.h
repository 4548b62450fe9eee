#pragma once
// A context: the diagrams of one host view family and which of them each
// control shows. The context does not own its diagrams or controls.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_geometry.h"

class DGDiagram;
class DGObject;

// Cursors that the diagram asks for.
enum : int32_t {
    DGCursorDefault = 0,
    DGCursorLink = 3,
    DGCursorResizeHorizontal = 32,
    DGCursorResizeVertical = 33,
    DGCursorResizeDiagonal = 34,     // top-left / bottom-right
    DGCursorResizeAntiDiagonal = 35, // top-right / bottom-left
    DGCursorPanReady = 36,
    DGCursorPanning = 37,
};

class DGContext {
public:
    DGContext();
    virtual ~DGContext();
    DGContext(const DGContext&) = delete;
    DGContext& operator=(const DGContext&) = delete;

    // Adds the diagram (once) and makes this its context.
    void addDiagram(DGDiagram* diagram);
    void removeDiagram(DGDiagram* diagram);
    size_t getDiagramCount() const { return diagrams_.size(); }
    DGDiagram* getDiagram(size_t index) const;
    // The control shows the diagram at index; an index out of range shows
    // nothing.
    void setActiveDiagram(DGControl* control, size_t index);
    DGDiagram* getActiveDiagram(const DGControl* control) const;
    // The controls whose active diagram is diagram.
    std::vector<DGControl*> controlsShowing(const DGDiagram* diagram) const;

    // The cursor of every control showing the diagram, or of the control.
    void notifyCursorChange(const DGDiagram* diagram, int32_t cursor);
    void notifyCursorChange(DGControl* control, int32_t cursor);
    // Moves the diagram by delta in every control that shows it.
    void notifyDiagramMove(const DGDiagram* diagram, const DGPoint& delta);
    // A right-click menu request, recorded by the event's control; point in
    // diagram space. Dropped when the event has no control.
    void notifyRightClickMenu(const DGMessageRightClickParam& param, const DGPoint& point);
    // From the object's space into the space of the first control that
    // shows its diagram; unchanged when no control shows it.
    DGControlPoint translatePointToControlSpace(const DGObject* object, const DGPoint& point) const;
    DGControlRect translateRectToControlSpace(const DGObject* object, const DGRect& rect) const;

private:
    friend class DGControl;
    void forgetControl(const DGControl* control);
    const DGControl* firstControlShowing(const DGObject* object) const;

    std::vector<DGDiagram*> diagrams_;
    std::map<DGControl*, DGDiagram*> active_;
};
