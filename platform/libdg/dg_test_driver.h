#pragma once
// A driver for tests and tools: a control of a given size on a context,
// input at control points, the framework clock, and a pump that lays out
// until clean and paints the dirty region into a recording.

#include <cstdint>
#include <memory>

#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_recording_painter.h"

class DGContext;
class DGVirtualScrollView;

class DGTestDriver {
public:
    // The control is the driver's; the context stays the caller's.
    DGTestDriver(DGContext* context, int32_t width, int32_t height);
    ~DGTestDriver();

    DGControl* control() const { return control_.get(); }
    // Shows the context's diagram at index on the control.
    void showDiagram(size_t index = 0);

    void mouseMove(int32_t x, int32_t y, uint32_t keys = 0);
    void mouseDown(int32_t x, int32_t y, uint32_t keys = DGEventKeyLeftButton);
    void mouseUp(int32_t x, int32_t y, uint32_t keys = DGEventKeyLeftButton);
    // A move while the button is held (a dragging event once down).
    void drag(int32_t x, int32_t y, uint32_t keys = DGEventKeyLeftButton);
    // The mouse up that ends a drag; the framework follows it with a drop.
    void drop(int32_t x, int32_t y, uint32_t keys = DGEventKeyLeftButton) { mouseUp(x, y, keys); }
    // down at from, steps drags along the line, up (and drop) at to.
    void dragAndDrop(DGControlPoint from, DGControlPoint to, int steps = 4, uint32_t keys = DGEventKeyLeftButton);
    // down, up, down, double click, up.
    void doubleClick(int32_t x, int32_t y, uint32_t keys = DGEventKeyLeftButton);
    void click(int32_t x, int32_t y, uint32_t keys = DGEventKeyLeftButton);
    void wheel(int32_t x, int32_t y, double dx, double dy, uint32_t keys = 0);
    void keyDown(int32_t code, uint32_t keys = 0);
    void keyUp(int32_t code, uint32_t keys = 0);
    // Advances the framework clock, firing due timers.
    void advanceMs(int64_t ms);
    // Lays out until clean, then paints the dirty region; returns what was
    // painted (also kept as lastPaint).
    const DGRecording& pump();
    // Paints the whole view.
    const DGRecording& paintAll();
    const DGRecording& lastPaint() const { return lastPaint_; }

    int32_t cursor() const { return control_->getCursor(); }
    DGPoint origin() const { return control_->getOrigin(); }
    double zoom() const { return control_->getZoom(); }
    DGPoint scrollOffset(const DGVirtualScrollView* view) const;
    const std::vector<DGRightClickRequest>& rightClickRequests() const { return control_->getRightClickRequests(); }

private:
    DGContext* context_;
    std::unique_ptr<DGControl> control_;
    DGRecording lastPaint_;
};
