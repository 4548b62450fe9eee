/*
 * Paints a box body in three passes: the header band and background, the border, then the title
 * and alias clipped to the band. All text widths are settled before any text is drawn. When the
 * texts do not fit together, the title is shortened first, down to a floor, and only then the
 * alias.
 */
#include "diagram/boxes/item_header.h"

#include <algorithm>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/item_body_style.h"
#include "diagram/style_constants.h"
#include "diagram/widgets/drawing.h"
#include "platform/libdg/dg_layout_helper.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG {

namespace {

constexpr double HeaderHeight = YXDGBaseItemBody::HeaderHeight;
constexpr double Radius = 6;
// Room left and right of the texts, together.
constexpr double TextMargin = 10;
// Narrower than this, a title that does not fit is cut to this width (or
// its own, when smaller) rather than to the room left.
constexpr double TitleFloor = 30;

} // namespace

void paintItemHeader(DGPainter* p, const DGRect& r, const YXDGItemHeader& header) {
    const YXDGItemBodyStyle& style = header.style;
    p->save();
    // This clip rounds the corners of the two square-cornered fills below.
    addRoundedRectPath(p, r, Radius, false);
    p->clip();

    const DGColor& border = header.highlighted ? style.highlightedBorderColor : style.borderColor;
    const DGColor& band = header.highlighted ? style.highlightedHeaderColor : style.headerColor;
    p->addRect(DGDoubleRect{double(r.x), double(r.y), double(r.width), HeaderHeight});
    p->setColor(band);
    p->fill();
    p->addRect(DGDoubleRect{double(r.x), r.y + HeaderHeight, double(r.width), r.height - HeaderHeight});
    p->setColor(YXDGStyleConstants::currentAppearancePalette()[2]);
    p->fill();

    // One pixel less each way keeps the border line inside the rect at the right and bottom. The
    // line under the header joins the same path, so one stroke gives both the same colour and
    // dash.
    addRoundedRectPath(p, {r.x, r.y, r.width - 1, r.height - 1}, Radius, true);
    // A header of the border's own colour needs no line under it.
    if (!(style.borderColor == style.headerColor))
        p->addLine(r.x, r.y + HeaderHeight + 0.5, r.x + r.width - 1, r.y + HeaderHeight + 0.5);
    p->setColor(border);
    p->setLineWidth(1.0);
    if (!style.borderDash.empty()) p->setLineDash(style.borderDash);
    p->stroke();

    p->save();
    p->addRect(DGDoubleRect{double(r.x), double(r.y), double(r.width), HeaderHeight});
    p->clip();

    const bool unnamed = header.title.empty() && header.alias.empty();
    static const std::string placeholder = "<?>";
    const std::string& title = unnamed ? placeholder : header.title;
    const std::string& alias = header.alias;
    DGColor text = style.textColor;
    // Changes a local copy; the style keeps its own alpha.
    if (unnamed) text.alpha /= 2;

    DGFont font;
    assignDiagramFont(font);
    DGLayoutHelper helper;
    DGDoubleSize t = helper.measureTextWithFont(title, font, DGTextLineTruncateTail, 0);
    DGDoubleSize a = helper.measureTextWithFont(alias, font, DGTextLineTruncateTail, 0);
    DGDoubleSize open{}, close{};
    // Without an alias the parentheses keep zero size and drop out of the sums below.
    if (!alias.empty()) {
        open = helper.measureTextWithFont("(", font, DGTextLineClip, 0);
        close = helper.measureTextWithFont(")", font, DGTextLineClip, 0);
    }

    const double room = r.width - TextMargin;
    const double button = header.buttonRoom;
    const double avail = room - a.width - open.width - close.width - button;
    // With room 190, no button, parentheses 5 each, a title of 150 and an alias of 60, avail is
    // 120: the title is cut to 120 and the alias stays whole. An alias of 170 leaves 10, so the
    // title gets 30 and the alias 150.
    if (t.width > avail) t.width = avail < TitleFloor ? std::min(t.width, TitleFloor) : avail;
    a.width = std::max(std::min(a.width, room - t.width - open.width - close.width - button), 0.0);

    // Centres the texts in the part left of the button: 200 wide with 100 of text and 20 for the
    // button gives x 40, with 40 free on both sides.
    double x = (r.width - t.width - a.width - open.width - close.width) / 2 - button / 2;
    // The taller text sets one y for all the pieces, so their tops line up.
    const double y = (HeaderHeight - std::max(t.height, a.height)) / 2;
    p->setColor(text);
    p->drawText(title, {r.x + x, r.y + y, t.width, t.height}, font, DGTextAlignLeft, DGTextLineTruncateTail,
                DGTextAlignTop);
    x += t.width;
    if (!alias.empty()) {
        p->drawText("(", {r.x + x, r.y + y, open.width, open.height}, font, DGTextAlignLeft, DGTextLineClip,
                    DGTextAlignTop);
        x += open.width;
        p->drawText(alias, {r.x + x, r.y + y, a.width, a.height}, font, DGTextAlignLeft, DGTextLineTruncateTail,
                    DGTextAlignTop);
        x += a.width;
        p->drawText(")", {r.x + x, r.y + y, close.width, close.height}, font, DGTextAlignLeft, DGTextLineClip,
                    DGTextAlignTop);
    }
    p->restore();
    p->restore();
}

} // namespace YX::DiagramDG
