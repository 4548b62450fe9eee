#pragma once
// A join link: the line between two boxes (or two field rows) that shows a
// join. It joins pairs of adaptors, which it does not own: the pairs added
// one by one, then the direct pair when both of its ends are set. Its frame
// holds every adaptor it joins (at least 800 x 800); it draws one straight
// line along its middle segment, with a badge of the join kind when it joins
// boxes, and tells a click (after the double-click delay) from a double
// click.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "diagram/widgets/animation.h"
#include "diagram/widgets/object.h"

class DGPainter;
class DGPicture;
class DGTimer;

namespace YX::DiagramDG {

class YXDGJoinLinkAdaptor;

class YXDGJoinLink : public YXDGObject {
public:
    using AdaptorPair = std::pair<YXDGJoinLinkAdaptor*, YXDGJoinLinkAdaptor*>; // from, to
    using PairTest = std::function<bool(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to)>;
    using RouteSegment = std::pair<DGPoint, DGPoint>; // from-anchor, to-anchor

    // The frame's least width and height.
    static constexpr int32_t MinimumFrameSize = 800;
    // How long the highlight of a new or changed link plays, in seconds.
    static constexpr double CreationAnimationSeconds = 2.5;
    // The longest wait for a second click before a click counts as one.
    static constexpr int32_t LongestSingleClickDelayMs = 200;

    // Whether a click waits for a second one; the timer ends the wait.
    struct DoubleClickGestureData {
        DoubleClickGestureData();
        // Stops the timer before it goes: a stopped timer never fires.
        virtual ~DoubleClickGestureData();
        bool waiting = false;
        std::unique_ptr<DGTimer> timer;
    };

    // The line and badge geometry of one computation of the route: the
    // middle segment (p0, p1), the stub ends (a, b) 8 pixels from the
    // anchors towards the middle, the badge centre and the link's angle.
    struct Geometry {
        bool fromOnRight = false;
        DGPoint p0, p1, a, b, badgeCenter;
        double angleDegrees = 0;
    };

    YXDGJoinLink();
    // Leaves the animation timer and stops the gesture timer.
    ~YXDGJoinLink() override;

    // The frame around the adaptors, the route and the adaptors' side flags.
    void customLayout() override;
    // Mouse down and double click hit the line or the badge; mouse move and
    // mouse up the badge only.
    bool shouldTriggerMouseDown(const DGEvent& event) override;
    bool shouldTriggerMouseMove(const DGEvent& event) override;
    bool shouldTriggerMouseUp(const DGEvent& event) override;
    bool shouldTriggerMouseDoubleClick(const DGEvent& event) override;
    // On a canvas, also whether the canvas's link mode shows this link.
    bool getVisible() const override;
    bool getSelected() const override;
    // The link and the adaptors at both ends of every pair.
    void invalidate() override;
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;
    void removedFromDiagram() override;

    virtual bool responderMouseMove(const DGEvent& event);
    virtual bool responderMouseDown(const DGEvent& event);
    virtual bool responderMouseUp(const DGEvent& event);
    virtual bool responderMouseDoubleClick(const DGEvent& event);
    // What the first pair's from adaptor answers; true without pairs.
    virtual bool isShownInJoinLinkMode(int32_t mode) const;

    // Replaces the direct pair; an end of the old one that no pair joins
    // any more is detached.
    void setDirectAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to);
    void addAdaptorPair(YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to);
    std::vector<AdaptorPair> getAdaptorPairs() const;
    const std::vector<AdaptorPair>& addedAdaptorPairs() const { return addedAdaptorPairs_; }
    // The first of getAdaptorPairs, or two nulls.
    AdaptorPair getFirstAdaptorPair() const;
    std::set<YXDGJoinLinkAdaptor*> getFromAdaptors() const;
    std::set<YXDGJoinLinkAdaptor*> getToAdaptors() const;
    // Detaches both ends of every pair and forgets the pairs.
    void detachFromAdaptors();
    // Forgets the pairs that the test picks (the added ones in order, then
    // the direct one, set or not) and detaches those of their ends that no
    // other pair joins. An empty test raises std::bad_function_call.
    void removeAdaptorPairsIf(PairTest test);

    // One segment per pair from the anchors facing the middle point of the
    // previous computation; nothing before the first layout.
    void layoutRoute();
    // Whether the adaptor's centre lies right of the middle point.
    bool isAdaptorOnRight(const YXDGJoinLinkAdaptor* adaptor) const;
    // The middle of the middle segment: where the badge sits and where the
    // link counts as activated and caught by a rubber band.
    DGPoint getBadgeCenter() const;
    Geometry getGeometry() const;
    // q in link coordinates; withLine: the middle segment counts as well as
    // the badge.
    bool hitTest(const DGPoint& q, bool withLine) const;
    // Degrees from a to b, turning from the x axis towards the y axis.
    static double lineAngleDegrees(const DGPoint& a, const DGPoint& b);

    bool routeReady() const { return routeReady_; }
    DGDoublePoint middlePoint() const { return middlePoint_; }
    const std::vector<RouteSegment>& routeSegments() const { return routeSegments_; }
    RouteSegment middleSegment() const { return {middleSegmentStart_, middleSegmentEnd_}; }
    const DoubleClickGestureData& doubleClickGesture() const { return doubleClickGesture_; }

    // The drawing steps of paint, each in link coordinates.
    void paint_drawLinkLine(DGPainter* painter, double angleDegrees) const;
    void paint_drawJoinImageEraseBg(DGPainter* painter, const DGPoint& center, double angleDegrees) const;
    void paint_drawJoinImage(DGPainter* painter, const DGPoint& center, double angleDegrees) const;
    void paint_drawSelectionSegment(DGPainter* painter, const DGColor& color, double baseWidth) const;
    void paint_drawSelectionBadge(DGPainter* painter, const DGPoint& center, double angleDegrees,
                                  const DGColor& color, double baseWidth) const;
    void paint_drawPromptAnimation_Back(DGPainter* painter, const DGPoint& center, double angleDegrees) const;

    int32_t joinType = 0;
    std::string joinText;
    // The highlight the drawer plays on the canvas's animation timer.
    YXDGAnimation creationAnimation;

private:
    // Calls f(from, to) for every pair in getAdaptorPairs order.
    template <class F>
    void forEachAdaptorPair(F&& f) const;
    // Whether a pair (or the direct pair's one set end) holds the adaptor.
    bool joinsAdaptor(const YXDGJoinLinkAdaptor* adaptor) const;
    void detachIfUnused(YXDGJoinLinkAdaptor* adaptor);
    DGPoint adaptorCenter(const YXDGJoinLinkAdaptor* adaptor) const;
    DGPoint anchorFacingMiddle(const YXDGJoinLinkAdaptor* adaptor) const;
    void activate();
    void gestureTimerExpired();
    void paint_drawPromptAnimation_Front(DGPainter* painter, const DGPicture* linkPicture) const;
    void paint_drawCustomJoinText(DGPainter* painter) const;

    AdaptorPair directAdaptorPair_{nullptr, nullptr};
    std::vector<AdaptorPair> addedAdaptorPairs_;
    DoubleClickGestureData doubleClickGesture_;
    bool routeReady_ = false;
    DGDoublePoint middlePoint_{};
    std::vector<RouteSegment> routeSegments_;

protected:
    // The first route segment whose ends differ, set by layoutRoute.
    DGPoint middleSegmentStart_{};
    DGPoint middleSegmentEnd_{};
};

template <class F>
void YXDGJoinLink::forEachAdaptorPair(F&& f) const {
    for (const AdaptorPair& pair : addedAdaptorPairs_) f(pair.first, pair.second);
    if (directAdaptorPair_.first && directAdaptorPair_.second) f(directAdaptorPair_.first, directAdaptorPair_.second);
}

} // namespace YX::DiagramDG
