#pragma once
// The measures of a link's badge and the angle arithmetic that the link's
// hit test and drawing share. Angles turn with 3.1415926 in both directions,
// so that a link's figures stay the same wherever they are computed.

#include <cstdint>

#include "model/code_tables.h"

namespace YX::DiagramDG::LinkBadge {

inline constexpr double Pi = 3.1415926;
// The badge: 42 x 25 around the badge centre, turned with the link.
inline constexpr double Width = 42;
inline constexpr double Height = 25;
inline constexpr double HalfWidth = 21;
// How far from the badge centre its drawing reaches at any angle: the
// circles, the custom join text below them and the creation highlight.
inline constexpr int32_t Reach = 80;
// The line's stubs run this far from the anchors, horizontally.
inline constexpr int32_t StubLength = 8;

// Two circles of the radius at the distance before and behind the centre.
struct Circles {
    double radius;
    double distance;
};

constexpr Circles circlesFor(int32_t joinType) {
    return joinType == JoinTypeCross ? Circles{10, 11} : Circles{12.5, 8.5};
}

constexpr double radians(double degrees) { return degrees * Pi / 180; }

} // namespace YX::DiagramDG::LinkBadge
