#pragma once
// The adaptor of a box: a strip 6 pixels high across the vertical middle of
// the box's body, 3 pixels wider than the body on each side. Links between
// boxes (link mode 1) end here.

#include "diagram/links/join_link_adaptor.h"

namespace YX::DiagramDG {

class YXDGItemJoinLinkAdaptor : public YXDGJoinLinkAdaptor {
public:
    YXDGItemJoinLinkAdaptor();
    ~YXDGItemJoinLinkAdaptor() override;

    void customLayout() override;
    // A dot where links arrive.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    DGPoint getLeftAnchorPoint() const override;
    DGPoint getRightAnchorPoint() const override;
    bool isShownInJoinLinkMode(int32_t mode) const override;
};

} // namespace YX::DiagramDG
