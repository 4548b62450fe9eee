#pragma once
// A join link: the line between two boxes (or two field rows) that shows a
// join. It joins pairs of adaptors, which it does not own: the pairs added
// one by one, then the direct pair when both of its ends are set.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "diagram/widgets/object.h"

namespace YX::DiagramDG {

class YXDGJoinLinkAdaptor;

class YXDGJoinLink : public YXDGObject {
public:
    using AdaptorPair = std::pair<YXDGJoinLinkAdaptor*, YXDGJoinLinkAdaptor*>; // from, to
    using PairTest = std::function<bool(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to)>;

    YXDGJoinLink();
    ~YXDGJoinLink() override;

    // On a canvas, also whether the canvas's link mode shows this link.
    bool getVisible() const override;
    bool getSelected() const override;
    void removedFromDiagram() override;
    // What the first pair's from adaptor answers; true without pairs.
    virtual bool isShownInJoinLinkMode(int32_t mode) const;

    void setDirectAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to);
    void addAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to);
    std::vector<AdaptorPair> getAdaptorPairs() const;
    // The first of getAdaptorPairs, or two nulls.
    AdaptorPair getFirstAdaptorPair() const;
    std::set<YXDGJoinLinkAdaptor*> getFromAdaptors() const;
    std::set<YXDGJoinLinkAdaptor*> getToAdaptors() const;
    // Detaches both ends of every pair and forgets the pairs.
    void detachFromAdaptors();
    // Detaches and forgets the pairs that the test picks (the added ones in
    // order, then the direct one, set or not). An empty test raises
    // std::bad_function_call.
    void removeAdaptorPairsIf(PairTest test);

    int32_t joinType = 0;
    std::string joinText;

    // The middle of the middle segment, where the badge sits (link space).
    DGPoint getBadgeCenter() const;
    // The first route segment whose ends differ.
    DGPoint middleSegmentStart{};
    DGPoint middleSegmentEnd{};

private:
    AdaptorPair directAdaptorPair_{nullptr, nullptr};
    std::vector<AdaptorPair> addedAdaptorPairs_;
};

} // namespace YX::DiagramDG
