/*
 * A label draws its text first and then hands over to DGObject::paint, so children lie on top of
 * it. Changing the text or style only invalidates; the frame follows when autoResize is called.
 */
#include "platform/libdg/dg_label.h"

#include <cmath>

#include "platform/libdg/dg_layout_helper.h"
#include "platform/libdg/dg_painter.h"

DGLabel::DGLabel() = default;

void DGLabel::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    invalidate();
}

void DGLabel::setTextStyle(const DGTextStyle& style, bool invalidateLabel) {
    if (style == style_) return;
    style_ = style;
    if (invalidateLabel) invalidate();
}

void DGLabel::autoResize() {
    DGLayoutHelper helper;
    DGRect r = getRect();
    DGDoubleSize s = style_.layoutModes[2] == DGTextLineWordWrap ? helper.measureTextInWidth(text_, style_, r.width)
                                                                 : helper.measureText(text_, style_);
    // Rounds up, because a cut fraction would leave the frame smaller than the text: a measured
    // height of 13.2 gives 14, not 13. The top-left corner stays.
    setRect({r.x, r.y, int32_t(std::ceil(s.width)), int32_t(std::ceil(s.height))});
}

void DGLabel::paint(DGPaintConfig* config, const DGRect& dirtyRect) {
    DGRect b = getBoundingRect();
    if (!text_.empty() && style_.color.alpha > 0) {
        DGPainter* p = dgCreatePainterWithObject(config, this);
        p->setColor(style_.color);
        // drawText takes the line mode before the vertical alignment, hence the index order 0, 2,
        // 1.
        p->drawText(text_, dgMakeDoubleRect(b), style_.font, style_.layoutModes[0], style_.layoutModes[2],
                    style_.layoutModes[1]);
        dgDestroyPainter(p);
    }
    DGObject::paint(config, dirtyRect);
}
