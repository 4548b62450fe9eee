#include "diagram/links/item_join_link_adaptor.h"

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/links/adaptor_strip.h"

namespace YX::DiagramDG {

YXDGItemJoinLinkAdaptor::YXDGItemJoinLinkAdaptor() = default;
YXDGItemJoinLinkAdaptor::~YXDGItemJoinLinkAdaptor() = default;

void YXDGItemJoinLinkAdaptor::customLayout() {
    YXDGObject::customLayout();
    const YXDGItem* item = findParentItem(this);
    setRect(item && item->body ? adaptorStripAcross(item->body->getRect()) : DGRect{});
}

DGPoint YXDGItemJoinLinkAdaptor::getLeftAnchorPoint() const { return leftEdgeAnchor(); }
DGPoint YXDGItemJoinLinkAdaptor::getRightAnchorPoint() const { return rightEdgeAnchor(); }
bool YXDGItemJoinLinkAdaptor::isShownInJoinLinkMode(int32_t mode) const { return mode == 1; }

} // namespace YX::DiagramDG
