#pragma once
// A scroll view with a content view of the diagram's own: owners put their
// content into getContentView(), which the view moves by the content offset.
// It anchors its children like YXDGObject, reports its rect changes and its
// scrolling, never scrolls horizontally by itself and refuses vertical
// scrolling while scrollLockedVertically is set (during a field drag).

#include <cstdint>

#include "diagram/widgets/event_trigger.h"
#include "diagram/widgets/margin_constraint_add_on.h"
#include "platform/libdg/dg_virtual_scroll_view.h"

namespace YX::DiagramDG {

class YXDGObject;

class YXDGScrollView : public DGVirtualScrollView,
                       private DGVirtualScrollViewDelegate,
                       public YXDGObjectMarginConstraintAddOn {
public:
    using ScrolledTrigger = YXEventTrigger<YXDGScrollView*>;
    // The view and its rect before the change.
    using RectChangedTrigger = YXEventTrigger<YXDGScrollView*, DGRect>;

    YXDGScrollView();
    ~YXDGScrollView() override;

    void customLayout() override;
    void setRect(const DGRect& rect) override;
    void setEnableHorizontalScrollBar(bool enabled, bool autoHide) override;
    void setEnableVerticalScrollBar(bool enabled, bool autoHide) override;
    // The framework's, then the content view takes the content size, kept
    // at the current offset.
    void setContentHeight(int64_t height) override;
    void setContentWidth(int64_t width) override;
    virtual YXDGObject* getContentView() const;

    ScrolledTrigger scrolledTrigger;
    RectChangedTrigger rectChangedTrigger;
    bool scrollLockedVertically = false;

private:
    bool scrollViewShouldHandleScrollEvent(DGVirtualScrollView* view, const DGEvent& event) override;
    bool scrollViewCanScroll(DGVirtualScrollView* view, DGScrollAxis axis) override;
    void scrollViewContentOffsetChanged(DGVirtualScrollView* view, const DGPoint& offset) override;
    void placeContentView();

    bool horizontalScrollingAllowed_ = false;
    YXDGObject* contentView_;
};

} // namespace YX::DiagramDG
