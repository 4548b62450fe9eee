#pragma once
// Two panes above and below a 10-pixel bar; dragging the bar sets the ratio
// of the height that the top pane takes.

#include <vector>

#include "diagram/widgets/object.h"

namespace YX::DiagramDG {

class YXDGSplitter : public YXDGObject {
public:
    static constexpr int32_t BarHeight = 10;

    YXDGSplitter();
    ~YXDGSplitter() override;

    void customLayout() override;
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    virtual bool responderMouseDragging(const DGEvent& event);
    virtual bool responderMouseDrop(const DGEvent& event);
    virtual bool responderMouseMove(const DGEvent& event);

    void setDashPattern(const std::vector<double>& pattern);
    const std::vector<double>& getDashPattern() const { return dashPattern_; }
    DGRect barRect() const;
    bool isDragging() const { return dragging_; }

    YXDGObject* const topPane;
    YXDGObject* const bottomPane;
    bool stacked = true;
    double ratio = 0.5;
    DGColor barColor{0, 0, 0, 1.0};

private:
    std::vector<double> dashPattern_;
    bool dragging_ = false;
};

} // namespace YX::DiagramDG
