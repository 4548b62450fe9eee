#pragma once
// A label: a text drawn in its bounding rect in a text style.

#include <string>

#include "platform/libdg/dg_font.h"
#include "platform/libdg/dg_object.h"

class DGLabel : public DGObject {
public:
    DGLabel();
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    DGTextStyle getTextStyle() const { return style_; }
    // A changed style invalidates the label, unless invalidate is false: a
    // paint that sets the style of a label it is about to paint needs no
    // further paint for it.
    void setTextStyle(const DGTextStyle& style, bool invalidate = true);
    // The size of the text in the style, within the current width for word
    // wrap.
    void autoResize() override;
    void paint(DGPaintConfig* config, const DGRect& dirtyRect) override;

private:
    std::string text_;
    DGTextStyle style_;
};
