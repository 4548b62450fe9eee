#pragma once
// A control: the host's view that shows the active diagram of a context,
// turns the host's input into framework events and paints the diagram.
//
// View mapping: the control shows the diagram from its origin (the diagram
// point at the view's top-left corner) at its zoom; when the diagram is
// smaller than the view and its align is 1, it is centred. Control point
// c and diagram point d relate as c = (d - origin) * zoom + alignOffset;
// the way back truncates toward zero.
//
// Dispatch of a mouse event at a point:
// - The active diagram's custom hook for the event's type runs first; when
//   it answers true the event goes no further.
// - The objects under the point are the visible objects whose frame (and
//   every ancestor's frame) holds the point, front to back: children before
//   their parent, later siblings before earlier ones.
// - They are asked in that order. An object without a responder for the
//   type, or whose shouldTrigger* answers false, is skipped (transparent).
//   A responder answering false ends the dispatch; true passes the event to
//   the next object.
// - Mouse down captures the objects under the point (all of them, marked
//   pressed); the dragging, mouse up and drop events of that gesture go to
//   the captured objects that are still alive, in the same order. Every
//   mouse move while a button is held after a mouse down is a dragging
//   event; the mouse up of a gesture that dragged is followed by a drop.
// - Hover: after every move without a held gesture, the objects under the
//   point whose shouldTriggerMouseMove answers true are hovered; objects
//   that stop being hovered get mouse leave (front to back), then the new
//   ones mouse enter; these go to each object alone. During a drag the
//   same happens with drag enter and drag leave for the drag-hovered
//   objects (shouldTriggerDragOver), then drag over is dispatched to the
//   objects under the point; the drop ends it with drag leave to all.
// - Double click goes to the objects under the point; the host sends
//   down, up, down, double click, up.
// - Wheel goes to the objects under the point; when none handles it and
//   the diagram registered for global smooth scrolling, the view scrolls
//   by 40 pixels per unit of delta.
// - Key events go to the diagram and then to its descendants (depth first,
//   in child order): each object's custom hook (true swallows the event),
//   then its responder (false ends the dispatch).
// The control lays its diagram out before it dispatches an event.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/libdg/dg_event.h"
#include "platform/libdg/dg_geometry.h"

class DGContext;
class DGDiagram;
class DGObject;
class DGPaintSurface;

// The payload of a right-click request belongs to whoever made it; the
// control keeps its share until it forgets the request.
struct DGMessageRightClickParam {
    DGEvent event;
    std::shared_ptr<void> payload;
};

struct DGRightClickRequest {
    DGMessageRightClickParam param;
    DGPoint point; // diagram space
};

class DGControl {
public:
    explicit DGControl(DGSize viewSize);
    virtual ~DGControl();
    DGControl(const DGControl&) = delete;
    DGControl& operator=(const DGControl&) = delete;

    DGSize getViewSize() const { return viewSize_; }
    void setViewSize(DGSize size);
    DGContext* getContext() const { return context_; }
    DGDiagram* getActiveDiagram() const;

    // Scrolling and zoom. The origin stays within the diagram: from (0, 0)
    // to the diagram size less the part that the view shows (never below 0).
    DGPoint getOrigin() const { return origin_; }
    void setOrigin(const DGPoint& origin);
    // The origin in view pixels (origin x zoom), truncated.
    DGPoint getViewPosition() const;
    double getZoom() const { return zoom_; }
    // Zoom steps 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4. With anchor mode 0
    // or an empty event the view's centre keeps its diagram point; otherwise
    // the event's pointer does.
    void zoomIn(int32_t anchorMode, const DGEvent& event);
    void zoomOut(int32_t anchorMode, const DGEvent& event);
    void resetZoom();
    // toTopLeft: the rect's corner goes to the view's top-left corner (as
    // far as the origin may go); otherwise the view scrolls only as far as
    // needed to show the rect (its top-left part when it is larger).
    void scrollToVisible(const DGRect& diagramRect, bool toTopLeft);
    // Moves the diagram in the view by delta (diagram units): the origin
    // moves by -delta, within its limits.
    void moveDiagram(const DGPoint& delta);
    DGPoint controlSpaceToDiagramSpace(const DGControlPoint& point) const;
    DGControlPoint diagramSpaceToControlSpace(const DGPoint& point) const;
    DGControlRect diagramRectToControlSpace(const DGRect& rect) const;
    // The part of the diagram that the view shows, in diagram space.
    DGRect getDisplayRect() const;

    // Input from the host.
    void handleMouseMove(DGControlPoint point, uint32_t keys);
    void handleMouseDown(DGControlPoint point, uint32_t keys);
    void handleMouseUp(DGControlPoint point, uint32_t keys);
    void handleMouseDoubleClick(DGControlPoint point, uint32_t keys);
    void handleMouseWheel(DGControlPoint point, uint32_t keys, DGDoublePoint delta);
    void handleKeyDown(int32_t keyCode, uint32_t keys);
    void handleKeyUp(int32_t keyCode, uint32_t keys);

    // Layout and paint.
    // Lays the diagram out until nothing is marked, at most
    // DGObject::MaxLayoutPasses passes; true when it ended clean.
    bool layoutUntilClean();
    void invalidateControlRect(const DGControlRect& rect);
    void invalidateAll();
    DGControlRect getDirtyRect() const { return dirty_; }
    // How often objects asked for their dirty region to be painted now.
    int getFlushRequests() const { return flushRequests_; }
    // Paints the rect (control space) onto the surface, whose space is the
    // control's; clears that part of the dirty region (all of it when the
    // rect holds it).
    void paint(DGPaintSurface& surface, const DGControlRect& rect);
    void paintDirty(DGPaintSurface& surface);

    // Cursors and right-click requests, as the diagram asked for them.
    int32_t getCursor() const { return cursor_; }
    const std::vector<int32_t>& getCursorHistory() const { return cursorHistory_; }
    void setCursor(int32_t cursor);
    // Records the request and hands it to the host's handler, if any, while
    // the payload is sure to live.
    void addRightClickRequest(DGRightClickRequest request);
    void setRightClickMenuHandler(std::function<void(const DGRightClickRequest&)> handler) {
        rightClickHandler_ = std::move(handler);
    }
    const std::vector<DGRightClickRequest>& getRightClickRequests() const { return rightClicks_; }
    void clearRightClickRequests() { rightClicks_.clear(); }

    // Framework bookkeeping.
    // A list of object pointers whose entries become null when the object
    // is destroyed, for as long as the guard lives.
    class TrackedList {
    public:
        explicit TrackedList(std::vector<DGObject*>& list);
        ~TrackedList();
        TrackedList(const TrackedList&) = delete;
        TrackedList& operator=(const TrackedList&) = delete;

    private:
        std::vector<DGObject*>* list_;
    };
    static void forgetObject(const DGObject* object);
    // An object and its descendants left their tree: they are no longer
    // hovered, pressed or drag-hovered anywhere.
    static void forgetSubtreeHover(DGObject* object);
    // The tree rooted at root changed in rect (root space).
    static void invalidateTreeRect(DGObject* root, const DGRect& rect);
    static void flushTree(DGObject* root);

private:
    friend class DGContext;
    DGEvent makeEvent(DGEventResponderType type, DGControlPoint point, uint32_t keys) const;
    std::vector<DGObject*> objectsUnderPoint(const DGPoint& diagramPoint) const;
    // Runs the dispatch rules over list; true when some responder handled it.
    bool dispatchAlong(std::vector<DGObject*> list, DGEventResponderType type, const DGEvent& event);
    bool diagramFilters(DGEventResponderType type, const DGEvent& event);
    void updateHover(std::vector<DGObject*>& current, bool DGObject::*flag, DGEventResponderType gate,
                     DGEventResponderType enter, DGEventResponderType leave, const DGEvent& event,
                     const std::vector<DGObject*>& under);
    void endHover(std::vector<DGObject*>& current, bool DGObject::*flag, DGEventResponderType leave,
                  const DGEvent& event);
    void clampOrigin();
    void zoomTo(double next, int32_t anchorMode, const DGEvent& event);
    DGDoublePoint alignOffset() const;

    DGSize viewSize_;
    DGContext* context_ = nullptr;
    DGPoint origin_{};
    double zoom_ = 1.0;
    DGControlRect dirty_{};
    int flushRequests_ = 0;
    int32_t cursor_ = 0;
    std::vector<int32_t> cursorHistory_;
    std::vector<DGRightClickRequest> rightClicks_;
    std::function<void(const DGRightClickRequest&)> rightClickHandler_;

    bool gestureActive_ = false;
    bool gestureDragged_ = false;
    std::vector<DGObject*> captured_;
    std::vector<DGObject*> hovered_;
    std::vector<DGObject*> dragHovered_;
    DGControlPoint lastPoint_{};
    uint32_t lastKeys_ = 0;
};
