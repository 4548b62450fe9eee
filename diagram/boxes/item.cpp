/*
 * Turns pointer events on a box into moves and resizes, and keeps its body and join adaptors laid
 * out. A mouse move records which body edges are near the pointer. The first drag step then
 * chooses resizing if edges were recorded, or moving if the pointer is on the header, and
 * endDragging clears that choice. Drag events go to the canvas's dragSelectedItems instead of
 * straight to handleDragging.
 */
#include "diagram/boxes/item.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/canvas/diagram.h"
#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/style_constants.h"
#include "diagram/widgets/drawing.h"
#include "model/system_errors.h"
#include "platform/libdg/dg_context.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {

int32_t truncToInt(double v) { return int32_t(std::trunc(v)); }

int32_t cursorForEdges(uint32_t edges) {
    const bool horizontal = edges & (YXDGItem::EdgeLeft | YXDGItem::EdgeRight);
    const bool vertical = edges & (YXDGItem::EdgeTop | YXDGItem::EdgeBottom);
    if (horizontal && vertical) {
        // Opposite corners share a cursor: top-left (1 + 4 = 5) and bottom-right (2 + 8 = 10) take
        // the diagonal one, 6 and 9 the other.
        const bool diagonal = edges == (YXDGItem::EdgeTop | YXDGItem::EdgeLeft) ||
                              edges == (YXDGItem::EdgeBottom | YXDGItem::EdgeRight);
        return diagonal ? DGCursorResizeDiagonal : DGCursorResizeAntiDiagonal;
    }
    if (horizontal) return DGCursorResizeHorizontal;
    if (vertical) return DGCursorResizeVertical;
    return DGCursorDefault;
}

} // namespace

// The body stays null until it is set from outside, which is why the methods that use it test it
// first.
YXDGItem::YXDGItem() : itemJoinLinkAdaptor(new YXDGItemJoinLinkAdaptor) {
    setSelectable(true);
    setSelected(false);
    addChild(itemJoinLinkAdaptor);
    registerEventResponder(DGEventResponderType::MouseDragging,
                           [this](const DGEvent& e) { return responderMouseDragging(e); });
    registerEventResponder(DGEventResponderType::MouseDrop, [this](const DGEvent& e) { return responderMouseDrop(e); });
    registerEventResponder(DGEventResponderType::MouseEnter,
                           [this](const DGEvent& e) { return responderMouseEnter(e); });
    registerEventResponder(DGEventResponderType::MouseLeave,
                           [this](const DGEvent& e) { return responderMouseLeave(e); });
    registerEventResponder(DGEventResponderType::MouseMove, [this](const DGEvent& e) { return responderMouseMove(e); });
}

YXDGItem::~YXDGItem() {
    // A body that was never added, or now has another parent, is not this item's to delete.
    if (body && body->getParent() == this) delete body;
    body = nullptr;
}

void YXDGItem::requireLayoutMarked() {
    itemJoinLinkAdaptor->setRequireToVerifyLayout(true, true);
    // The field adaptors too: a box that moves takes the links of its rows
    // along, which their strips (the same in the box) would not mark.
    // One already marked has marked its links since the last layout.
    if (body)
        for (const auto& [name, adaptor] : body->fieldJoinLinkAdaptors())
            if (!adaptor->isLayoutRequired()) adaptor->setRequireToVerifyLayout(true);
}

void YXDGItem::customLayout() {
    YXDGObject::customLayout();
    if (!body) return;
    const DGRect b = getBoundingRect();
    DGRect r{BodyInsetX, BodyInsetY, b.width - 2 * BodyInsetX, b.height - 2 * BodyInsetY};
    // An item smaller than its insets, such as 10 wide against 18, would give a negative size.
    // Both sides then become 0.
    if (r.width < 0 || r.height < 0) r.width = r.height = 0;
    body->setRect(r);
}

bool YXDGItem::customKeyDown(const DGEvent& event) {
    // A plain Escape is needed; with any event key held the resize goes on. The rect is restored
    // first because endDragging clears dragStartRect_.
    if (event.getKeyCode() == DGKeyCodeEscape && event.getEventKeys() == 0 && resizing_) {
        setRect(dragStartRect_);
        endDragging();
    }
    return false;
}

void YXDGItem::addChild(DGObject* child) { YXDGObject::addChild(child); }

void YXDGItem::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    DGPainter* p = dgCreatePainterWithObject(config, this);
    p->save();
    if (getSelected() && body) {
        // The line is centred on the body's edge, so about 4 of its 8 pixels lie outside, which is
        // just what BodyInsetY leaves room for. The body later covers the inner half.
        addRoundedRectPath(p, body->getRect(), 6, true);
        p->setLineWidth(8);
        p->setColor(YXDGStyleConstants::SelectionColor);
        p->stroke();
    }
    p->restore();
    dgDestroyPainter(p);
    YXDGObject::paint(config, dirtyRect);
}

void YXDGItem::notifyCursor(int32_t cursor) {
    if (YXDGDiagram* canvas = findParentDiagram(this))
        if (DGContext* context = canvas->getContext()) context->notifyCursorChange(canvas, cursor);
}

bool YXDGItem::responderMouseMove(const DGEvent& event) {
    // Found anew on each move. With the body at x 9 and a reach of 5, x from 4 to 14 counts as the
    // left edge. In a very narrow body left wins over right.
    resizeEdges_ = 0;
    if (body) {
        const DGPoint p = event.getMousePoint();
        const DGRect b = body->getRect();
        if (b.y - EdgeReach < p.y && p.y < b.y + b.height + EdgeReach) {
            if (std::abs(p.x - b.x) <= EdgeReach)
                resizeEdges_ = EdgeLeft;
            else if (std::abs(p.x - (b.x + b.width)) <= EdgeReach)
                resizeEdges_ = EdgeRight;
        }
        // Or-ed into the side found above, so that near a corner both edges are set and a drag
        // resizes both ways.
        if (b.x - EdgeReach < p.x && p.x < b.x + b.width + EdgeReach) {
            if (std::abs(p.y - b.y) <= EdgeReach)
                resizeEdges_ |= EdgeTop;
            else if (std::abs(p.y - (b.y + b.height)) <= EdgeReach)
                resizeEdges_ |= EdgeBottom;
        }
    }
    notifyCursor(cursorForEdges(resizeEdges_));
    invalidate();
    return false;
}

bool YXDGItem::responderMouseEnter(const DGEvent&) {
    invalidate();
    return false;
}

bool YXDGItem::responderMouseLeave(const DGEvent&) {
    // Without this, a later drag could begin a resize from an edge that the pointer has left.
    resizeEdges_ = 0;
    notifyCursor(DGCursorDefault);
    invalidate();
    return false;
}

bool YXDGItem::responderMouseDragging(const DGEvent& event) {
    if (!event.containsEventKey(DGEventKeyLeftButton)) return true;
    if (YXDGDiagram* canvas = findParentDiagram(this)) canvas->dragSelectedItems(this, event.getMousePoint());
    return false;
}

bool YXDGItem::responderMouseDrop(const DGEvent&) {
    endDragging();
    return false;
}

// Clears what the drag steps share, so that the next handleDragging call takes a new start rect
// and chooses its mode again.
void YXDGItem::endDragging() {
    dragStartPoint_ = {};
    dragStartRect_ = {};
    resizing_ = moving_ = false;
    resizeEdges_ = 0;
    notifyCursor(DGCursorDefault);
}

void YXDGItem::handleDragging(DGPoint p, bool keepRatio) {
    if (!body) return;
    const DGRect cur = getRect();
    // The start is captured once per drag. If the pointer is on neither an edge nor the header,
    // both flags stay false and the next step tries again.
    if (!moving_ && !resizing_) {
        dragStartRect_ = cur;
        dragStartPoint_ = p;
        if (resizeEdges_ == 0) {
            DGRect header = body->getBoundingRect();
            header.height = YXDGBaseItemBody::HeaderHeight;
            moving_ = dgPointInRect(p, body->translateRect(header, this));
        } else {
            resizing_ = true;
        }
    }

    // The pointer (item space) is held to the canvas's extent in the space
    // of the item's parent. A pointer left of or above the box is thus held
    // at the box's own corner for that step: a fast move that leaves the
    // box behind the pointer catches up over the next steps.
    DGPoint lo{}, hi{};
    if (const YXDGDiagram* canvas = findParentDiagram(this)) {
        const DGRect extent = canvas->getBoundingRect();
        lo = canvas->translatePoint({0, 0}, getParent());
        hi = canvas->translatePoint({extent.width, extent.height}, getParent());
        // The inner max keeps the bounds in order, as std::clamp requires, even if hi comes out
        // below lo.
        p.x = std::clamp(p.x, lo.x, std::max(lo.x, hi.x));
        p.y = std::clamp(p.y, lo.y, std::max(lo.y, hi.y));
    } else {
        // Without a canvas there is no real limit. Half the integer range leaves headroom for the
        // sums and differences below.
        hi = {INT32_MAX / 2, INT32_MAX / 2};
        lo = {-hi.x, -hi.y};
    }

    DGRect r = cur;
    const DGRect& start = dragStartRect_;
    if (moving_) {
        // The pointer is relative to the item, which moves along with it, so each step adds only
        // what is new. From start point 20, a pointer at 25 takes x from 100 to 105; held still,
        // it then reads 20 and adds 0.
        r.x = cur.x + (p.x - dragStartPoint_.x);
        r.y = cur.y + (p.y - dragStartPoint_.y);
        if (keepRatio) {
            // Holds the move to the axis that has gone further from the start: dx 12 and dy -5 put
            // y back. Equal distances keep both.
            const int32_t dx = r.x - start.x, dy = r.y - start.y;
            if (std::abs(dx) < std::abs(dy)) r.x = start.x;
            if (std::abs(dy) < std::abs(dx)) r.y = start.y;
        }
    } else if (resizing_) {
        const DGSize bodyMin = body->getMinimumSize();
        // The rect being resized is the item's, so the body's minimum grows by the insets on both
        // sides.
        DGSize min{bodyMin.width + 2 * BodyInsetX, bodyMin.height + 2 * BodyInsetY};
        // Pointer travel since the start. A left or top resize shifts the item's origin, and that
        // shift is added back: start x 100, current x 90 and pointer still at its start value 10
        // give 10 - 10 - 10 = -10.
        const DGPoint d{p.x + (cur.x - start.x) - dragStartPoint_.x, p.y + (cur.y - start.y) - dragStartPoint_.y};
        const int32_t w0 = start.width, h0 = start.height;
        const bool left = resizeEdges_ & EdgeLeft, right = resizeEdges_ & EdgeRight;
        const bool top = resizeEdges_ & EdgeTop, bottom = resizeEdges_ & EdgeBottom;
        // The sign turns travel into growth. The left edge dragged by -10 makes a width of 200
        // into 210, and x drops by 10 so that the right edge stays put.
        const int32_t sx = left ? -1 : 1, sy = top ? -1 : 1;
        // Proportions need a start size to keep.
        if (keepRatio && w0 > 0 && h0 > 0) {
            // The minimum of the shorter side sets the other through the ratio: a 100 by 200 box
            // with minimum width 80 gets minimum height 160.
            if (w0 < h0)
                min.height = truncToInt(double(h0) / w0 * min.width);
            else
                min.width = truncToInt(double(w0) / h0 * min.height);
            // At a corner the axis with the larger travel drives and the other follows. A 200 by
            // 100 box with travel 30, 10 at the bottom right becomes 230 by 115. On a tie both
            // blocks run and the vertical result stands.
            const bool horizontalDrive = (left || right) && (!(top || bottom) || std::abs(d.x) >= std::abs(d.y));
            const bool verticalDrive = (top || bottom) && (!(left || right) || std::abs(d.y) >= std::abs(d.x));
            if (horizontalDrive) {
                r.width = std::max(sx * d.x + w0, min.width);
                r.height = truncToInt(double(h0) / w0 * r.width);
            }
            if (verticalDrive) {
                r.height = std::max(sy * d.y + h0, min.height);
                r.width = truncToInt(double(w0) / h0 * r.height);
            }
            if (left) r.x = w0 + start.x - r.width;
            if (top) r.y = h0 + start.y - r.height;
        } else {
            r.width = std::max(sx * d.x + w0, min.width);
            r.height = std::max(sy * d.y + h0, min.height);
            // With neither side dragged, the width just computed from sideways travel is dropped
            // for the current one. The height is treated the same way below.
            if (left)
                r.x = start.x + w0 - r.width;
            else if (!right)
                r.width = cur.width;
            if (top)
                r.y = start.y + h0 - r.height;
            else if (!bottom)
                r.height = cur.height;
        }
    }

    // Kept inside the canvas: a box that would leave it keeps its size of
    // the step before and stops at the edge.
    auto keepInside = [](int32_t& pos, int32_t& size, int32_t low, int32_t high, int32_t sizeBefore) {
        // For example, with high 500, a position of 390 and a size grown from 100 to 120, 390 is
        // above 380, so the position becomes 400 and the size 100 again.
        if (pos < low) {
            pos = low;
            size = sizeBefore;
        } else if (pos > high - size) {
            pos = high - sizeBefore;
            size = sizeBefore;
        }
    };
    keepInside(r.x, r.width, lo.x, hi.x, cur.width);
    keepInside(r.y, r.height, lo.y, hi.y, cur.height);

    setRect(r);
    setRequireToVerifyLayout(true);
    // Done before the repaint so that the body already has its place in the new rect.
    layout();
    repaint();
}

YXDGFieldJoinLinkAdaptor* YXDGItem::getFieldJoinLinkAdaptor(const std::string& fieldName) const {
    // A box without a body has no field adaptors, so it fails as for an unknown name.
    if (!body) throwInvalidMapKey();
    return checkedFind(body->fieldJoinLinkAdaptors(), fieldName);
}

} // namespace YX::DiagramDG
