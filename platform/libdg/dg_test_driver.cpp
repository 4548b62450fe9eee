/*
 * Plays the part of the host window for a control: input calls go straight to the control's
 * handlers, and nothing is laid out or painted until pump or paintAll is called. Both settle the
 * layout, then record the painting into one shared log that replaces the previous one. A typical
 * run shows a diagram, sends input or advances the clock, then pumps and inspects the recording.
 */
#include "platform/libdg/dg_test_driver.h"

#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_timer.h"
#include "platform/libdg/dg_virtual_scroll_view.h"

DGTestDriver::DGTestDriver(DGContext* context, int32_t width, int32_t height)
    : context_(context), control_(std::make_unique<DGControl>(DGSize{width, height})) {}

DGTestDriver::~DGTestDriver() = default;

void DGTestDriver::showDiagram(size_t index) {
    if (context_) context_->setActiveDiagram(control_.get(), index);
}

void DGTestDriver::mouseMove(int32_t x, int32_t y, uint32_t keys) { control_->handleMouseMove({x, y}, keys); }
void DGTestDriver::mouseDown(int32_t x, int32_t y, uint32_t keys) { control_->handleMouseDown({x, y}, keys); }
void DGTestDriver::mouseUp(int32_t x, int32_t y, uint32_t keys) { control_->handleMouseUp({x, y}, keys); }
void DGTestDriver::drag(int32_t x, int32_t y, uint32_t keys) { control_->handleMouseMove({x, y}, keys); }

// Multiplying before dividing makes the last step land exactly on the target: from 0 to 10 in 4
// steps gives 2, 5, 7, 10, where dividing first would stop at 8. A step count below 1 becomes 1,
// so at least one drag comes between down and up.
void DGTestDriver::dragAndDrop(DGControlPoint from, DGControlPoint to, int steps, uint32_t keys) {
    mouseDown(from.x, from.y, keys);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i)
        drag(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, keys);
    mouseUp(to.x, to.y, keys);
}

void DGTestDriver::doubleClick(int32_t x, int32_t y, uint32_t keys) {
    mouseDown(x, y, keys);
    mouseUp(x, y, keys);
    mouseDown(x, y, keys);
    control_->handleMouseDoubleClick({x, y}, keys);
    mouseUp(x, y, keys);
}

void DGTestDriver::click(int32_t x, int32_t y, uint32_t keys) {
    mouseDown(x, y, keys);
    mouseUp(x, y, keys);
}

void DGTestDriver::wheel(int32_t x, int32_t y, double dx, double dy, uint32_t keys) {
    control_->handleMouseWheel({x, y}, keys, {dx, dy});
}

void DGTestDriver::keyDown(int32_t code, uint32_t keys) { control_->handleKeyDown(code, keys); }
void DGTestDriver::keyUp(int32_t code, uint32_t keys) { control_->handleKeyUp(code, keys); }
// The clock is shared by the whole process, so timers that belong to other drivers fire too. A
// negative ms counts as 0.
void DGTestDriver::advanceMs(int64_t ms) { dgAdvanceClock(ms); }

// The returned reference is to lastPaint_, which the next pump or paintAll overwrites; copy it to
// compare two paints.
const DGRecording& DGTestDriver::pump() {
    control_->layoutUntilClean();
    lastPaint_.clear();
    DGRecordingSurface surface(&lastPaint_);
    control_->paintDirty(surface);
    return lastPaint_;
}

const DGRecording& DGTestDriver::paintAll() {
    control_->layoutUntilClean();
    lastPaint_.clear();
    DGRecordingSurface surface(&lastPaint_);
    DGSize s = control_->getViewSize();
    control_->paint(surface, {0, 0, s.width, s.height});
    return lastPaint_;
}

DGPoint DGTestDriver::scrollOffset(const DGVirtualScrollView* view) const {
    return view ? view->getContentOffset() : DGPoint{};
}
