#pragma once
// Text measuring. The measurer behind DGLayoutHelper is process-wide and
// replaceable: a deterministic one by default (every character advances
// 0.6 x font size, a line is 1.2 x font size high), the cairo one where
// text is really rendered.

#include <functional>
#include <string>
#include <vector>

#include "platform/libdg/dg_font.h"
#include "platform/libdg/dg_geometry.h"

class DGTextMeasurer {
public:
    virtual ~DGTextMeasurer();
    // The advance of one line of text (no breaks inside).
    virtual double lineWidth(const std::string& line, const DGFont& font) = 0;
    virtual double lineHeight(const DGFont& font) = 0;
};

class DGDeterministicTextMeasurer : public DGTextMeasurer {
public:
    double lineWidth(const std::string& line, const DGFont& font) override;
    double lineHeight(const DGFont& font) override;
};

// The measurer in use; never null.
DGTextMeasurer* dgGetTextMeasurer();
// Installs a measurer (not owned); null brings back the deterministic one.
void dgSetTextMeasurer(DGTextMeasurer* measurer);

// The lines that a text occupies with a line mode (dg_font.h) in maxWidth
// (0 or less: unlimited). Word wrap breaks at spaces and at "\n", and
// inside words longer than the width; truncate-tail cuts the text and ends
// it with "..." when it is wider than maxWidth; clip keeps one line.
std::vector<std::string> dgLayoutTextLines(const std::string& text, int32_t lineMode, double maxWidth,
                                           const std::function<double(const std::string&)>& width);

class DGLayoutHelper {
public:
    // The text in the style's font and line mode, with no width limit.
    DGDoubleSize measureText(const std::string& text, const DGTextStyle& style);
    // The same within width (word wrap, or truncation, per the line mode).
    DGDoubleSize measureTextInWidth(const std::string& text, const DGTextStyle& style, double width);
    // The text in a font with a line mode and a width limit (0: none).
    DGDoubleSize measureTextWithFont(const std::string& text, const DGFont& font, int32_t lineMode,
                                     int32_t maxWidth);
};
