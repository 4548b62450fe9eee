#pragma once
// The cairo painter behind DGPaintSurface. Only this folder sees cairo.

#include <cairo.h>

#include "platform/libdg/dg_painter.h"

class DGCairoSurface : public DGPaintSurface {
public:
    explicit DGCairoSurface(cairo_t* cr) : cr_(cr) {}
    DGPainter* createPainter(const DGMatrix& transform) override;
    void pushClip(const DGMatrix& transform, const DGDoubleRect& rect) override;
    void popClip() override;
    cairo_t* context() const { return cr_; }

private:
    cairo_t* cr_;
};

// The face that a font family stands for.
const char* dgCairoFamily(const std::string& family);
// The text with every byte that is not part of valid UTF-8 replaced by "?"
// (cairo refuses such text and stops drawing).
std::string dgValidUtf8(const std::string& text);
