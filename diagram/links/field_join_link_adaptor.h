#pragma once
// The adaptor of one field row of a box: a strip along the row, as wide as
// the item adaptor's, that stays at the top or bottom edge of the visible
// list while its row is scrolled out of view. Links between field rows
// (link mode 2) end here. The box body keeps one per field row and puts it
// into the box.

#include "diagram/links/join_link_adaptor.h"

namespace YX::DiagramDG {

class YXDGFieldJoinLinkAdaptor : public YXDGJoinLinkAdaptor {
public:
    YXDGFieldJoinLinkAdaptor();
    ~YXDGFieldJoinLinkAdaptor() override;

    void customLayout() override;
    // An arrow into the box where links arrive.
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    DGPoint getLeftAnchorPoint() const override;
    DGPoint getRightAnchorPoint() const override;
    bool isShownInJoinLinkMode(int32_t mode) const override;

    // The cell of the row it follows (not owned); null: an empty strip.
    DGObject* fieldCell = nullptr;
};

} // namespace YX::DiagramDG
