#pragma once
// A scroll view: a frame over content larger than itself. The view keeps a
// content container (its own child, over its content rect) in which owners
// place their content; it does not move the content itself, it reports
// each new content offset to its delegate, which moves what it placed.
// Offsets stay within 0 .. content size - view size (never below 0).
// The wheel scrolls by delta x step factor x the view's extent on that
// axis (at least one pixel), on the axes that the delegate allows;
// setContentOffset is not subject to the delegate.

#include <cstdint>

#include "platform/libdg/dg_object.h"

class DGVirtualScrollView;

enum class DGScrollAxis : int32_t { Horizontal = 0, Vertical = 1 };

class DGVirtualScrollViewDelegate {
public:
    virtual ~DGVirtualScrollViewDelegate();
    // Whether the view handles a wheel event at all.
    virtual bool scrollViewShouldHandleScrollEvent(DGVirtualScrollView* view, const DGEvent& event);
    // Whether the user may scroll along the axis.
    virtual bool scrollViewCanScroll(DGVirtualScrollView* view, DGScrollAxis axis);
    // The content offset changed.
    virtual void scrollViewContentOffsetChanged(DGVirtualScrollView* view, const DGPoint& offset);
};

class DGVirtualScrollView : public DGObject {
public:
    DGVirtualScrollView();
    ~DGVirtualScrollView() override;

    void customLayout() override;

    DGObject* getContentContainer() const { return container_; }
    void setDelegate(DGVirtualScrollViewDelegate* delegate) { delegate_ = delegate; }
    DGVirtualScrollViewDelegate* getDelegate() const { return delegate_; }

    virtual void setContentWidth(int64_t width);
    virtual void setContentHeight(int64_t height);
    int64_t getContentWidth() const { return contentWidth_; }
    int64_t getContentHeight() const { return contentHeight_; }
    DGPoint getContentOffset() const { return offset_; }
    void setContentOffset(const DGPoint& offset);
    // enabled: the axis scrolls and shows a bar; autoHide: the bar shows
    // only while the content is larger than the view.
    virtual void setEnableHorizontalScrollBar(bool enabled, bool autoHide);
    virtual void setEnableVerticalScrollBar(bool enabled, bool autoHide);
    bool isHorizontalScrollBarEnabled() const { return hEnabled_; }
    bool isVerticalScrollBarEnabled() const { return vEnabled_; }
    void setHorizontalScrollStepFactor(double factor) { hStep_ = factor; }
    void setVerticalScrollStepFactor(double factor) { vStep_ = factor; }
    double getVerticalScrollStepFactor() const { return vStep_; }
    // Whether a wheel event that cannot scroll further passes on to the
    // objects below (on by default).
    void setAutomaticJumpOut(bool on) { jumpOut_ = on; }

    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

private:
    bool handleWheel(const DGEvent& event);
    void reclamp();

    DGObject* container_;
    DGVirtualScrollViewDelegate* delegate_ = nullptr;
    int64_t contentWidth_ = 0;
    int64_t contentHeight_ = 0;
    DGPoint offset_{};
    bool hEnabled_ = true, hAutoHide_ = true, vEnabled_ = true, vAutoHide_ = true;
    double hStep_ = 0.1, vStep_ = 0.1;
    bool jumpOut_ = true;
};
