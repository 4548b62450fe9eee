// The frame, route, geometry and hit test of a join link.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "diagram/links/join_link.h"
#include "diagram/links/join_link_adaptor.h"
#include "diagram/links/link_badge.h"

namespace YX::DiagramDG {

namespace {

int32_t truncToInt(double v) { return int32_t(std::trunc(v)); }

// A frame narrower or lower than the minimum grows around its centre.
void growToMinimum(DGRect& frame) {
    constexpr int32_t m = YXDGJoinLink::MinimumFrameSize;
    if (frame.width < m) {
        frame.x = truncToInt(frame.x + frame.width * 0.5 - m / 2);
        frame.width = m;
    }
    if (frame.height < m) {
        frame.y = truncToInt(frame.y + frame.height * 0.5 - m / 2);
        frame.height = m;
    }
}

} // namespace

void YXDGJoinLink::customLayout() {
    YXDGObject::customLayout();
    const DGObject* parent = getParent();
    DGRect frame{};
    // The union does not depend on the order: the from and to adaptors of
    // every pair, each in the link's parent.
    auto unite = [&](const YXDGJoinLinkAdaptor* adaptor) {
        const DGObject* box = adaptor ? adaptor->getParent() : nullptr;
        if (box) frame = dgUnionRect(frame, box->translateRect(adaptor->getRect(), parent));
    };
    forEachAdaptorPair([&](const YXDGJoinLinkAdaptor* from, const YXDGJoinLinkAdaptor* to) {
        unite(from);
        unite(to);
    });
    // The line runs between the adaptors, but its badge stands out from
    // the line: a route along the edge of the adaptors' union (a main link
    // whose later pairs reach far below its direct pair) would have the
    // badge cut off by the frame.
    if (frame.width > 0 || frame.height > 0)
        frame = {frame.x - LinkBadge::Reach, frame.y - LinkBadge::Reach, frame.width + 2 * LinkBadge::Reach,
                 frame.height + 2 * LinkBadge::Reach};
    growToMinimum(frame);
    // The old line lies in the old frame, which setRect repaints when the
    // frame moves; the new one lies in the new frame.
    setRect(frame);
    YXDGObject::invalidate();
    routeReady_ = true;
    forEachAdaptorPair([this](YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to) {
        layoutRoute();
        bool right = isAdaptorOnRight(from);
        if (from) from->setJoinLinkSides(this, right, !right);
        layoutRoute();
        right = isAdaptorOnRight(to);
        if (to) to->setJoinLinkSides(this, right, !right);
    });
}

DGPoint YXDGJoinLink::adaptorCenter(const YXDGJoinLinkAdaptor* adaptor) const {
    const DGRect b = adaptor->getBoundingRect();
    return adaptor->translatePoint({truncToInt(b.x + b.width * 0.5), truncToInt(b.y + b.height * 0.5)}, this);
}

// An adaptor right of the middle is joined at its left edge, one left of it
// (or on it) at its right edge.
DGPoint YXDGJoinLink::anchorFacingMiddle(const YXDGJoinLinkAdaptor* adaptor) const {
    const bool rightOfMiddle = double(adaptorCenter(adaptor).x) > middlePoint_.x;
    const DGPoint anchor = rightOfMiddle ? adaptor->getLeftAnchorPoint() : adaptor->getRightAnchorPoint();
    return adaptor->translatePoint(anchor, this);
}

void YXDGJoinLink::layoutRoute() {
    if (!routeReady_) return;
    routeSegments_.clear();
    forEachAdaptorPair([this](const YXDGJoinLinkAdaptor* from, const YXDGJoinLinkAdaptor* to) {
        // A pair added with a missing end has nothing to join.
        if (from && to) routeSegments_.emplace_back(anchorFacingMiddle(from), anchorFacingMiddle(to));
    });
    const AdaptorPair first = getFirstAdaptorPair();
    if (first.first && first.second) {
        const DGPoint a = adaptorCenter(first.first), b = adaptorCenter(first.second);
        middlePoint_ = {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
    } else {
        middlePoint_ = {0, 0};
    }
    // Without a segment of some length the last one stays.
    for (const RouteSegment& segment : routeSegments_)
        if (segment.first != segment.second) {
            middleSegmentStart_ = segment.first;
            middleSegmentEnd_ = segment.second;
            break;
        }
}

bool YXDGJoinLink::isAdaptorOnRight(const YXDGJoinLinkAdaptor* adaptor) const {
    if (!adaptor) return false;
    return truncToInt(middlePoint_.x) < adaptorCenter(adaptor).x;
}

DGPoint YXDGJoinLink::getBadgeCenter() const {
    return {truncToInt((middleSegmentStart_.x + middleSegmentEnd_.x) * 0.5),
            truncToInt((middleSegmentStart_.y + middleSegmentEnd_.y) * 0.5)};
}

YXDGJoinLink::Geometry YXDGJoinLink::getGeometry() const {
    Geometry g;
    g.fromOnRight = isAdaptorOnRight(getFirstAdaptorPair().first);
    const int32_t stub = g.fromOnRight ? -LinkBadge::StubLength : LinkBadge::StubLength;
    g.p0 = middleSegmentStart_;
    g.p1 = middleSegmentEnd_;
    g.a = {g.p0.x + stub, g.p0.y};
    g.b = {g.p1.x - stub, g.p1.y};
    g.badgeCenter = getBadgeCenter();
    g.angleDegrees = lineAngleDegrees(g.a, g.b);
    return g;
}

double YXDGJoinLink::lineAngleDegrees(const DGPoint& a, const DGPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    if (dx == 0) return dy > 0 ? 90 : -90;
    double angle = std::atan(dy / dx) * 180 / LinkBadge::Pi;
    if (dx < 0 && dy > 0)
        angle += 180;
    else if (dx < 0)
        angle -= 180;
    return angle;
}

bool YXDGJoinLink::hitTest(const DGPoint& q, bool withLine) const {
    if (!getFirstAdaptorPair().first) return false;
    const Geometry g = getGeometry();
    const DGPoint c = g.badgeCenter;
    const DGPoint p{q.x - c.x, q.y - c.y};
    const DGPoint a{g.a.x - c.x, g.a.y - c.y}, b{g.b.x - c.x, g.b.y - c.y};
    const double theta = LinkBadge::radians(lineAngleDegrees(a, b));
    constexpr double reach = 6;
    if (withLine && p.x >= std::min(a.x, b.x) - reach && p.x <= std::max(a.x, b.x) + reach &&
        p.y >= std::min(a.y, b.y) - reach && p.y <= std::max(a.y, b.y) + reach) {
        if (a.x == b.x) {
            if (std::abs(p.x - b.x) < reach) return true;
        } else if (a.y == b.y) {
            if (std::abs(p.y - b.y) < reach) return true;
        } else {
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
            if (std::abs(dy / dx * p.x + (a.y + b.y) * 0.5 - p.y) < reach ||
                std::abs(dx / dy * p.y + (a.x + b.x) * 0.5 - p.x) < reach)
                return true;
        }
    }
    // The badge turned with the link, first by its bounds.
    const int32_t w = truncToInt(std::abs(std::sin(theta) * LinkBadge::Height) + std::abs(std::cos(theta) * LinkBadge::Width));
    const int32_t h = truncToInt(std::abs(std::cos(theta) * LinkBadge::Height) + std::abs(std::sin(theta) * LinkBadge::Width));
    if (!dgPointInRect(p, {truncToInt(-w * 0.5), truncToInt(-h * 0.5), w, h})) return false;
    if (!isShownInJoinLinkMode(1)) return false;
    const LinkBadge::Circles circles = LinkBadge::circlesFor(joinType);
    const double cx = circles.distance * std::cos(theta), cy = circles.distance * std::sin(theta);
    const double r2 = circles.radius * circles.radius;
    auto within = [&](double x, double y) { return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) < r2; };
    return within(-cx, -cy) || within(cx, cy);
}

bool YXDGJoinLink::shouldTriggerMouseDown(const DGEvent& event) { return hitTest(event.getMousePoint(), true); }
bool YXDGJoinLink::shouldTriggerMouseMove(const DGEvent& event) { return hitTest(event.getMousePoint(), false); }
bool YXDGJoinLink::shouldTriggerMouseUp(const DGEvent& event) { return hitTest(event.getMousePoint(), false); }
bool YXDGJoinLink::shouldTriggerMouseDoubleClick(const DGEvent& event) {
    return hitTest(event.getMousePoint(), true);
}

} // namespace YX::DiagramDG
