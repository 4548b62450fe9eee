#pragma once
// Events of the diagram framework and the responder types they go to.

#include <cstdint>
#include <functional>

#include "platform/libdg/dg_geometry.h"

class DGControl;
class DGObject;

enum class DGEventResponderType : int32_t {
    MouseDown = 1,
    MouseMove = 2,
    MouseUp = 3,
    MouseEnter = 4,
    MouseLeave = 5,
    MouseWheel = 6,
    MouseDoubleClick = 7,
    MouseDragging = 8,
    MouseDrop = 9,
    DragEnter = 10,
    DragOver = 11,
    DragLeave = 12,
    KeyDown = 13,
    KeyUp = 14,
};
inline constexpr int32_t DGEventResponderTypeCount = 14;

// Held keys and buttons, combined as a mask.
enum DGEventKey : uint32_t {
    DGEventKeyNone = 0,
    DGEventKeyShift = 2,
    DGEventKeyControl = 4,
    DGEventKeyAlt = 8,
    DGEventKeyLeftButton = 16,
    DGEventKeyRightButton = 32,
    DGEventKeyPanning = 64,
};

// Key codes of the framework.
enum : int32_t {
    DGKeyCodeNone = 0,
    DGKeyCodeEscape = 3,
    DGKeyCodeLeft = 10,
    DGKeyCodeRight = 11,
    DGKeyCodeUp = 12,
    DGKeyCodeDown = 13,
    DGKeyCodeDelete = 15,
};

// One event as a responder sees it. The dispatcher sets the receiver before
// each call, so getMousePoint is in the space of the object being asked.
// A default-constructed event is the empty event: no control, no keys.
class DGEvent {
public:
    DGEvent() = default;
    DGEvent(DGEventResponderType type, DGControl* control, uint32_t keys, DGControlPoint controlPoint,
            DGPoint diagramPoint);

    DGEventResponderType getType() const { return type_; }
    DGControl* getControl() const { return control_; }
    uint32_t getEventKeys() const { return keys_; }
    int32_t getKeyCode() const { return keyCode_; }
    DGDoublePoint getWheelDelta() const { return wheelDelta_; }
    DGControlPoint getControlPoint() const { return controlPoint_; }
    // The pointer in the receiving object's space (diagram space when there
    // is no receiver).
    DGPoint getMousePoint() const;
    // True when every key of the mask is held.
    bool containsEventKey(uint32_t keys) const { return (keys_ & keys) == keys; }
    // True when exactly the keys of the mask are held, no other.
    bool containsOnlyEventKeys(uint32_t keys) const { return keys_ == keys; }
    // The part of the diagram that the control shows, in diagram space;
    // empty without a control.
    DGRect getControlDisplayRect() const;

    // Set by the dispatcher.
    void setReceiver(const DGObject* receiver) const { receiver_ = receiver; }
    const DGObject* getReceiver() const { return receiver_; }
    void setKeyCode(int32_t code) { keyCode_ = code; }
    void setWheelDelta(DGDoublePoint delta) { wheelDelta_ = delta; }
    DGPoint getDiagramPoint() const { return diagramPoint_; }

private:
    DGEventResponderType type_ = DGEventResponderType::MouseMove;
    DGControl* control_ = nullptr;
    uint32_t keys_ = 0;
    int32_t keyCode_ = 0;
    DGDoublePoint wheelDelta_{};
    DGControlPoint controlPoint_{};
    DGPoint diagramPoint_{};
    mutable const DGObject* receiver_ = nullptr;
};

// A responder returns false when it has handled the event and true to pass it
// on to the next object under the pointer.
using DGEventResponder = std::function<bool(const DGEvent&)>;
