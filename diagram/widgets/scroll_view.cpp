#include "diagram/widgets/scroll_view.h"

#include "diagram/widgets/object.h"

namespace YX::DiagramDG {

YXDGScrollView::YXDGScrollView() : contentView_(new YXDGObject) {
    getContentContainer()->addChild(contentView_);
    setAutomaticJumpOut(false);
    setVerticalScrollStepFactor(0.2);
    getContentContainer()->setRect(getContentRect());
    contentView_->setRect(getContentContainer()->getBoundingRect());
    setDelegate(this);
}

YXDGScrollView::~YXDGScrollView() { setDelegate(nullptr); }

void YXDGScrollView::customLayout() {
    DGVirtualScrollView::customLayout();
    YXDGObjectMarginConstraintAddOn::applyMargins(*this);
}

void YXDGScrollView::setRect(const DGRect& rect) {
    const DGRect old = getRect();
    YXDGObjectMarginConstraintAddOn::captureMargins(*this);
    DGVirtualScrollView::setRect(rect);
    rectChangedTrigger.trigger(this, old);
}

void YXDGScrollView::setEnableHorizontalScrollBar(bool enabled, bool autoHide) {
    DGVirtualScrollView::setEnableHorizontalScrollBar(enabled, autoHide);
}

void YXDGScrollView::setEnableVerticalScrollBar(bool enabled, bool autoHide) {
    DGVirtualScrollView::setEnableVerticalScrollBar(enabled, autoHide);
}

void YXDGScrollView::setContentHeight(int64_t height) {
    DGVirtualScrollView::setContentHeight(height);
    placeContentView();
}

void YXDGScrollView::setContentWidth(int64_t width) {
    DGVirtualScrollView::setContentWidth(width);
    placeContentView();
}

// The content view at the content size. It stays moved by the current offset:
// placing it at the content rect's corner alone would show the top of the
// content while the view is scrolled (a new content size that leaves the
// offset in range does not report the offset again).
void YXDGScrollView::placeContentView() {
    const DGRect content = getContentRect();
    const DGPoint offset = getContentOffset();
    contentView_->setRect({content.x - (isHorizontalScrollBarEnabled() ? offset.x : 0),
                           content.y - (isVerticalScrollBarEnabled() ? offset.y : 0), int32_t(getContentWidth()),
                           int32_t(getContentHeight())});
}

YXDGObject* YXDGScrollView::getContentView() const { return contentView_; }

bool YXDGScrollView::scrollViewShouldHandleScrollEvent(DGVirtualScrollView*, const DGEvent&) { return true; }

bool YXDGScrollView::scrollViewCanScroll(DGVirtualScrollView*, DGScrollAxis axis) {
    return axis == DGScrollAxis::Horizontal ? horizontalScrollingAllowed_ : !scrollLockedVertically;
}

void YXDGScrollView::scrollViewContentOffsetChanged(DGVirtualScrollView*, const DGPoint& offset) {
    DGRect r = contentView_->getRect();
    if (isHorizontalScrollBarEnabled()) r.x = -offset.x;
    if (isVerticalScrollBarEnabled()) r.y = -offset.y;
    contentView_->setRect(r);
    scrolledTrigger.trigger(this);
}

} // namespace YX::DiagramDG
