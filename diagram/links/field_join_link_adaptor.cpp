/*
 * Lays a thin strip along a field's row and draws arrows at its ends. The layout takes the height
 * position from the row's cell but the width from the whole box body, and holds the strip at the
 * list's edge once the row scrolls away. Without a cell or a parent the strip is empty.
 */
#include "diagram/links/field_join_link_adaptor.h"

#include <cmath>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/links/adaptor_strip.h"
#include "platform/libdg/dg_painter.h"
#include "platform/libdg/dg_virtual_scroll_view.h"

namespace YX::DiagramDG {

YXDGFieldJoinLinkAdaptor::YXDGFieldJoinLinkAdaptor() = default;
YXDGFieldJoinLinkAdaptor::~YXDGFieldJoinLinkAdaptor() = default;

void YXDGFieldJoinLinkAdaptor::customLayout() {
    YXDGObject::customLayout();
    const DGObject* parent = getParent();
    if (!fieldCell || !parent) {
        setStripRect({});
        return;
    }
    DGRect r = adaptorStripAcross(fieldCell->translateRect(fieldCell->getBoundingRect(), parent));
    if (const YXDGItem* item = findParentItem(fieldCell); item && item->body) {
        // The body's rect needs no translation, since the body and this adaptor both sit in the
        // box.
        const DGRect across = adaptorStripAcross(item->body->getRect());
        r.x = across.x;
        r.width = across.width;
    }
    for (const DGObject* p = fieldCell->getParent(); p; p = p->getParent()) {
        if (!dynamic_cast<const DGVirtualScrollView*>(p)) continue;
        const DGRect s = p->translateRect(p->getBoundingRect(), parent);
        // Keeps the middle of the 6 pixel strip within the list: for a list at y 100 and 200 high,
        // r.y is held between 97 and 297, so the middle stays between 100 and 300.
        if (s.y - 3 > r.y)
            r.y = s.y - 3;
        else if (r.y > s.y + s.height - 3)
            r.y = s.y + s.height - 3;
        break;
    }
    setStripRect(r);
}

void YXDGFieldJoinLinkAdaptor::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    paintEndMarks(config, [](DGPainter* p, DGPoint at, bool leftSide) {
        const double x = at.x, y = at.y;
        // The tip lies at x + 6 here and at x - 6 on the right side, so both arrows point into the
        // box.
        if (leftSide) {
            p->moveTo(x - 3, y - 3);
            p->lineTo(x, y - 3);
            p->lineTo(x + 6, y);
            p->lineTo(x, y + 3);
            p->lineTo(x - 3, y + 3);
        } else {
            p->moveTo(x, y - 3);
            p->lineTo(x + 3, y - 3);
            p->lineTo(x + 3, y + 3);
            p->lineTo(x, y + 3);
            p->lineTo(x - 6, y);
        }
        p->closePath();
    });
    YXDGObject::paint(config, dirtyRect);
}

DGPoint YXDGFieldJoinLinkAdaptor::getLeftAnchorPoint() const { return leftEdgeAnchor(); }
DGPoint YXDGFieldJoinLinkAdaptor::getRightAnchorPoint() const { return rightEdgeAnchor(); }
bool YXDGFieldJoinLinkAdaptor::isShownInJoinLinkMode(int32_t mode) const { return mode == 2; }

} // namespace YX::DiagramDG
