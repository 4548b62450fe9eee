/*
 * Keeps a clamped scroll offset over content of a stated size and draws a thin bar for each axis
 * that overflows. Layout, size changes and the wheel all end in setContentOffset, the one place
 * that limits the offset, stores it and tells the delegate. The content is not moved here, so
 * without a delegate that reacts to the offset only the bars move.
 */
#include "platform/libdg/dg_virtual_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/libdg/dg_painter.h"

DGVirtualScrollViewDelegate::~DGVirtualScrollViewDelegate() = default;
bool DGVirtualScrollViewDelegate::scrollViewShouldHandleScrollEvent(DGVirtualScrollView*, const DGEvent&) { return true; }
bool DGVirtualScrollViewDelegate::scrollViewCanScroll(DGVirtualScrollView*, DGScrollAxis) { return true; }
void DGVirtualScrollViewDelegate::scrollViewContentOffsetChanged(DGVirtualScrollView*, const DGPoint&) {}

DGVirtualScrollView::DGVirtualScrollView() : container_(new DGObject) {
    addChild(container_);
    registerEventResponder(DGEventResponderType::MouseWheel, [this](const DGEvent& e) { return handleWheel(e); });
}

DGVirtualScrollView::~DGVirtualScrollView() = default;

void DGVirtualScrollView::customLayout() {
    container_->setRect(getContentRect());
    reclamp();
}

// The size is stored before the offset is clamped again, so shrinking the content pulls the offset
// back. The view is invalidated even if the offset stays, because the bar's length depends on the
// content size.
void DGVirtualScrollView::setContentWidth(int64_t width) {
    contentWidth_ = std::max<int64_t>(width, 0);
    reclamp();
    invalidate();
}

void DGVirtualScrollView::setContentHeight(int64_t height) {
    contentHeight_ = std::max<int64_t>(height, 0);
    reclamp();
    invalidate();
}

void DGVirtualScrollView::reclamp() { setContentOffset(offset_); }

// With content 1000 and a view of 300 the limit is 700, so 900 becomes 700; content smaller than
// the view gives a limit of 0. The result never exceeds a positive input, so the casts back to 32
// bits lose nothing.
void DGVirtualScrollView::setContentOffset(const DGPoint& offset) {
    DGRect r = getContentRect();
    int64_t maxX = std::max<int64_t>(contentWidth_ - r.width, 0);
    int64_t maxY = std::max<int64_t>(contentHeight_ - r.height, 0);
    DGPoint next{int32_t(std::clamp<int64_t>(offset.x, 0, maxX)), int32_t(std::clamp<int64_t>(offset.y, 0, maxY))};
    // An unchanged offset stops here, so a delegate that sets the same offset again from its
    // callback does not loop.
    if (next == offset_) return;
    offset_ = next;
    invalidate();
    if (delegate_) delegate_->scrollViewContentOffsetChanged(this, offset_);
}

void DGVirtualScrollView::setEnableHorizontalScrollBar(bool enabled, bool autoHide) {
    hEnabled_ = enabled;
    hAutoHide_ = autoHide;
    invalidate();
}

void DGVirtualScrollView::setEnableVerticalScrollBar(bool enabled, bool autoHide) {
    vEnabled_ = enabled;
    vAutoHide_ = autoHide;
    invalidate();
}

bool DGVirtualScrollView::handleWheel(const DGEvent& event) {
    if (delegate_ && !delegate_->scrollViewShouldHandleScrollEvent(this, event)) return true;
    DGDoublePoint d = event.getWheelDelta();
    DGRect r = getContentRect();
    DGPoint next = offset_;
    // With factor 0.1 and extent 300, a delta of 1 moves 30 pixels. A delta of 0.01 gives 0.3,
    // which truncates to 0 and is raised to 1 in the direction of the delta.
    auto step = [](double delta, double factor, int32_t extent) {
        if (delta == 0) return 0;
        double px = delta * factor * extent;
        int32_t v = int32_t(std::trunc(px));
        return v != 0 ? v : (delta > 0 ? 1 : -1);
    };
    if (hEnabled_ && (!delegate_ || delegate_->scrollViewCanScroll(this, DGScrollAxis::Horizontal)))
        next.x += step(d.x, hStep_, r.width);
    if (vEnabled_ && (!delegate_ || delegate_->scrollViewCanScroll(this, DGScrollAxis::Vertical)))
        next.y += step(d.y, vStep_, r.height);
    DGPoint before = offset_;
    setContentOffset(next);
    // Returning true passes the event on. The test uses the clamped offset, so a wheel turn at the
    // end of the content counts as no movement, as does one on a blocked axis.
    if (offset_ == before && jumpOut_) return true;
    return false;
}

void DGVirtualScrollView::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    DGObject::paint(config, dirtyRect);
    DGRect r = getContentRect();
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->setColor({0, 0, 0, 0.3});
    bool any = false;
    if (vEnabled_ && contentHeight_ > r.height && r.height > 0) {
        // The bar has the same share of the view as the view has of the content. With height 300,
        // content 1000 and offset 700 it is 90 long and starts at 210, so it ends exactly at the
        // bottom.
        double h = double(r.height) * r.height / double(contentHeight_);
        double y = double(offset_.y) * r.height / double(contentHeight_);
        p->addRect(DGDoubleRect{double(r.x + r.width - 4), r.y + y, 3, h});
        any = true;
    }
    if (hEnabled_ && contentWidth_ > r.width && r.width > 0) {
        double w = double(r.width) * r.width / double(contentWidth_);
        double x = double(offset_.x) * r.width / double(contentWidth_);
        p->addRect(DGDoubleRect{r.x + x, double(r.y + r.height - 4), w, 3});
        any = true;
    }
    if (any) p->fill();
    dgDestroyPainter(p);
}
