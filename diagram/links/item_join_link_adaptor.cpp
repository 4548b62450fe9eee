/*
 * Lays a box's link strip over its body and supplies the round shape of its end marks; the base
 * class decides which sides get one and tracks the attached links.
 */
#include "diagram/links/item_join_link_adaptor.h"

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/links/adaptor_strip.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

YXDGItemJoinLinkAdaptor::YXDGItemJoinLinkAdaptor() = default;
YXDGItemJoinLinkAdaptor::~YXDGItemJoinLinkAdaptor() = default;

void YXDGItemJoinLinkAdaptor::customLayout() {
    YXDGObject::customLayout();
    const YXDGItem* item = findParentItem(this);
    // A missing item or body gives an empty strip; setStripRect marks the links for layout only
    // when the rect changes.
    setStripRect(item && item->body ? adaptorStripAcross(item->body->getRect()) : DGRect{});
}

void YXDGItemJoinLinkAdaptor::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    paintEndMarks(config, [](DGPainter* p, DGPoint at, bool leftSide) {
        // Both cases sweep a full circle; the side only moves the path's starting point.
        p->addArc(at.x, at.y, 3, leftSide ? -180 : 0, 360);
    });
    YXDGObject::paint(config, dirtyRect);
}

DGPoint YXDGItemJoinLinkAdaptor::getLeftAnchorPoint() const { return leftEdgeAnchor(); }
DGPoint YXDGItemJoinLinkAdaptor::getRightAnchorPoint() const { return rightEdgeAnchor(); }
bool YXDGItemJoinLinkAdaptor::isShownInJoinLinkMode(int32_t mode) const { return mode == 1; }

} // namespace YX::DiagramDG
