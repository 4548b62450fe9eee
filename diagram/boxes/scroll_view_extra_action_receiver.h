#pragma once
// Laid over the whole field list of a box: while a field is dragged within
// 10 pixels of the list's top or bottom edge, the list scrolls by 2 pixels
// every 30 ms, towards that edge, until its end.

#include <cstdint>
#include <memory>

#include "diagram/boxes/base_item_body.h"

class DGTimer;

namespace YX::DiagramDG {

class YXDGBaseItemBody::ScrollViewExtraActionReceiver : public YXDGObject {
public:
    static constexpr uint32_t IntervalMs = 30;

    ScrollViewExtraActionReceiver();
    ~ScrollViewExtraActionReceiver() override;

    virtual bool responderDragOver(const DGEvent& event);
    virtual bool responderDragLeave(const DGEvent& event);

    bool isScrolling() const;
    // The offset one step further in direction (-1 up, +1 down), kept where
    // the view still shows content: 0 to content height - view height.
    static int32_t steppedOffset(int32_t offset, int32_t direction, int32_t step, int64_t contentHeight,
                                 int32_t viewHeight);

    int32_t bandHeight = 10;
    int32_t scrollStep = 2;

private:
    std::unique_ptr<DGTimer> timer_;
};

} // namespace YX::DiagramDG
