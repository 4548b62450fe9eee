// The badge of a link between boxes: two circles turned with the link,
// filled and cut to show the join kind, with the join text of a custom join.
#include <cmath>

#include "diagram/links/join_link.h"
#include "diagram/links/link_badge.h"
#include "diagram/style_constants.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_layout_helper.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {

using Style = YXDGStyleConstants;

constexpr LinkBadge::Circles BadgeCircles = LinkBadge::circlesFor(JoinTypeInner);
// Where the badge lies around its centre, and the space of a composition
// over it: 42 x 25 with the centre at (21, 12.5).
constexpr DGDoubleRect BadgeRect{-21, -12, 42, 25};
constexpr DGDoubleRect BadgeSpace{0, 0, 42, 25};

// The canvas colour behind the badge: white where the canvas is clear.
DGColor badgeBackground() {
    const DGColor bg = Style::currentAppearancePalette()[0];
    return bg.alpha == 0 ? DGColor{255, 255, 255, 1.0} : bg;
}

void fillCircle(DGPainter* p, double cx, double radius, const DGColor& color) {
    p->setColor(color);
    p->addArc(cx, 0, radius, 0, 360);
    p->fill();
}

void fillBothCircles(DGPainter* p, const DGColor& color) {
    p->setColor(color);
    p->addArc(-BadgeCircles.distance, 0, BadgeCircles.radius, 0, 360);
    p->addArc(BadgeCircles.distance, 0, BadgeCircles.radius, 0, 360);
    p->fill();
}

// A composition's paint action that fills one circle of the badge (or, with
// cx absent, both) in the colour.
struct CircleFill {
    double cx;
    bool both;
    DGColor color;
};

DGPaintAction circleFillAction(const CircleFill* circle) {
    return [circle](DGPaintConfig* config) {
        DGPainter* p = dgCreatePainter(config);
        p->translate(LinkBadge::HalfWidth, LinkBadge::Height / 2);
        if (circle->both)
            fillBothCircles(p, circle->color);
        else
            fillCircle(p, circle->cx, BadgeCircles.radius, circle->color);
        dgDestroyPainter(p);
    };
}

void strokeOutline(DGPainter* p) {
    p->setColor(Style::JoinBadgeBlue);
    p->addArc(-BadgeCircles.distance, 0, 11.5, 0, 360);
    p->addArc(BadgeCircles.distance, 0, 11.5, 0, 360);
    p->setLineWidth(2.0);
    p->stroke();
}

const DGDiagram* findFrameworkDiagram(const DGObject* object) {
    for (const DGObject* o = object->getParent(); o; o = o->getParent())
        if (auto* diagram = dynamic_cast<const DGDiagram*>(o)) return diagram;
    return nullptr;
}

} // namespace

void YXDGJoinLink::paint_drawJoinImageEraseBg(DGPainter* p, const DGPoint& center, double angleDegrees) const {
    const DGColor bg = badgeBackground();
    p->save();
    p->translate(center.x, center.y);
    p->rotate(angleDegrees);
    // A full outer join's badge is cut open: what shows through is the
    // canvas colour, not what lies under the link.
    if (joinType == JoinTypeFullOuter) {
        const CircleFill left{-BadgeCircles.distance, false, bg}, right{BadgeCircles.distance, false, bg};
        const DGPaintAction leftFill = circleFillAction(&left), rightFill = circleFillAction(&right);
        DGPicture erase(BadgeSpace.width, BadgeSpace.height);
        erase.registerPaintAction([&leftFill, &rightFill](DGPaintConfig* config) {
            DGPainter* ep = dgCreatePainter(config);
            ep->drawComposedActions(leftFill, rightFill, BadgeSpace, DGComposeOver);
            dgDestroyPainter(ep);
        });
        p->drawPictureInRect(&erase, BadgeRect, 1.0);
        if (getSelected()) {
            DGPicture tint(BadgeSpace.width, BadgeSpace.height);
            tint.registerPaintAction([](DGPaintConfig* config) {
                DGPainter* tp = dgCreatePainter(config);
                tp->setColor(Style::SelectionColor);
                tp->addRect(BadgeSpace);
                tp->fill();
                dgDestroyPainter(tp);
            });
            p->drawComposedPictures(&erase, &tint, BadgeRect, DGComposeSourceIn);
        }
    }
    p->restore();
}

void YXDGJoinLink::paint_drawJoinImage(DGPainter* p, const DGPoint& center, double angleDegrees) const {
    if (!findFrameworkDiagram(this)) return;
    const DGColor bg = badgeBackground();
    p->setLineWidth(2.0);
    p->save();
    p->translate(center.x, center.y);
    p->rotate(angleDegrees);
    switch (joinType) {
    case JoinTypeCustom:
        fillBothCircles(p, Style::JoinBadgeBlue);
        paint_drawCustomJoinText(p);
        break;
    case JoinTypeCross: {
        const LinkBadge::Circles cross = LinkBadge::circlesFor(JoinTypeCross);
        p->save();
        p->setColor(Style::JoinBadgeBlue);
        p->addArc(-cross.distance, 0, cross.radius, 0, 360);
        p->addArc(cross.distance, 0, cross.radius, 0, 360);
        p->fill();
        // Every corner on the left joined to every corner on the right.
        const double qx = std::trunc(LinkBadge::Width * Style::JoinBadgeProportions.x);
        const double qy = std::trunc(LinkBadge::Width * Style::JoinBadgeProportions.y);
        p->setLineWidth(1.0);
        p->setColor(Style::JoinBadgeDeepBlue);
        p->setLineJoin(DGLineJoinRound);
        for (double ly : {-qy, qy})
            for (double ry : {-qy, qy}) p->addLine(-qx + 0.5, ly + 0.5, qx + 0.5, ry + 0.5);
        p->stroke();
        p->restore();
        break;
    }
    case JoinTypeFullOuter: {
        const CircleFill both{0, true, Style::JoinBadgeBlue};
        const DGPaintAction fill = circleFillAction(&both);
        p->drawComposedActions(
            fill,
            [](DGPaintConfig* config) {
                DGPainter* rp = dgCreatePainter(config);
                rp->translate(LinkBadge::HalfWidth, LinkBadge::Height / 2);
                rp->setLineWidth(2.0);
                rp->setColor({0, 0, 0, 1.0});
                rp->addArc(-BadgeCircles.distance, 0, 13.5, 0, 360);
                rp->stroke();
                rp->addArc(BadgeCircles.distance, 0, 13.5, 0, 360);
                rp->stroke();
                dgDestroyPainter(rp);
            },
            BadgeRect, DGComposeDestinationOut);
        break;
    }
    case JoinTypeLeft:
    case JoinTypeRight:
        fillBothCircles(p, bg);
        fillCircle(p, joinType == JoinTypeLeft ? -BadgeCircles.distance : BadgeCircles.distance, BadgeCircles.radius,
                   Style::JoinBadgeBlue);
        strokeOutline(p);
        break;
    default: {
        // Inner joins and every other kind: the lens where the circles meet.
        fillBothCircles(p, bg);
        const CircleFill left{-BadgeCircles.distance, false, Style::JoinBadgeBlue},
            right{BadgeCircles.distance, false, Style::JoinBadgeBlue};
        p->drawComposedActions(circleFillAction(&left), circleFillAction(&right), BadgeRect, DGComposeSourceIn);
        strokeOutline(p);
        break;
    }
    }
    p->restore();
}

// The custom join text centred under the circles, and a pencil across them.
void YXDGJoinLink::paint_drawCustomJoinText(DGPainter* p) const {
    const DGFont font = DiagramFont;
    const DGDoubleSize size = DGLayoutHelper().measureTextWithFont(joinText, font, 0, 0);
    p->setColor(YXDGStyleConstants::isDarkAppearance() ? DGColor{255, 255, 255, 1.0} : Style::JoinBadgeDeepBlue);
    p->drawText(joinText, {-size.width * 0.5, 12.5 + size.height * 0.5, size.width, size.height}, font,
                DGTextAlignCenter, DGTextLineClip, DGTextAlignTop);
    p->save();
    p->rotate(45);
    p->setColor({255, 255, 255, 1.0});
    p->addRectangle(-3, -12.5, 6, 20);
    p->fill();
    p->moveTo(-3, 7.5);
    p->lineTo(3, 7.5);
    p->lineTo(0, 12.5);
    p->closePath();
    p->fill();
    p->setLineWidth(1.5);
    p->setColor(Style::JoinBadgeDeepBlue);
    p->moveTo(-3, -12.5);
    p->lineTo(3, -12.5);
    p->lineTo(3, 7.5);
    p->lineTo(0, 12.5);
    p->lineTo(-3, 7.5);
    p->closePath();
    p->stroke();
    p->addLine(-3, 6.5, 3, 6.5);
    p->addLine(-3, -8.5, 3, -8.5);
    p->stroke();
    p->restore();
}

} // namespace YX::DiagramDG
