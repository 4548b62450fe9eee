/*
 * Holds an adaptor's side of the bond with its links: a map from each attached link to the sides
 * it arrives on. Links add and erase their own entries as their pairs change, and setJoinLinkSides
 * fills in the flags that painting reads. Layout requests pass from the adaptor to its links, so a
 * strip that moves takes their routes along. Marks are drawn only for links whose first pair ends
 * here.
 */
#include "diagram/links/join_link_adaptor.h"

#include <vector>

#include "diagram/links/join_link.h"
#include "diagram/links/link_mode.h"
#include "diagram/style_constants.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

YXDGJoinLinkAdaptor::YXDGJoinLinkAdaptor() = default;
YXDGJoinLinkAdaptor::~YXDGJoinLinkAdaptor() = default;

void YXDGJoinLinkAdaptor::requireLayoutMarked() {
    for (auto& [link, sides] : attachedLinks) link->setRequireToVerifyLayout(true, true);
}

bool YXDGJoinLinkAdaptor::getVisible() const { return flagInCanvasLinkMode(*this, YXDGObject::getVisible()); }

bool YXDGJoinLinkAdaptor::getSelected() const { return flagInCanvasLinkMode(*this, YXDGObject::getSelected()); }

void YXDGJoinLinkAdaptor::removedFromDiagram() { detachFromAllJoinLinks(); }

void YXDGJoinLinkAdaptor::detachFromAllJoinLinks() {
    // Each removal detaches the link from this adaptor: walk a copy.
    std::vector<YXDGJoinLink*> links;
    links.reserve(attachedLinks.size());
    for (auto& [link, sides] : attachedLinks) links.push_back(link);
    // Once its pairs ending here are gone, each link calls detachJoinLink on this adaptor, which
    // empties the map. A link with pairs (A, B) and (C, B) that loses A keeps (C, B), and B stays
    // attached.
    for (YXDGJoinLink* link : links)
        link->removeAdaptorPairsIf([this](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
            return from == this || to == this;
        });
}

void YXDGJoinLinkAdaptor::attachJoinLink(YXDGJoinLink* link) {
    // A link already attached keeps its side flags; a new one starts with both false and so gets
    // no mark until setJoinLinkSides runs.
    if (link) attachedLinks.try_emplace(link);
    setRequireToVerifyLayout(true, true);
}

void YXDGJoinLinkAdaptor::detachJoinLink(YXDGJoinLink* link) { attachedLinks.erase(link); }

void YXDGJoinLinkAdaptor::setJoinLinkSides(YXDGJoinLink* link, bool left, bool right) {
    auto it = attachedLinks.find(link);
    // A link that is not attached is ignored rather than added, so entries come only from
    // attachJoinLink.
    if (it != attachedLinks.end()) it->second = {left, right};
    invalidate();
}

bool YXDGJoinLinkAdaptor::isMainAdaptorOf(const YXDGJoinLink* link) const {
    if (!link) return false;
    const YXDGJoinLink::AdaptorPair first = link->getFirstAdaptorPair();
    // If the first pair has a null from end, its to end is not a main adaptor either.
    return first.first && (first.first == this || first.second == this);
}

bool YXDGJoinLinkAdaptor::hasLeftSideLink() const {
    for (auto& [link, sides] : attachedLinks)
        if (sides.left && isMainAdaptorOf(link)) return true;
    return false;
}

bool YXDGJoinLinkAdaptor::hasRightSideLink() const {
    for (auto& [link, sides] : attachedLinks)
        if (sides.right && isMainAdaptorOf(link)) return true;
    return false;
}

DGPoint YXDGJoinLinkAdaptor::leftEdgeAnchor() const { return {0, getBoundingRect().height / 2}; }

DGPoint YXDGJoinLinkAdaptor::rightEdgeAnchor() const {
    const DGRect b = getBoundingRect();
    // Integer division rounds an odd height down: a strip 106 wide and 7 high gives (106, 3).
    return {b.width, b.height / 2};
}

void YXDGJoinLinkAdaptor::setStripRect(const DGRect& rect) {
    // Stopping here when nothing moved keeps a repeated layout of the strip from marking its links
    // again.
    if (rect == getRect()) return;
    setRect(rect);
    for (auto& [link, sides] : attachedLinks) link->setRequireToVerifyLayout(true, true);
}

void YXDGJoinLinkAdaptor::paintEndMarks(DGPaintConfig* config, MarkPath addMark) {
    const bool left = hasLeftSideLink(), right = hasRightSideLink();
    if (!left && !right) return;
    // Which sides a selected link arrives on. Nothing here changes the
    // map, so it is walked in place.
    bool leftSelected = false, rightSelected = false;
    for (auto& [link, sides] : attachedLinks) {
        if (leftSelected && rightSelected) break;
        // The same main-adaptor test as in hasLeftSideLink and hasRightSideLink, so a selected
        // side always has a mark to ring.
        if (!isMainAdaptorOf(link) || !link->getSelected()) continue;
        if (sides.left && !leftSelected)
            leftSelected = true;
        else if (sides.right)
            rightSelected = true;
    }
    DGPainter* p = dgCreatePainterWithObject(config, this);
    const DGRect b = getBoundingRect();
    auto mark = [&](DGPoint at, bool leftSide, bool selected) {
        p->save();
        // The ring goes under the mark: a stroke 6 wide reaches 3 pixels beyond the outline, so a
        // dot of radius 3 shows a ring out to radius 6 once the fill covers the inside.
        if (selected) {
            addMark(p, at, leftSide);
            p->setLineJoin(DGLineJoinMiter);
            p->setColor(YXDGStyleConstants::SelectionColor);
            p->setLineWidth(6);
            p->stroke();
        }
        // The fill takes the path: the outline that follows strokes none,
        // and the mark keeps its size (a dot of radius 3 fills the strip's
        // height).
        addMark(p, at, leftSide);
        p->setColor(YXDGStyleConstants::JoinLinkColor);
        p->fill();
        p->setLineJoin(DGLineJoinRound);
        p->setLineStyle(DGLineStyleRound);
        p->setColor(YXDGStyleConstants::JoinLinkColor);
        p->setLineWidth(2);
        p->stroke();
        p->restore();
    };
    const int32_t middle = int32_t(b.height * 0.5);
    // On a box strip 106 wide over a body of 100, the marks sit at x = 3 and x = 103, right on the
    // body's edges.
    if (left) mark({3, middle}, true, leftSelected);
    if (right) mark({int32_t(b.width - 3), middle}, false, rightSelected);
    dgDestroyPainter(p);
}

} // namespace YX::DiagramDG
