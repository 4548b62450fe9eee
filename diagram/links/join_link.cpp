/*
 * Keeps a link's pairs of adaptors in step with the adaptors' own maps of attached links, since
 * both sides hold plain pointers to each other. New ends are attached before their pair is stored.
 * Pairs that are replaced or picked for removal leave the link first, and detachIfUnused then
 * releases the ends that no remaining pair holds; detachFromAdaptors releases everything at once.
 * Each change to the pairs ends by requesting layout and a repaint.
 */
#include "diagram/links/join_link.h"

#include <cmath>
#include <functional>

#include "diagram/links/join_link_adaptor.h"
#include "diagram/links/link_mode.h"
#include "platform/libdg/dg_timer.h"

namespace YX::DiagramDG {

YXDGJoinLink::DoubleClickGestureData::DoubleClickGestureData() : timer(dgCreateTimer()) {}

YXDGJoinLink::DoubleClickGestureData::~DoubleClickGestureData() {
    if (timer) timer->stop();
}

YXDGJoinLink::YXDGJoinLink() {
    setSelectable(true);
    setSelected(false);
    creationAnimation.duration = CreationAnimationSeconds;
    // Through the override of invalidate, each frame of the highlight also repaints the joined
    // adaptors.
    creationAnimation.frameFunction = [this](YXDGAnimation*) { invalidate(); };
    // The lambdas call virtual responders, so an override in a derived class gets the event
    // without registering again.
    registerEventResponder(DGEventResponderType::MouseMove, [this](const DGEvent& e) { return responderMouseMove(e); });
    registerEventResponder(DGEventResponderType::MouseDown, [this](const DGEvent& e) { return responderMouseDown(e); });
    registerEventResponder(DGEventResponderType::MouseUp, [this](const DGEvent& e) { return responderMouseUp(e); });
    registerEventResponder(DGEventResponderType::MouseDoubleClick,
                           [this](const DGEvent& e) { return responderMouseDoubleClick(e); });
}

// The animation leaves its timer and the gesture record stops its timer as
// they go: neither fires for a deleted link.
YXDGJoinLink::~YXDGJoinLink() = default;

bool YXDGJoinLink::getVisible() const { return flagInCanvasLinkMode(*this, YXDGObject::getVisible()); }

bool YXDGJoinLink::getSelected() const { return flagInCanvasLinkMode(*this, YXDGObject::getSelected()); }

void YXDGJoinLink::invalidate() {
    YXDGObject::invalidate();
    forEachAdaptorPair([](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
        // Either end of an added pair may be null; a direct pair with only one end set is not
        // visited at all.
        if (from) from->invalidate();
        if (to) to->invalidate();
    });
}

void YXDGJoinLink::removedFromDiagram() { detachFromAdaptors(); }

bool YXDGJoinLink::isShownInJoinLinkMode(int32_t mode) const {
    const AdaptorPair first = getFirstAdaptorPair();
    // An added first pair with a null from end also counts as shown, whatever the mode.
    return !first.first || first.first->isShownInJoinLinkMode(mode);
}

void YXDGJoinLink::setDirectAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
    // Replacing (A, B) by (A, C): A keeps its entry and side flags, C gets a new entry, and B is
    // detached unless an added pair holds it. The new pair has to be stored before detachIfUnused
    // runs, because that check reads directAdaptorPair_ and would otherwise still find B there.
    if (from) from->attachJoinLink(this);
    if (to) to->attachJoinLink(this);
    const AdaptorPair old = directAdaptorPair_;
    directAdaptorPair_ = {from, to};
    detachIfUnused(old.first);
    detachIfUnused(old.second);
    setRequireToVerifyLayout(true);
    invalidate();
}

void YXDGJoinLink::addAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
    if (from) from->attachJoinLink(this);
    if (to) to->attachJoinLink(this);
    // Duplicates are kept: the same pair added twice makes two entries here but one in each
    // adaptor's map.
    addedAdaptorPairs_.emplace_back(from, to);
    setRequireToVerifyLayout(true);
    invalidate();
}

std::vector<YXDGJoinLink::AdaptorPair> YXDGJoinLink::getAdaptorPairs() const {
    std::vector<AdaptorPair> pairs;
    pairs.reserve(addedAdaptorPairs_.size() + 1);
    forEachAdaptorPair([&](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) { pairs.emplace_back(from, to); });
    return pairs;
}

YXDGJoinLink::AdaptorPair YXDGJoinLink::getFirstAdaptorPair() const {
    // Added pairs outrank the direct one, so adding the first of them can change which adaptors
    // isMainAdaptorOf accepts.
    if (!addedAdaptorPairs_.empty()) return addedAdaptorPairs_.front();
    if (directAdaptorPair_.first && directAdaptorPair_.second) return directAdaptorPair_;
    return {nullptr, nullptr};
}

std::set<YXDGJoinLinkAdaptor*> YXDGJoinLink::getFromAdaptors() const {
    std::set<YXDGJoinLinkAdaptor*> out;
    forEachAdaptorPair([&](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor*) { out.insert(from); });
    return out;
}

std::set<YXDGJoinLinkAdaptor*> YXDGJoinLink::getToAdaptors() const {
    std::set<YXDGJoinLinkAdaptor*> out;
    forEachAdaptorPair([&](YXDGJoinLinkAdaptor*, YXDGJoinLinkAdaptor* to) { out.insert(to); });
    return out;
}

namespace {

void detachPair(YXDGJoinLink* link, const YXDGJoinLink::AdaptorPair& pair) {
    // An adaptor that ends several pairs is asked once per pair; after the first call its map has
    // no entry left to erase.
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
    std::vector<AdaptorPair> removed;
    // The index moves on only past a kept pair, since erasing shifts the next one into its place.
    // With P, Q, R and a test that picks P and Q, i stays 0 for both removals, then R is kept and
    // i becomes 1, the new size.
    for (size_t i = 0; i < addedAdaptorPairs_.size();) {
        if (test(addedAdaptorPairs_[i].first, addedAdaptorPairs_[i].second)) {
            removed.push_back(addedAdaptorPairs_[i]);
            addedAdaptorPairs_.erase(addedAdaptorPairs_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Called even when both ends are null, so the test has to accept null pointers.
    if (test(directAdaptorPair_.first, directAdaptorPair_.second)) {
        removed.push_back(directAdaptorPair_);
        directAdaptorPair_ = {nullptr, nullptr};
    }
    // An end of a removed pair that another pair still joins stays
    // attached: it must go on marking and detaching this link.
    for (const AdaptorPair& pair : removed) {
        detachIfUnused(pair.first);
        detachIfUnused(pair.second);
    }
    setRequireToVerifyLayout(true);
    invalidate();
}

// A null argument would match an unset end and count as joined, which is why detachIfUnused rules
// out null before asking.
bool YXDGJoinLink::joinsAdaptor(const YXDGJoinLinkAdaptor* adaptor) const {
    for (const AdaptorPair& pair : addedAdaptorPairs_)
        if (pair.first == adaptor || pair.second == adaptor) return true;
    // A direct pair with one end set holds that end too.
    return directAdaptorPair_.first == adaptor || directAdaptorPair_.second == adaptor;
}

void YXDGJoinLink::detachIfUnused(YXDGJoinLinkAdaptor* adaptor) {
    // Call this only after the old pair has left the link, or the end still counts as joined.
    if (adaptor && !joinsAdaptor(adaptor)) adaptor->detachJoinLink(this);
}

} // namespace YX::DiagramDG
