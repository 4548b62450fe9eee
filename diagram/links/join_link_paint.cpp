// How a join link is drawn: under the line and badge the highlight of a new
// link and the selection, over them the fading front of the highlight.
#include <cmath>

#include "diagram/links/join_link.h"
#include "diagram/links/link_badge.h"
#include "diagram/style_constants.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {

int32_t truncToInt(double v) { return int32_t(std::trunc(v)); }

// The two badge circles, in badge coordinates, added to the path.
void addBadgeCircles(DGPainter* p, const LinkBadge::Circles& circles) {
    p->addArc(-circles.distance, 0, circles.radius, 0, 360);
    p->addArc(circles.distance, 0, circles.radius, 0, 360);
}

// What the paint actions of the link picture draw with.
struct LinkPictureContext {
    const YXDGJoinLink* link;
    const YXDGJoinLink::Geometry* geometry;
    bool boxLink;
};

} // namespace

void YXDGJoinLink::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    if (!getVisible()) return;
    layoutRoute();
    if (!routeSegments_.empty()) {
        const Geometry g = getGeometry();
        const DGRect bounds = getBoundingRect();
        const LinkPictureContext context{this, &g, isShownInJoinLinkMode(1)};
        DGPicture linkPicture(bounds.width, bounds.height);
        linkPicture.registerPaintAction([pc = &context](DGPaintConfig* pictureConfig) {
            DGPainter* p = dgCreatePainter(pictureConfig);
            p->save();
            pc->link->paint_drawLinkLine(p, pc->geometry->angleDegrees);
            p->restore();
            if (pc->boxLink) {
                p->save();
                pc->link->paint_drawJoinImageEraseBg(p, pc->geometry->badgeCenter, pc->geometry->angleDegrees);
                p->restore();
                p->save();
                pc->link->paint_drawJoinImage(p, pc->geometry->badgeCenter, pc->geometry->angleDegrees);
                p->restore();
            }
            dgDestroyPainter(p);
        });
        DGPainter* p = dgCreatePainterWithObject(config, this);
        if (creationAnimation.running) {
            p->save();
            paint_drawPromptAnimation_Back(p, g.badgeCenter, g.angleDegrees);
            p->restore();
        }
        if (getSelected()) {
            p->save();
            paint_drawSelectionSegment(p, YXDGStyleConstants::SelectionColor, 2.0);
            p->restore();
            p->save();
            paint_drawSelectionBadge(p, g.badgeCenter, g.angleDegrees, YXDGStyleConstants::SelectionColor, 2.0);
            p->restore();
        }
        p->drawPicture(&linkPicture, {0, 0}, 1.0);
        if (creationAnimation.running && creationAnimation.elapsed / creationAnimation.duration <= 0.6)
            paint_drawPromptAnimation_Front(p, &linkPicture);
        dgDestroyPainter(p);
    }
    DGObject::paint(config, dirtyRect);
}

void YXDGJoinLink::paint_drawLinkLine(DGPainter* p, double angleDegrees) const {
    const Geometry g = getGeometry();
    const bool boxLink = isShownInJoinLinkMode(1);
    const double theta = LinkBadge::radians(angleDegrees);
    // A link between boxes leaves a gap along the line for its badge.
    const DGDoublePoint o = boxLink ? DGDoublePoint{std::cos(theta) * LinkBadge::HalfWidth,
                                                    std::sin(theta) * LinkBadge::HalfWidth}
                                    : DGDoublePoint{0, 0};
    const DGPoint c = g.badgeCenter;
    p->setColor(YXDGStyleConstants::JoinLinkColor);
    p->setLineJoin(DGLineJoinBevel);
    p->setLineStyle(DGLineStyleRound);
    p->setLineWidth(boxLink ? 2.0 : 1.0);
    p->addLine(g.p0.x, g.p0.y, g.a.x, g.a.y);
    p->lineTo(c.x - o.x, c.y - o.y);
    p->addLine(c.x + o.x, c.y + o.y, g.b.x, g.b.y);
    p->lineTo(g.p1.x, g.p1.y);
    p->stroke();
}

void YXDGJoinLink::paint_drawSelectionSegment(DGPainter* p, const DGColor& color, double baseWidth) const {
    const Geometry g = getGeometry();
    p->save();
    p->setLineJoin(DGLineJoinRound);
    p->setLineStyle(DGLineStyleRound);
    p->setColor(color);
    p->setLineWidth(2 * baseWidth + 2);
    p->addLine(g.p0.x, g.p0.y, g.a.x, g.a.y);
    p->lineTo(g.b.x, g.b.y);
    p->lineTo(g.p1.x, g.p1.y);
    p->stroke();
    p->restore();
}

void YXDGJoinLink::paint_drawSelectionBadge(DGPainter* p, const DGPoint& center, double angleDegrees,
                                            const DGColor& color, double baseWidth) const {
    if (!isShownInJoinLinkMode(1)) return;
    p->save();
    p->setLineJoin(DGLineJoinMiter);
    p->setLineWidth(2 * baseWidth + 2);
    p->setColor(color);
    p->save();
    p->translate(center.x, center.y);
    p->rotate(angleDegrees);
    addBadgeCircles(p, LinkBadge::circlesFor(joinType));
    p->stroke();
    p->restore();
    p->restore();
}

namespace {

// The three rings of the back layer: where each stands at t, in (0, 1].
struct PromptRings {
    const YXDGJoinLink* link;
    DGPoint center;
    double angleDegrees;
    double t;
    DGPoint offset; // the layer's top-left corner in link coordinates
};

// The rings spread over 1 - 3 x 0.2 of the animation, each 0.2 behind the
// one before it.
constexpr double RingSpread = 1.0 - 3 * 0.2;

} // namespace

void YXDGJoinLink::paint_drawPromptAnimation_Back(DGPainter* p, const DGPoint& center, double angleDegrees) const {
    const double t = creationAnimation.elapsed / creationAnimation.duration;
    if (t > 1) return;
    const DGRect b = getBoundingRect();
    const DGRect layer{truncToInt(b.x - 10.0), truncToInt(b.y - 10.0), truncToInt(b.width + 20.0),
                       truncToInt(b.height + 20.0)};
    const PromptRings rings{this, center, angleDegrees, t, {layer.x, layer.y}};
    DGPicture ringPicture(layer.width, layer.height);
    ringPicture.registerPaintAction([r = &rings](DGPaintConfig* config) {
        DGPainter* rp = dgCreatePainter(config);
        rp->translate(-r->offset.x, -r->offset.y);
        double u = r->t / RingSpread;
        for (int i = 0; i < 3; ++i) {
            u -= 0.2 * i;
            if (u < 0 || u > 1) continue;
            const double fade = u < 0.6 ? 1 : 1 - (u - 0.6) / 0.4;
            const DGColor color{255, 255, 255, ((1 - r->t) * 0.7 + 0.3) * fade * 0.3};
            r->link->paint_drawSelectionSegment(rp, color, u * 10);
            r->link->paint_drawSelectionBadge(rp, r->center, r->angleDegrees, color, u * 10);
        }
        dgDestroyPainter(rp);
    });
    DGPicture colorPicture(layer.width, layer.height);
    colorPicture.registerPaintAction([size = DGSize{layer.width, layer.height}](DGPaintConfig* config) {
        DGPainter* cp = dgCreatePainter(config);
        cp->setColor(YXDGStyleConstants::JoinLinkPromptBackColor);
        cp->addRect(DGRect{0, 0, size.width, size.height});
        cp->fill();
        dgDestroyPainter(cp);
    });
    p->drawComposedPictures(&ringPicture, &colorPicture, dgMakeDoubleRect(layer), DGComposeSourceIn);
}

void YXDGJoinLink::paint_drawPromptAnimation_Front(DGPainter* p, const DGPicture* linkPicture) const {
    const double progress = creationAnimation.elapsed / creationAnimation.duration / 0.6;
    const DGRect b = getBoundingRect();
    DGColor color = YXDGStyleConstants::JoinLinkPromptFrontColor;
    color.alpha = (std::cos(progress * LinkBadge::Pi) * 0.5 + 0.5) * 0.8;
    struct Fill {
        DGRect rect;
        DGColor color;
    } const fill{b, color};
    DGPicture frontPicture(b.width, b.height);
    frontPicture.registerPaintAction([f = &fill](DGPaintConfig* config) {
        DGPainter* fp = dgCreatePainter(config);
        fp->setColor(f->color);
        fp->addRect(f->rect);
        fp->fill();
        dgDestroyPainter(fp);
    });
    p->drawComposedPictures(linkPicture, &frontPicture, dgMakeDoubleRect(b), DGComposeSourceIn);
}

} // namespace YX::DiagramDG
