#include "diagram/links/join_link_adaptor.h"

#include <vector>

#include "diagram/links/join_link.h"
#include "diagram/links/link_mode.h"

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
    for (YXDGJoinLink* link : links)
        link->removeAdaptorPairsIf([this](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
            return from == this || to == this;
        });
}

void YXDGJoinLinkAdaptor::attachJoinLink(YXDGJoinLink* link) {
    if (link) attachedLinks.try_emplace(link);
    setRequireToVerifyLayout(true, true);
}

void YXDGJoinLinkAdaptor::detachJoinLink(YXDGJoinLink* link) { attachedLinks.erase(link); }

void YXDGJoinLinkAdaptor::setJoinLinkSides(YXDGJoinLink* link, bool left, bool right) {
    auto it = attachedLinks.find(link);
    if (it != attachedLinks.end()) it->second = {left, right};
    invalidate();
}

bool YXDGJoinLinkAdaptor::isMainAdaptorOf(const YXDGJoinLink* link) const {
    if (!link) return false;
    const YXDGJoinLink::AdaptorPair first = link->getFirstAdaptorPair();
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
    return {b.width, b.height / 2};
}

} // namespace YX::DiagramDG
