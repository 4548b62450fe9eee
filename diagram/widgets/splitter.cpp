/*
 * Splits the height between two panes by a ratio that stays the single source of the geometry:
 * barRect and customLayout both compute from it. A drag only changes the ratio and requests a
 * layout, which then moves the panes. Pane widths are left to the margin anchoring of the base
 * class.
 */
#include "diagram/widgets/splitter.h"

#include <algorithm>
#include <cmath>

#include "diagram/boxes/find_parent.h"
#include "diagram/canvas/diagram.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {
int32_t truncToInt(double v) { return int32_t(std::trunc(v)); }
} // namespace

YXDGSplitter::YXDGSplitter() : topPane(new YXDGObject), bottomPane(new YXDGObject) {
    // Both side anchors make a pane stretch with the splitter's width; its height is set in
    // customLayout.
    topPane->setMarginConstraint(AnchorLeft | AnchorRight | AnchorTop);
    bottomPane->setMarginConstraint(AnchorLeft | AnchorRight | AnchorBottom);
    addChild(topPane);
    addChild(bottomPane);
    // The lambdas call virtual methods when the event arrives, so an override in a subclass is
    // reached.
    registerEventResponder(DGEventResponderType::MouseDragging,
                           [this](const DGEvent& e) { return responderMouseDragging(e); });
    registerEventResponder(DGEventResponderType::MouseDrop, [this](const DGEvent& e) { return responderMouseDrop(e); });
    registerEventResponder(DGEventResponderType::MouseMove, [this](const DGEvent& e) { return responderMouseMove(e); });
}

YXDGSplitter::~YXDGSplitter() = default;

void YXDGSplitter::setDashPattern(const std::vector<double>& pattern) {
    dashPattern_ = pattern;
    invalidate();
}

DGRect YXDGSplitter::barRect() const {
    const DGRect b = getBoundingRect();
    // The ratio applies to the height without the bar: at height 210 and ratio 0.5 the bar starts
    // at 100 and ends at 110.
    return {0, truncToInt((b.height - BarHeight) * ratio), b.width, BarHeight};
}

void YXDGSplitter::customLayout() {
    const int32_t h = getBoundingRect().height;
    // A splitter lower than its bar leaves both panes empty.
    DGRect top = topPane->getRect();
    top.y = 0;
    top.height = std::max(truncToInt((h - BarHeight) * ratio), 0);
    topPane->setRect(top);
    DGRect bottom = bottomPane->getRect();
    // Each pane is truncated on its own and this one is placed from the lower edge. At height 111
    // and ratio 0.5 both get 50, the bar covers 50 to 60, and the spare pixel lies below it.
    bottom.height = std::max(truncToInt((h - BarHeight) * (1 - ratio)), 0);
    bottom.y = h - bottom.height;
    bottomPane->setRect(bottom);
    YXDGObject::customLayout();
}

bool YXDGSplitter::responderMouseDragging(const DGEvent& event) {
    const DGPoint p = event.getMousePoint();
    // A drag has to begin on the bar, but then continues wherever the pointer goes until the drop.
    if (!dragging_ && dgPointInRect(p, barRect())) dragging_ = true;
    if (!dragging_) return true;
    // At height 210 the room is 200, so a pointer at y 50 gives ratio 0.25 and barRect puts the
    // bar's top edge at 50; a pointer at 250 is clamped to 1.
    const int32_t room = getBoundingRect().height - BarHeight;
    // Without room for the panes there is no ratio to follow the pointer.
    if (room > 0) ratio = std::clamp(double(p.y) / room, 0.0, 1.0);
    setRequireToVerifyLayout(true);
    repaint();
    return false;
}

bool YXDGSplitter::responderMouseDrop(const DGEvent&) {
    if (!dragging_) return true;
    dragging_ = false;
    return false;
}

bool YXDGSplitter::responderMouseMove(const DGEvent& event) {
    if (YXDGDiagram* canvas = findParentDiagram(this))
        if (DGContext* context = canvas->getContext())
            context->notifyCursorChange(canvas, dgPointInRect(event.getMousePoint(), barRect()) ? DGCursorResizeVertical
                                                                                              : DGCursorDefault);
    return false;
}

void YXDGSplitter::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    const DGRect b = getBoundingRect();
    const double yc = barRect().y + BarHeight / 2;
    // The line leaves a gap of 5 pixels on either side of this point for the grip.
    const int32_t mid = b.width / 2;
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->save();
    p->setLineWidth(1.0);
    p->setColor(barColor);
    // With an empty pattern the line stays solid.
    if (!dashPattern_.empty()) p->setLineDash(dashPattern_);
    p->addLine(0, yc, mid - 5, yc);
    p->addLine(mid + 5, yc, b.width, yc);
    p->stroke();
    // The grip: two small triangles pointing up and down.
    p->moveTo(mid, yc - 5);
    p->lineTo(mid - 3, yc - 1);
    p->lineTo(mid + 3, yc - 1);
    p->closePath();
    p->moveTo(mid, yc + 5);
    p->lineTo(mid - 3, yc + 1);
    p->lineTo(mid + 3, yc + 1);
    p->closePath();
    p->fill();
    p->restore();
    dgDestroyPainter(p);
    YXDGObject::paint(config, dirtyRect);
}

} // namespace YX::DiagramDG
