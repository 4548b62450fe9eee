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
struct _cairo_surface;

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

// The whole view of the control painted into a surface of the host's, whose
// origin is the view's top-left corner, over what the surface holds, laid
// out first. False for a null control or a surface in error.
bool dgPaintControlToCairoSurface(DGControl* control, _cairo_surface* surface);

// The pixels of a control's view that the control paints again and again,
// as a host's window is painted frame after frame: made once at the view's
// size (when the frame is made), painted whole at each paint().
class DGCairoFrame {
public:
    explicit DGCairoFrame(DGControl* control);
    ~DGCairoFrame();
    DGCairoFrame(const DGCairoFrame&) = delete;
    DGCairoFrame& operator=(const DGCairoFrame&) = delete;

    // The whole view over an opaque white ground, laid out first.
    void paint();
    DGRenderedImage image() const;

private:
    DGControl* control_;
    _cairo_surface* surface_;
};

// Measures text with cairo's font metrics, lines in whole pixels as the
// cairo painter draws them (process-wide instance).
DGTextMeasurer* dgCairoTextMeasurer();

// Releases the process-wide caches of cairo and fontconfig (and the
// measurer), for leak checkers at the end of a program. The measurer must
// not be installed then; rendering afterwards sets everything up again.
void dgCairoReleaseStaticData();
