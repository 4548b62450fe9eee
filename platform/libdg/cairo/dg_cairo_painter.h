#pragma once
// The cairo painter behind DGPaintSurface. Only this folder sees cairo.

#include <cairo.h>

#include "platform/libdg/dg_painter.h"

// Painting onto a cairo context whose device space is width x height.
// Pictures and compositions are drawn in layers: cairo groups on raster
// targets; offscreen images on vector targets (vector), where cairo 1.16's
// groups leak.
class DGCairoSurface : public DGPaintSurface {
public:
    DGCairoSurface(cairo_t* cr, int width, int height, bool vector)
        : cr_(cr), width_(width), height_(height), vector_(vector) {}
    DGPainter* createPainter(const DGMatrix& transform) override;
    void pushClip(const DGMatrix& transform, const DGDoubleRect& rect) override;
    void popClip() override;
    cairo_t* context() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isVector() const { return vector_; }

private:
    cairo_t* cr_;
    int width_, height_;
    bool vector_;
};

// The height of a line of text in whole pixels: from the top of the ascent
// to the bottom of the descent (which hinted fonts may put below their
// "height"), rounded up, so that a frame of that height keeps the lowest ink
// of the line: an underscore sits on the descent.
double dgCairoLineHeight(const cairo_font_extents_t& extents);
// The face that a font family stands for.
const char* dgCairoFamily(const std::string& family);
// The text with every byte that is not part of valid UTF-8 replaced by "?"
// (cairo refuses such text and stops drawing).
std::string dgValidUtf8(const std::string& text);
