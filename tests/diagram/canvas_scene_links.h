#pragma once
// Links for canvas tests: a link between the box adaptors of two boxes whose
// middle segment is set by the test and kept (its route is never laid out),
// so that the canvas's use of the badge centre is tested on its own.

#include "diagram/boxes/item.h"
#include "diagram/canvas/diagram.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/links/join_link.h"

namespace YX::DiagramDG::Tests {

struct FixedRouteLink : YXDGJoinLink {
    void customLayout() override {}
    void setMiddleSegment(DGPoint start, DGPoint end) {
        middleSegmentStart_ = start;
        middleSegmentEnd_ = end;
    }
};

// A link from a to b on the canvas, its badge centre at centre (canvas).
inline FixedRouteLink* addFixedLink(YXDGDiagram& canvas, YXDGItem* a, YXDGItem* b, DGPoint centre) {
    auto* link = new FixedRouteLink;
    canvas.addChild(link);
    link->setDirectAdaptorPair(a->itemJoinLinkAdaptor, b->itemJoinLinkAdaptor);
    const DGPoint c = canvas.translatePoint(centre, link);
    link->setMiddleSegment({c.x - 50, c.y}, {c.x + 50, c.y});
    return link;
}

} // namespace YX::DiagramDG::Tests
