#pragma once
// Rendering with cairo: a control's diagram to PNG, SVG or pixels, and the
// text measurer that matches what cairo draws. Fonts come from fontconfig;
// the family "Sans Serif" is drawn in DejaVu Sans. Built where cairo is
// (YX_DG_HAS_CAIRO).

#include <cstdint>
#include <string>
#include <vector>

class DGControl;
class DGTextMeasurer;

// Premultiplied ARGB pixels, row by row.
struct DGRenderedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    // Channels of a pixel, un-premultiplied.
    struct Rgba {
        int red, green, blue, alpha;
    };
    Rgba at(int32_t x, int32_t y) const;
};

// The whole view of the control over an opaque white ground, laid out
// first. False when the file cannot be written.
bool dgRenderControlToPng(DGControl* control, const std::string& path);
bool dgRenderControlToSvg(DGControl* control, const std::string& path);
// offscreenLayers draws pictures and compositions through offscreen images,
// as the SVG output does.
DGRenderedImage dgRenderControlToImage(DGControl* control, bool offscreenLayers = false);

// Measures text with cairo's font metrics, lines in whole pixels as the
// cairo painter draws them (process-wide instance).
DGTextMeasurer* dgCairoTextMeasurer();

// Releases the process-wide caches of cairo and fontconfig (and the
// measurer), for leak checkers at the end of a program. The measurer must
// not be installed then; rendering afterwards sets everything up again.
void dgCairoReleaseStaticData();
