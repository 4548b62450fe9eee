/*
 * Turns painting into data: a call on the painter appends one entry with its name, its numbers and
 * the painter's current transform. A surface passes the caller's log to the painters it creates,
 * so painters made on one surface write into one sequence. Pictures and composed drawings run
 * against a temporary surface, and their log is stored inside the entry that asked for them, which
 * makes the result a tree. The formatter walks that tree recursively, while the search stays at
 * the top level. The log must outlive its painters, because a painter still writes to it when
 * destroyed.
 */
#include "platform/libdg/dg_recording_painter.h"

#include <cstdio>
#include <utility>

#include "platform/libdg/dg_image.h"

namespace {

struct State {
    DGMatrix transform;
};

class RecordingPainter : public DGPainter {
public:
    RecordingPainter(DGRecording* log, const DGMatrix& base) : log_(log), ctm_(base) { record("painter", {}); }
    ~RecordingPainter() override { record("endPainter", {}); }

    void setColor(const DGColor& c) override {
        record("setColor", {double(c.red), double(c.green), double(c.blue), c.alpha});
    }
    void setLineWidth(double w) override { record("setLineWidth", {w}); }
    // The cast is required: a braced list of doubles does not accept a run-time integer without
    // one.
    void setLineStyle(int32_t s) override { record("setLineStyle", {double(s)}); }
    void setLineJoin(int32_t j) override { record("setLineJoin", {double(j)}); }
    void setLineDash(const std::vector<double>& d) override { record("setLineDash", d); }
    void moveTo(double x, double y) override { record("moveTo", {x, y}); }
    void lineTo(double x, double y) override { record("lineTo", {x, y}); }
    void addLine(double x1, double y1, double x2, double y2) override { record("addLine", {x1, y1, x2, y2}); }
    void addRect(const DGDoubleRect& r) override { record("addRect", {r.x, r.y, r.width, r.height}); }
    void addRectangle(double x, double y, double w, double h) override { record("addRectangle", {x, y, w, h}); }
    void addArc(double cx, double cy, double r, double a0, double a1) override {
        record("addArc", {cx, cy, r, a0, a1});
    }
    void addArcSweep(double cx, double cy, double r, double a0, double sweep) override {
        record("addArcSweep", {cx, cy, r, a0, sweep});
    }
    void closePath() override { record("closePath", {}); }
    void fill() override { record("fill", {}); }
    void fillPreserve() override { record("fillPreserve", {}); }
    void stroke() override { record("stroke", {}); }
    void clip() override { record("clip", {}); }
    void save() override {
        record("save", {});
        stack_.push_back(ctm_);
    }
    // The transform is put back before the entry is logged, so "restore" shows the transform that
    // holds afterwards. With nothing saved the transform stays as it is, yet the call is still
    // logged.
    void restore() override {
        if (!stack_.empty()) {
            ctm_ = stack_.back();
            stack_.pop_back();
        }
        record("restore", {});
    }
    // The transform changes first, so the entry carries the one that already includes this shift;
    // rotate follows the same order.
    void translate(double dx, double dy) override {
        ctm_ = ctm_.translated(dx, dy);
        record("translate", {dx, dy});
    }
    void rotate(double deg) override {
        ctm_ = ctm_.rotated(deg);
        record("rotate", {deg});
    }
    void drawText(const std::string& text, const DGDoubleRect& r, const DGFont& f, int32_t h, int32_t line,
                  int32_t v) override {
        auto& op = record("drawText", {r.x, r.y, r.width, r.height, f.size, double(f.flags), double(h),
                                       double(line), double(v)});
        // The bar is added even when both parts are empty, so a drawText entry always has text and
        // the formatter always prints its quotes.
        op.text = text + "|" + f.family;
    }
    void drawImage(const DGImage* image, const DGDoubleRect& r, double alpha) override {
        // The log keeps an image's size and not its pixels, so two images of equal size drawn
        // alike give equal entries.
        DGSize s = image ? image->getSize() : DGSize{};
        record("drawImage", {r.x, r.y, r.width, r.height, alpha, double(s.width), double(s.height)});
    }
    void drawPicture(const DGPicture* p, const DGDoublePoint& at, double alpha) override {
        // This call names a point and no extent, so the picture's own size is logged beside it. A
        // null picture logs a default size and leaves the nested log empty.
        DGDoubleSize s = p ? p->getSize() : DGDoubleSize{};
        auto& op = record("drawPicture", {at.x, at.y, alpha, s.width, s.height});
        runInto(op.first, p);
    }
    void drawPictureInRect(const DGPicture* p, const DGDoubleRect& r, double alpha) override {
        auto& op = record("drawPictureInRect", {r.x, r.y, r.width, r.height, alpha});
        runInto(op.first, p);
    }
    void drawComposedPictures(const DGPicture* a, const DGPicture* b, const DGDoubleRect& r, int32_t mode) override {
        auto& op = record("drawComposedPictures", {r.x, r.y, r.width, r.height, double(mode)});
        runInto(op.first, a);
        runInto(op.second, b);
    }
    void drawComposedActions(const DGPaintAction& a, const DGPaintAction& b, const DGDoubleRect& r,
                             int32_t mode) override {
        auto& op = record("drawComposedActions", {r.x, r.y, r.width, r.height, double(mode)});
        runInto(op.first, a);
        runInto(op.second, b);
    }

private:
    // The returned reference points into the log's vector and holds only until the next push_back,
    // so callers fill in text and nested logs before recording anything else on this log. The
    // transform is copied, so later changes leave earlier entries alone.
    DGRecordedOperation& record(const char* name, std::vector<double> args) {
        log_->push_back({name, std::move(args), {}, ctm_, {}, {}});
        return log_->back();
    }
    // The nested log is filled by painters that the actions make; the entry
    // that owns it stays at the back of our log while they run, but our log
    // may not grow meanwhile, so the actions write into a local log first.
    static void runInto(DGRecording& target, const DGPicture* picture) {
        if (!picture) return;
        // The picture must destroy its painters before run returns: each writes "endPainter"
        // through a pointer to this local, which is then moved out and goes out of scope.
        DGRecording nested;
        DGRecordingSurface surface(&nested);
        DGPaintConfig config;
        config.surface = &surface;
        picture->run(&config);
        target = std::move(nested);
    }
    static void runInto(DGRecording& target, const DGPaintAction& action) {
        if (!action) return;
        DGRecording nested;
        DGRecordingSurface surface(&nested);
        DGPaintConfig config;
        config.surface = &surface;
        action(&config);
        target = std::move(nested);
    }

    DGRecording* log_;
    DGMatrix ctm_;
    std::vector<DGMatrix> stack_;
};

// Appends to out and calls itself for nested logs. An entry at indent 0 has its labels at indent 2
// and its nested entries at indent 4.
void format(const DGRecording& log, bool withTransforms, int indent, std::string& out) {
    char buf[256];
    for (const auto& op : log) {
        out.append(size_t(indent), ' ');
        out += op.name;
        for (double a : op.args) {
            // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and values that
            // differ only beyond that look the same in the text.
            std::snprintf(buf, sizeof buf, " %g", a);
            out += buf;
        }
        if (!op.text.empty()) out += " \"" + op.text + "\"";
        if (withTransforms && !op.transform.isIdentity()) {
            const DGMatrix& m = op.transform;
            // Six %g numbers take at most about 13 characters each, so the line fits well inside
            // buf.
            std::snprintf(buf, sizeof buf, " @[%g %g %g %g %g %g]", m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
            out += buf;
        }
        out += '\n';
        // "first:" is printed even when only the second log has entries, so a lone second drawing
        // cannot be read as the first.
        if (!op.first.empty() || !op.second.empty()) {
            out.append(size_t(indent + 2), ' ');
            out += "first:\n";
            format(op.first, withTransforms, indent + 4, out);
        }
        if (!op.second.empty()) {
            out.append(size_t(indent + 2), ' ');
            out += "second:\n";
            format(op.second, withTransforms, indent + 4, out);
        }
    }
}

} // namespace

// The caller owns the new painter. It keeps the log pointer and not the surface.
DGPainter* DGRecordingSurface::createPainter(const DGMatrix& transform) { return new RecordingPainter(log_, transform); }

void DGRecordingSurface::pushClip(const DGMatrix& transform, const DGDoubleRect& r) {
    // The entry carries the transform passed in, since no painter is involved here.
    if (logChildClips_) log_->push_back({"childClip", {r.x, r.y, r.width, r.height}, {}, transform, {}, {}});
}

void DGRecordingSurface::popClip() {
    if (logChildClips_) log_->push_back({"endChildClip", {}, {}, {}, {}, {}});
}

std::string dgFormatRecording(const DGRecording& log, bool withTransforms) {
    std::string out;
    format(log, withTransforms, 0, out);
    return out;
}

// The pointers lead into log itself, so they hold only while it lives and is not changed. The
// result is in log order and is empty when nothing matches.
std::vector<const DGRecordedOperation*> dgFindRecorded(const DGRecording& log, const std::string& name) {
    std::vector<const DGRecordedOperation*> found;
    for (const auto& op : log)
        if (op.name == name) found.push_back(&op);
    return found;
}
