/*
 * Lays out and paints a control's whole view through a DGCairoSurface, onto an image, an SVG file
 * or a surface given by the caller. The entry points share paintInto and differ in the surface
 * they make, the ground they paint and whether layers go through offscreen images. Pixels leave as
 * a copied DGRenderedImage. A text measurer with the painter's font rules is kept for the whole
 * process until dgCairoReleaseStaticData drops it.
 */
#include "platform/libdg/cairo/dg_cairo_render.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/libdg/cairo/dg_cairo_painter.h"
#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_layout_helper.h"

namespace {

void paintInto(DGControl* control, cairo_surface_t* surface, bool vector, bool whiteGround) {
    cairo_t* cr = cairo_create(surface);
    // Without the white ground the surface keeps what it holds, and the diagram is painted over
    // it.
    if (whiteGround) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    DGSize s = control->getViewSize();
    DGCairoSurface target(cr, s.width, s.height, vector);
    control->paint(target, {0, 0, s.width, s.height});
    cairo_destroy(cr);
    // The caller may read the pixels or hand the surface on directly, so drawing that cairo still
    // holds back must be carried out first.
    cairo_surface_flush(surface);
}

void renderInto(DGControl* control, cairo_surface_t* surface, bool vector) {
    paintInto(control, surface, vector, true);
}

class CairoTextMeasurer : public DGTextMeasurer {
public:
    // Measuring draws nothing, so one pixel is enough. The context is made from surface_, which is
    // why surface_ must stay declared before cr_.
    CairoTextMeasurer() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)) {}
    ~CairoTextMeasurer() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    double lineWidth(const std::string& line, const DGFont& font) override {
        select(font);
        cairo_text_extents_t te;
        // Cleans the text as drawText does, so that the measured string is the drawn one and bad
        // bytes cannot put this long-lived context into an error state.
        cairo_text_extents(cr_, dgValidUtf8(line).c_str(), &te);
        return te.x_advance;
    }
    double lineHeight(const DGFont& font) override {
        select(font);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        return dgCairoLineHeight(fe);
    }

private:
    // Must choose the same face, slant, weight and size as selectFont in the painter.
    void select(const DGFont& font) {
        cairo_select_font_face(cr_, dgCairoFamily(font.family),
                               (font.flags & DGFontFlagItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                               (font.flags & DGFontFlagBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, font.size > 0 ? font.size : 1);
    }
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace

DGRenderedImage::Rgba DGRenderedImage::at(int32_t x, int32_t y) const {
    // A position outside the image reads as fully transparent instead of failing.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
    int a = int(p >> 24), r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
    // Also protects the division below from a zero alpha.
    if (a == 0) return {0, 0, 0, 0};
    // Adding a / 2 rounds to the nearest value: a stored 64 at alpha 128 gives (16320 + 64) / 128
    // = 128.
    auto un = [a](int c) { return (c * 255 + a / 2) / a; };
    return {un(r), un(g), un(b), a};
}

bool dgRenderControlToPng(DGControl* control, const std::string& path) {
    if (!control) return false;
    DGSize s = control->getViewSize();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    renderInto(control, surface, false);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool dgRenderControlToSvg(DGControl* control, const std::string& path) {
    if (!control) return false;
    DGSize s = control->getViewSize();
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), s.width, s.height);
    renderInto(control, surface, true);
    // The end of the SVG is written when the surface is finished, so write errors can show up as
    // late as this. The status must be read after it and before the surface is destroyed.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool dgPaintControlToCairoSurface(DGControl* control, cairo_surface_t* surface) {
    if (!control || !surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    // Only image surfaces use cairo groups for layers; other kinds of surface take the offscreen
    // path.
    const bool raster = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
    paintInto(control, surface, !raster, false);
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

static DGRenderedImage imageOf(cairo_surface_t* surface) {
    DGRenderedImage out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.height; ++y) {
        // Rows are found by cairo's stride, which is counted in bytes, while the copy is packed
        // with width pixels per row. Pixels are copied as whole 32-bit values, so the shifts in
        // at() work in either byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < out.width; ++x) out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = row[x];
    }
    return out;
}

DGRenderedImage dgRenderControlToImage(DGControl* control, bool offscreenLayers) {
    if (!control) return {};
    DGSize s = control->getViewSize();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    // The flag is passed as the vector argument, which makes Layer take its offscreen path
    // although the surface is an image.
    renderInto(control, surface, offscreenLayers);
    DGRenderedImage out = imageOf(surface);
    cairo_surface_destroy(surface);
    return out;
}

// The control is borrowed and must outlive the frame's paint() calls. A null control gives a
// surface of size 0 x 0, and paint() then does nothing.
DGCairoFrame::DGCairoFrame(DGControl* control)
    : control_(control),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, control ? control->getViewSize().width : 0,
                                          control ? control->getViewSize().height : 0)) {}

DGCairoFrame::~DGCairoFrame() { cairo_surface_destroy(surface_); }

void DGCairoFrame::paint() {
    if (control_) renderInto(control_, surface_, false);
}

DGRenderedImage DGCairoFrame::image() const { return imageOf(surface_); }

namespace {
std::unique_ptr<CairoTextMeasurer> gMeasurer;
}

DGTextMeasurer* dgCairoTextMeasurer() {
    // Made at the first call and then reused; the pointer is good until dgCairoReleaseStaticData
    // runs.
    if (!gMeasurer) gMeasurer = std::make_unique<CairoTextMeasurer>();
    return gMeasurer.get();
}

void dgCairoReleaseStaticData() {
    // Uninstalls the measurer first if it is the current one, so that no pointer to it is left
    // behind. The order matters further on too: its cairo objects must be gone before cairo's
    // caches are reset, and cairo must let go of its fonts before fontconfig shuts down.
    if (gMeasurer && dgGetTextMeasurer() == gMeasurer.get()) dgSetTextMeasurer(nullptr);
    gMeasurer.reset();
    cairo_debug_reset_static_data();
    FcFini();
}
