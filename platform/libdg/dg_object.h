#pragma once
// The object tree of the diagram framework.
//
// Every object has a frame (its rect, in its parent's space), a parent and
// ordered children that it owns: deleting an object deletes its children.
// An object's own space has its top-left corner at (0, 0); getBoundingRect
// is (0, 0, width, height). A new object starts at (0, 0, 0, 0), visible,
// not selectable, not selected, and marked for layout.
//
// Layout: an object is marked by setRequireToVerifyLayout(true), by a
// setRect that changes its rect, and (as parent) by addChild, removeChild
// and clearChildren. layout() runs customLayout() when the object is
// marked, then layout() of its children. Marks that an object makes on
// itself from inside its own customLayout are dropped, so a customLayout
// that sets its own rect does not loop. A control lays its diagram out
// until nothing is marked, at most DGObject::MaxLayoutPasses passes.
//
// Events: see DGControl for the dispatch rules. Children are painted after
// their parent, clipped to their frame, in child order (later siblings on
// top); hit testing goes the other way.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/libdg/dg_event.h"
#include "platform/libdg/dg_geometry.h"

class DGPaintConfig;

class DGObject {
public:
    static constexpr int MaxLayoutPasses = 64;

    DGObject();
    virtual ~DGObject();
    DGObject(const DGObject&) = delete;
    DGObject& operator=(const DGObject&) = delete;

    // Called whenever the object gets marked for layout (not for the marks
    // dropped inside its own customLayout).
    virtual void requireLayoutMarked();
    // The object's own layout; the framework's does nothing.
    virtual void customLayout();

    // Per responder type: shouldTrigger* decides whether the object takes
    // part in the dispatch of that event at all (true by default); custom*
    // is the event filter of a diagram: the active diagram's hook sees every
    // event of its type first and swallows it by returning true (false by
    // default). Key events also go through the hooks of the diagram's
    // descendants.
    virtual bool shouldTriggerMouseDown(const DGEvent& event);
    virtual bool customMouseDown(const DGEvent& event);
    virtual bool shouldTriggerMouseMove(const DGEvent& event);
    virtual bool customMouseMove(const DGEvent& event);
    virtual bool shouldTriggerMouseUp(const DGEvent& event);
    virtual bool customMouseUp(const DGEvent& event);
    virtual bool shouldTriggerMouseEnter(const DGEvent& event);
    virtual bool customMouseEnter(const DGEvent& event);
    virtual bool shouldTriggerMouseLeave(const DGEvent& event);
    virtual bool customMouseLeave(const DGEvent& event);
    virtual bool shouldTriggerMouseWheel(const DGEvent& event);
    virtual bool customMouseWheel(const DGEvent& event);
    virtual bool shouldTriggerMouseDoubleClick(const DGEvent& event);
    virtual bool customMouseDoubleClick(const DGEvent& event);
    virtual bool shouldTriggerMouseDragging(const DGEvent& event);
    virtual bool customMouseDragging(const DGEvent& event);
    virtual bool shouldTriggerMouseDrop(const DGEvent& event);
    virtual bool customMouseDrop(const DGEvent& event);
    virtual bool shouldTriggerDragEnter(const DGEvent& event);
    virtual bool customDragEnter(const DGEvent& event);
    virtual bool shouldTriggerDragOver(const DGEvent& event);
    virtual bool customDragOver(const DGEvent& event);
    virtual bool shouldTriggerDragLeave(const DGEvent& event);
    virtual bool customDragLeave(const DGEvent& event);
    virtual bool shouldTriggerKeyDown(const DGEvent& event);
    virtual bool customKeyDown(const DGEvent& event);
    virtual bool shouldTriggerKeyUp(const DGEvent& event);
    virtual bool customKeyUp(const DGEvent& event);

    virtual DGColor getBackgroundColor() const;
    virtual void setBackgroundColor(const DGColor& color);
    // required false clears the mark. includeDescendants also marks every
    // object below this one.
    virtual void setRequireToVerifyLayout(bool required, bool includeDescendants = false);
    virtual DGObject* getParent() const;
    virtual bool getVisible() const;
    virtual void setVisible(bool visible);
    virtual bool getSelectable() const;
    virtual void setSelectable(bool selectable);
    virtual bool getSelected() const;
    virtual void setSelected(bool selected);
    virtual DGRect getRect() const;
    virtual void setRect(const DGRect& rect);
    virtual DGRect getBoundingRect() const;
    // The area for content; the whole bounding rect unless a subclass says
    // otherwise.
    virtual DGRect getContentRect() const;
    virtual void layout();
    // Objects that know their natural size take it; the framework's does
    // nothing.
    virtual void autoResize();
    virtual size_t getChildrenCount() const;
    virtual DGObject* getChild(size_t index) const; // null when out of range
    // Appends the child (taking it from its former parent first) and takes
    // ownership. A null child or the object itself is ignored.
    virtual void addChild(DGObject* child);
    // Detaches without deleting; the caller owns the child again.
    virtual void removeChild(size_t index);
    virtual void removeChild(DGObject* child);
    // Detaches and deletes every child.
    virtual void clearChildren();
    virtual void bringChildToFront(DGObject* child);
    // From this object's space into target's space; a null target means the
    // space of the root of this object's tree.
    virtual DGPoint translatePoint(const DGPoint& point, const DGObject* target) const;
    virtual DGRect translateRect(const DGRect& rect, const DGObject* target) const;
    // Adds the bounding rect to the dirty region of every control showing
    // the tree; does nothing outside a diagram shown by a control.
    virtual void invalidate();
    // Invalidates and asks for the paint to happen now (flushDirtyRect).
    virtual void repaint();
    // The framework's paint draws the visible children that meet the dirty
    // rect (given in this object's space).
    virtual void paint(DGPaintConfig* config, const DGRect& dirtyRect);
    // Replaces the responder of that type; an empty function removes it.
    virtual void registerEventResponder(DGEventResponderType type, DGEventResponder responder);

    const std::vector<DGObject*>& getChildren() const { return children_; }
    // Moves child just above other in the child order (painted over it).
    void bringChildOverChild(DGObject* child, DGObject* other);
    void invalidateRect(const DGRect& rectInOwnSpace);
    // Hands the dirty region to the controls for painting.
    void flushDirtyRect();
    DGObject* getRoot();
    const DGObject* getRoot() const;
    // The object's top-left corner in the root's space.
    DGPoint getAbsoluteOrigin() const;
    bool isLayoutRequired() const { return layoutRequired_; }
    // Marked itself or somewhere below.
    bool needsLayout() const { return layoutRequired_ || descendantNeedsLayout_; }

    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    bool isDragHovered() const { return dragHovered_; }

    // Used by the dispatcher.
    bool hasEventResponder(DGEventResponderType type) const;
    // Runs the responder; true (pass on) when there is none.
    bool callEventResponder(DGEventResponderType type, const DGEvent& event);
    bool shouldTrigger(DGEventResponderType type, const DGEvent& event);
    bool callCustomHook(DGEventResponderType type, const DGEvent& event);

private:
    friend class DGControl;
    friend class DGDiagram;
    void detachChildAt(size_t index);
    void markAncestors();

    DGObject* parent_ = nullptr;
    std::vector<DGObject*> children_;
    DGRect rect_{};
    DGColor backgroundColor_{};
    bool visible_ = true;
    bool selectable_ = false;
    bool selected_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
    bool dragHovered_ = false;
    bool layoutRequired_ = true;
    bool descendantNeedsLayout_ = false;
    bool inCustomLayout_ = false;
    bool inLayoutMarkedHook_ = false;
    // Set by DGDiagram: the invalidation of every object asks its root
    // whether it is one, and no type test is needed for the answer.
    bool isDiagram_ = false;
    std::array<DGEventResponder, DGEventResponderTypeCount> responders_{};
};
