#include "diagram/links/join_link.h"

#include <cmath>
#include <functional>

#include "diagram/links/join_link_adaptor.h"
#include "diagram/links/link_mode.h"

namespace YX::DiagramDG {

YXDGJoinLink::YXDGJoinLink() {
    setSelectable(true);
    setSelected(false);
}

YXDGJoinLink::~YXDGJoinLink() = default;

bool YXDGJoinLink::getVisible() const { return flagInCanvasLinkMode(*this, YXDGObject::getVisible()); }

bool YXDGJoinLink::getSelected() const { return flagInCanvasLinkMode(*this, YXDGObject::getSelected()); }

void YXDGJoinLink::removedFromDiagram() { detachFromAdaptors(); }

bool YXDGJoinLink::isShownInJoinLinkMode(int32_t mode) const {
    const AdaptorPair first = getFirstAdaptorPair();
    return !first.first || first.first->isShownInJoinLinkMode(mode);
}

void YXDGJoinLink::setDirectAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
    if (from) from->attachJoinLink(this);
    if (to) to->attachJoinLink(this);
    directAdaptorPair_ = {from, to};
    setRequireToVerifyLayout(true);
    invalidate();
}

void YXDGJoinLink::addAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
    if (from) from->attachJoinLink(this);
    if (to) to->attachJoinLink(this);
    addedAdaptorPairs_.emplace_back(from, to);
    setRequireToVerifyLayout(true);
    invalidate();
}

std::vector<YXDGJoinLink::AdaptorPair> YXDGJoinLink::getAdaptorPairs() const {
    std::vector<AdaptorPair> pairs = addedAdaptorPairs_;
    if (directAdaptorPair_.first && directAdaptorPair_.second) pairs.push_back(directAdaptorPair_);
    return pairs;
}

YXDGJoinLink::AdaptorPair YXDGJoinLink::getFirstAdaptorPair() const {
    if (!addedAdaptorPairs_.empty()) return addedAdaptorPairs_.front();
    if (directAdaptorPair_.first && directAdaptorPair_.second) return directAdaptorPair_;
    return {nullptr, nullptr};
}

std::set<YXDGJoinLinkAdaptor*> YXDGJoinLink::getFromAdaptors() const {
    std::set<YXDGJoinLinkAdaptor*> out;
    for (const AdaptorPair& pair : getAdaptorPairs()) out.insert(pair.first);
    return out;
}

std::set<YXDGJoinLinkAdaptor*> YXDGJoinLink::getToAdaptors() const {
    std::set<YXDGJoinLinkAdaptor*> out;
    for (const AdaptorPair& pair : getAdaptorPairs()) out.insert(pair.second);
    return out;
}

namespace {

void detachPair(YXDGJoinLink* link, const YXDGJoinLink::AdaptorPair& pair) {
    if (pair.first) pair.first->detachJoinLink(link);
    if (pair.second) pair.second->detachJoinLink(link);
}

} // namespace

void YXDGJoinLink::detachFromAdaptors() {
    for (const AdaptorPair& pair : addedAdaptorPairs_) detachPair(this, pair);
    // Also a direct pair with one end set: that end was attached too.
    detachPair(this, directAdaptorPair_);
    addedAdaptorPairs_.clear();
    directAdaptorPair_ = {nullptr, nullptr};
    setRequireToVerifyLayout(true);
    invalidate();
}

void YXDGJoinLink::removeAdaptorPairsIf(PairTest test) {
    if (!test) throw std::bad_function_call();
    for (size_t i = 0; i < addedAdaptorPairs_.size();) {
        if (test(addedAdaptorPairs_[i].first, addedAdaptorPairs_[i].second)) {
            detachPair(this, addedAdaptorPairs_[i]);
            addedAdaptorPairs_.erase(addedAdaptorPairs_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (test(directAdaptorPair_.first, directAdaptorPair_.second)) {
        detachPair(this, directAdaptorPair_);
        directAdaptorPair_ = {nullptr, nullptr};
    }
    setRequireToVerifyLayout(true);
    invalidate();
}

DGPoint YXDGJoinLink::getBadgeCenter() const {
    return {int32_t(std::trunc((middleSegmentStart.x + middleSegmentEnd.x) * 0.5)),
            int32_t(std::trunc((middleSegmentStart.y + middleSegmentEnd.y) * 0.5))};
}

} // namespace YX::DiagramDG
