/*
 * Turns the DGPainter calls of the diagram code into cairo calls on one cairo context, borrowed
 * from a DGCairoSurface. A painter brackets its life with a cairo save and restore, so painters
 * and pushed clips nest as a stack and must end in the reverse order of their start. Pictures and
 * two-part compositions are first drawn into a Layer, then painted back as a pattern, which lets
 * alpha or a compositing operator act on the finished result. The free functions at the end hold
 * the text rules (line height, face, valid bytes) that drawing and measuring must share.
 */
#include "platform/libdg/cairo/dg_cairo_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "platform/libdg/dg_image.h"
#include "platform/libdg/dg_layout_helper.h"

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Passes the six values column by column, in the order cairo_matrix_init takes them. fromCairo
// lists them in the same order, so a matrix survives the round trip.
cairo_matrix_t toCairo(const DGMatrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
    return c;
}

DGMatrix fromCairo(cairo_t* cr) {
    cairo_matrix_t c;
    cairo_get_matrix(cr, &c);
    return {c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};
}

// The face and size rules here are repeated in CairoTextMeasurer::select. Change both together, or
// text will be laid out with other widths than it is drawn with. A size of zero or less becomes 1.
void selectFont(cairo_t* cr, const DGFont& font) {
    cairo_select_font_face(cr, dgCairoFamily(font.family),
                           (font.flags & DGFontFlagItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (font.flags & DGFontFlagBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size > 0 ? font.size : 1);
}

// A read position over bytes that it borrows, so the vector must outlive the decoding. Cairo calls
// read() again and again for the next piece of the stream.
struct PngReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<PngReader*>(closure);
        // A request past the end fails as a whole and copies nothing: with 10 bytes and at == 8, a
        // request for 4 gives 12 > 10.
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

class CairoPainter : public DGPainter {
public:
    // The base matrix replaces the current one instead of multiplying it, so a caller that wants
    // the current space must pass it in, as runPicture does through the config. The clip is left
    // alone and stays in force. The path needs its own reset because cairo_save does not cover it.
    CairoPainter(DGCairoSurface* surface, const DGMatrix& base) : surface_(surface), cr_(surface->context()) {
        cairo_save(cr_);
        cairo_matrix_t m = toCairo(base);
        cairo_set_matrix(cr_, &m);
        cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        cairo_set_line_width(cr_, 1);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
        cairo_new_path(cr_);
    }
    // Undoes the saves that the caller left open, then the constructor's own. With two open saves
    // that makes three restores, and the context is back where this painter found it.
    ~CairoPainter() override {
        while (depth_-- > 0) cairo_restore(cr_);
        cairo_restore(cr_);
    }

    void setColor(const DGColor& c) override {
        // The colour channels run from 0 to 255 and are scaled to 0 to 1; alpha is passed on as it
        // is, so it is already a fraction.
        cairo_set_source_rgba(cr_, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha);
    }
    void setLineWidth(double w) override { cairo_set_line_width(cr_, w); }
    void setLineStyle(int32_t s) override {
        cairo_set_line_cap(cr_, s == DGLineStyleRound    ? CAIRO_LINE_CAP_ROUND
                                : s == DGLineStyleSquare ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_BUTT);
    }
    void setLineJoin(int32_t j) override {
        cairo_set_line_join(cr_, j == DGLineJoinRound    ? CAIRO_LINE_JOIN_ROUND
                                 : j == DGLineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                        : CAIRO_LINE_JOIN_MITER);
    }
    void setLineDash(const std::vector<double>& d) override {
        // Cairo puts the context into a lasting error state for a negative dash or a pattern of
        // zeros, and nothing is drawn after that. So {4, 0} is accepted, while {0, 0}, {4, -1} and
        // an empty list give a solid line.
        bool usable = !d.empty();
        bool anyPositive = false;
        for (double v : d) {
            if (v < 0 || !std::isfinite(v)) usable = false;
            if (v > 0) anyPositive = true;
        }
        if (usable && anyPositive)
            cairo_set_dash(cr_, d.data(), int(d.size()), 0);
        else
            cairo_set_dash(cr_, nullptr, 0, 0);
    }
    void moveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
    void addLine(double x1, double y1, double x2, double y2) override {
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
    }
    void addRect(const DGDoubleRect& r) override { cairo_rectangle(cr_, r.x, r.y, r.width, r.height); }
    void addRectangle(double x, double y, double w, double h) override { cairo_rectangle(cr_, x, y, w, h); }
    void addArc(double cx, double cy, double r, double a0, double a1) override {
        // Starts a separate subpath, so that no line is drawn from the current point to the start
        // of the arc. A span from 90 to 500 degrees is 410 long and is cut to end at 450.
        cairo_new_sub_path(cr_);
        // A span over a full turn is one circle, not a circle and more.
        cairo_arc(cr_, cx, cy, r, radians(a0), radians(a1 - a0 > 360 ? a0 + 360 : a1));
    }
    // Unlike addArc this starts no new subpath, so cairo joins an existing current point to the
    // arc's start with a line. The sign of sweep picks the direction: a0 = 90 with sweep = -30
    // runs backwards to 60.
    void addArcSweep(double cx, double cy, double r, double a0, double sweep) override {
        if (sweep >= 0)
            cairo_arc(cr_, cx, cy, r, radians(a0), radians(a0 + sweep));
        else
            cairo_arc_negative(cr_, cx, cy, r, radians(a0), radians(a0 + sweep));
    }
    void closePath() override { cairo_close_path(cr_); }
    void fill() override { cairo_fill(cr_); }
    void fillPreserve() override { cairo_fill_preserve(cr_); }
    void stroke() override { cairo_stroke(cr_); }
    // Narrows the clip already in force and uses up the path. A clip can be widened again by
    // restore() alone, so callers put save() before it.
    void clip() override { cairo_clip(cr_); }
    void save() override {
        cairo_save(cr_);
        ++depth_;
    }
    void restore() override {
        // An unmatched restore is ignored. Passing it on would pop the constructor's save and
        // bring back the state from before this painter.
        if (depth_ == 0) return;
        cairo_restore(cr_);
        --depth_;
    }
    void translate(double dx, double dy) override { cairo_translate(cr_, dx, dy); }
    void rotate(double deg) override { cairo_rotate(cr_, radians(deg)); }

    void drawText(const std::string& raw, const DGDoubleRect& r, const DGFont& font, int32_t hAlign, int32_t lineMode,
                  int32_t vAlign) override {
        // Comes before any measuring or drawing, since one malformed string would put the whole
        // context into an error state.
        std::string text = dgValidUtf8(raw);
        cairo_save(cr_);
        // Cairo's path is not part of the saved state. Without this reset a pending path would
        // join the clip rectangle; with it, the caller loses a path that was begun before
        // drawText.
        cairo_new_path(cr_);
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);
        selectFont(cr_, font);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        // Measures the advance, not the ink, as CairoTextMeasurer::lineWidth does. The same
        // function serves line breaking and alignment, so both agree on how wide a line is.
        auto width = [this](const std::string& s) {
            cairo_text_extents_t te;
            cairo_text_extents(cr_, s.c_str(), &te);
            return te.x_advance;
        };
        std::vector<std::string> lines = dgLayoutTextLines(text, lineMode, r.width, width);
        const double lineHeight = dgCairoLineHeight(fe);
        double total = lineHeight * double(lines.size());
        double y = r.y;
        // Two lines of 15 in a height of 40 give total = 30, so the block starts 5 below the top.
        // When the block is taller than the rectangle the start lies above it, and the clip cuts
        // both ends.
        if (vAlign == DGTextAlignMiddle) y = r.y + (r.height - total) / 2;
        else if (vAlign == DGTextAlignBottom) y = r.y + r.height - total;
        for (const auto& line : lines) {
            double w = width(line);
            double x = r.x;
            if (hAlign == DGTextAlignCenter) x = r.x + (r.width - w) / 2;
            else if (hAlign == DGTextAlignRight) x = r.x + r.width - w;
            // Cairo places text by its baseline, while y is the top of the line, hence the added
            // ascent.
            cairo_move_to(cr_, x, y + fe.ascent);
            cairo_show_text(cr_, line.c_str());
            y += lineHeight;
        }
        // cairo_show_text leaves a current point behind the last glyph; a later lineTo would
        // otherwise start from there.
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }

    // The PNG bytes are decoded again at each call. An image that is null, empty or not decodable
    // draws nothing.
    void drawImage(const DGImage* image, const DGDoubleRect& r, double alpha) override {
        if (!image || image->isEmpty()) return;
        PngReader reader{&image->getBytes()};
        cairo_surface_t* img = cairo_image_surface_create_from_png_stream(&PngReader::read, &reader);
        // On failure cairo returns a surface in an error state rather than null, so the status is
        // tested and the surface is destroyed on both paths.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            cairo_save(cr_);
            cairo_new_path(cr_);
            cairo_translate(cr_, r.x, r.y);
            // Stretches each axis on its own: a 100 x 50 image in a 200 x 200 rectangle is scaled
            // by 2 and 4. If a side of the rectangle is not positive, the image keeps one unit per
            // pixel.
            if (w > 0 && h > 0 && r.width > 0 && r.height > 0) cairo_scale(cr_, r.width / w, r.height / h);
            cairo_set_source_surface(cr_, img, 0, 0);
            cairo_rectangle(cr_, 0, 0, w, h);
            cairo_clip(cr_);
            cairo_paint_with_alpha(cr_, alpha);
            cairo_restore(cr_);
        }
        cairo_surface_destroy(img);
    }

    void drawPicture(const DGPicture* p, const DGDoublePoint& at, double alpha) override {
        if (!p) return;
        DGDoubleSize s = p->getSize();
        drawPictureInRect(p, {at.x, at.y, s.width, s.height}, alpha);
    }
    // The picture goes through a layer so that alpha fades it as one piece; with alpha on each
    // shape, overlapping shapes would show through each other.
    void drawPictureInRect(const DGPicture* p, const DGDoubleRect& r, double alpha) override {
        if (!p) return;
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_translate(cr_, r.x, r.y);
        cairo_rectangle(cr_, 0, 0, r.width, r.height);
        cairo_clip(cr_);
        // Must follow the translate and the clip, because the layer takes over the matrix in force
        // at this moment.
        Layer layer(surface_, r.width, r.height);
        runPicture(layer.surface(), p, r.width, r.height);
        cairo_pattern_t* pattern = layer.finish();
        cairo_set_source(cr_, pattern);
        cairo_paint_with_alpha(cr_, alpha);
        cairo_pattern_destroy(pattern);
        cairo_restore(cr_);
    }
    void drawComposedPictures(const DGPicture* a, const DGPicture* b, const DGDoubleRect& r, int32_t mode) override {
        // A null picture leaves its layer transparent. With DGComposeSourceIn a null on either
        // side therefore gives an empty result, while DGComposeDestinationOut with a null b leaves
        // a whole.
        compose(r, mode, [&](DGCairoSurface* s) { runPicture(s, a, r.width, r.height); },
                [&](DGCairoSurface* s) { runPicture(s, b, r.width, r.height); });
    }
    void drawComposedActions(const DGPaintAction& a, const DGPaintAction& b, const DGDoubleRect& r,
                             int32_t mode) override {
        compose(r, mode, [&](DGCairoSurface* s) { runAction(s, a); }, [&](DGCairoSurface* s) { runAction(s, b); });
    }

private:
    // A drawing layer over the current clip rect (w x h at the current
    // origin) of a surface: a group of the same context on raster targets,
    // an offscreen image with the same device space on vector ones.
    class Layer {
    public:
        // On a raster parent the wrapper shares the parent's context, so anything drawn through
        // either one lands in the group until finish() pops it. Groups form a stack, so such
        // layers must be finished once each, innermost first.
        Layer(DGCairoSurface* parent, double w, double h) : parentCr_(parent->context()) {
            if (!parent->isVector()) {
                cairo_push_group(parentCr_);
                surface_ = std::make_unique<DGCairoSurface>(parentCr_, parent->width(), parent->height(), false);
                return;
            }
            // The image has the size and the matrix of the parent, so a device position means the
            // same pixel in both. Its wrapper is marked as not vector, and layers nested inside it
            // use groups.
            image_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, parent->width(), parent->height());
            cr_ = cairo_create(image_);
            cairo_matrix_t m;
            cairo_get_matrix(parentCr_, &m);
            cairo_set_matrix(cr_, &m);
            cairo_rectangle(cr_, 0, 0, w, h);
            cairo_clip(cr_);
            surface_ = std::make_unique<DGCairoSurface>(cr_, parent->width(), parent->height(), false);
        }
        ~Layer() {
            if (cr_) cairo_destroy(cr_);
            if (image_) cairo_surface_destroy(image_);
        }
        DGCairoSurface* surface() const { return surface_.get(); }
        // The layer as a pattern for the parent context's current space.
        cairo_pattern_t* finish() {
            // Popping also restores the drawing state from before the push, and cairo sets the
            // pattern's matrix so that the group lands where it was drawn.
            if (!image_) return cairo_pop_group(parentCr_);
            cairo_destroy(cr_);
            // Keeps the destructor from destroying the context a second time.
            cr_ = nullptr;
            cairo_surface_flush(image_);
            // The pattern holds its own reference to the image, so it stays usable after the Layer
            // is gone.
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image_);
            cairo_matrix_t m;
            cairo_get_matrix(parentCr_, &m); // user space to device space = pattern space
            // A pattern matrix leads from user space to pattern space. With the parent's own
            // matrix the two cancel out, and device pixel (30, 40) reads image pixel (30, 40) at
            // whatever zoom. The parent's matrix must not change before the pattern is set as
            // source.
            cairo_pattern_set_matrix(pattern, &m);
            return pattern;
        }

    private:
        cairo_t* parentCr_;
        cairo_surface_t* image_ = nullptr;
        cairo_t* cr_ = nullptr;
        std::unique_ptr<DGCairoSurface> surface_;
    };

    // Runs a picture's actions scaled into (0, 0, w, h) of the current space.
    static void runPicture(DGCairoSurface* target, const DGPicture* p, double w, double h) {
        if (!p) return;
        cairo_t* cr = target->context();
        DGDoubleSize s = p->getSize();
        cairo_save(cr);
        // A 100 x 50 picture shown in 200 x 200 is scaled by 2 and 4. The clip below is set after
        // the scale, so it is in the picture's own units and cuts what the actions draw outside
        // its size.
        if (s.width > 0 && s.height > 0) cairo_scale(cr, w / s.width, h / s.height);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, s.width, s.height);
        cairo_clip(cr);
        DGPaintConfig config;
        config.surface = target;
        // Read after the scale, because a painter made from this config sets its matrix outright
        // and would otherwise lose the placement.
        config.transform = fromCairo(cr);
        p->run(&config);
        cairo_restore(cr);
    }
    static void runAction(DGCairoSurface* target, const DGPaintAction& action) {
        if (!action) return;
        DGPaintConfig config;
        config.surface = target;
        config.transform = fromCairo(target->context());
        action(&config);
    }
    template <typename First, typename Second>
    void compose(const DGDoubleRect& r, int32_t mode, First first, Second second) {
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_translate(cr_, r.x, r.y);
        cairo_rectangle(cr_, 0, 0, r.width, r.height);
        cairo_clip(cr_);
        // The operators used for the second part act on what lies beneath them. This layer
        // confines them to the first part, so the content already on the target is not erased.
        Layer result(surface_, r.width, r.height);
        cairo_t* rc = result.surface()->context();
        {
            // Each part has its own block because its layer must be finished before the next one
            // begins; on raster targets they are groups of the same context.
            Layer a(result.surface(), r.width, r.height);
            first(a.surface());
            cairo_pattern_t* pa = a.finish();
            cairo_set_source(rc, pa);
            cairo_paint(rc);
            cairo_pattern_destroy(pa);
        }
        {
            Layer b(result.surface(), r.width, r.height);
            second(b.surface());
            cairo_pattern_t* pb = b.finish();
            cairo_set_source(rc, pb);
            // Where the first part is opaque and the second has alpha 0.25,
            // DGComposeDestinationOut leaves 0.75 of the first. DGComposeSourceIn keeps the second
            // part weighted by the first one's alpha and drops the first.
            cairo_set_operator(rc, mode == DGComposeDestinationOut ? CAIRO_OPERATOR_DEST_OUT
                                   : mode == DGComposeSourceIn     ? CAIRO_OPERATOR_IN
                                                                   : CAIRO_OPERATOR_OVER);
            cairo_paint(rc);
            cairo_set_operator(rc, CAIRO_OPERATOR_OVER);
            cairo_pattern_destroy(pb);
        }
        cairo_pattern_t* pr = result.finish();
        cairo_set_source(cr_, pr);
        cairo_paint(cr_);
        cairo_pattern_destroy(pr);
        cairo_restore(cr_);
    }

    DGCairoSurface* surface_;
    cairo_t* cr_;
    // Open saves made through save(); the constructor's own save is not counted.
    int depth_ = 0;
};

} // namespace

// The caller owns the painter and must destroy it before it calls popClip, since both undo the
// newest cairo save.
DGPainter* DGCairoSurface::createPainter(const DGMatrix& transform) { return new CairoPainter(this, transform); }

// The matrix replaces the current one and stays set until popClip, while the rectangle is
// intersected with the clips already pushed.
void DGCairoSurface::pushClip(const DGMatrix& transform, const DGDoubleRect& r) {
    cairo_save(cr_);
    cairo_matrix_t m = toCairo(transform);
    cairo_set_matrix(cr_, &m);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
}

void DGCairoSurface::popClip() { cairo_restore(cr_); }

double dgCairoLineHeight(const cairo_font_extents_t& extents) {
    // With height 14, ascent 11.2 and descent 3.4 the larger value is 14.6, and the line is 15
    // high.
    return std::ceil(std::max(extents.height, extents.ascent + extents.descent));
}

const char* dgCairoFamily(const std::string& family) {
    if (family.empty() || family == "Sans Serif" || family == "sans-serif") return "DejaVu Sans";
    // The pointer belongs to the argument's storage, so it is good only as long as that string
    // lives unchanged.
    return family.c_str();
}

// Each input byte gives exactly one output byte, either itself or a question mark, so the length
// in bytes stays the same.
std::string dgValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xE2 shifted right by 4 is 0xE, so three
        // bytes. A continuation byte in the lead position matches no case and gets 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length test comes first, so the loop below does not read past the end when a
        // sequence is cut off.
        bool ok = n > 0 && i + n <= text.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Lead bytes 0xC0 and 0xC1 could only encode values below 0x80, which have a one-byte
        // form.
        if (ok && n == 2 && c < 0xC2) ok = false; // overlong
        // Lead bytes above 0xF4 would encode values beyond U+10FFFF.
        if (ok && n == 4 && c > 0xF4) ok = false;
        if (ok && c == 0) ok = false; // cairo stops at NUL
        if (ok) {
            out.append(text, i, n);
            i += n;
        } else {
            out += '?';
            // Steps one byte, not n, so that valid text after a broken lead byte survives: E2 82
            // 41 becomes two question marks and the letter A.
            ++i;
        }
    }
    return out;
}
