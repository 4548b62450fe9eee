/*
 * Creates painters for a paint configuration, replays pictures and paints an object's children.
 * Each child gets its own configuration, whose transform is the parent's moved by the child's
 * frame, and its paint runs between pushClip and popClip on the shared surface. As DGObject::paint
 * calls back into dgPaintChildren, this recursion draws a whole tree.
 */
#include "platform/libdg/dg_painter.h"

#include "platform/libdg/dg_control.h"
#include "platform/libdg/dg_object.h"
#include "platform/libdg/dg_paint_tree.h"

DGPaintSurface::~DGPaintSurface() = default;
DGPainter::~DGPainter() = default;

namespace {

// What a painter without a surface draws: nothing.
class NullPainter : public DGPainter {
public:
    void setColor(const DGColor&) override {}
    void setLineWidth(double) override {}
    void setLineStyle(int32_t) override {}
    void setLineJoin(int32_t) override {}
    void setLineDash(const std::vector<double>&) override {}
    void moveTo(double, double) override {}
    void lineTo(double, double) override {}
    void addLine(double, double, double, double) override {}
    void addRect(const DGDoubleRect&) override {}
    void addRectangle(double, double, double, double) override {}
    void addArc(double, double, double, double, double) override {}
    void addArcSweep(double, double, double, double, double) override {}
    void closePath() override {}
    void fill() override {}
    void fillPreserve() override {}
    void stroke() override {}
    void clip() override {}
    void save() override {}
    void restore() override {}
    void translate(double, double) override {}
    void rotate(double) override {}
    void drawText(const std::string&, const DGDoubleRect&, const DGFont&, int32_t, int32_t, int32_t) override {}
    void drawImage(const DGImage*, const DGDoubleRect&, double) override {}
    void drawPicture(const DGPicture*, const DGDoublePoint&, double) override {}
    void drawPictureInRect(const DGPicture*, const DGDoubleRect&, double) override {}
    void drawComposedPictures(const DGPicture*, const DGPicture*, const DGDoubleRect&, int32_t) override {}
    void drawComposedActions(const DGPaintAction&, const DGPaintAction&, const DGDoubleRect&, int32_t) override {}
};

// Pops the child clip even when a paint throws.
struct ClipScope {
    DGPaintSurface* surface;
    ~ClipScope() { surface->popClip(); }
};

} // namespace

void DGPicture::run(DGPaintConfig* config) const {
    // Empty actions are skipped. The loop walks the live list, so an action must not register
    // another one on the same picture while it runs.
    for (const auto& action : actions_)
        if (action) action(config);
}

DGPainter* dgCreatePainter(DGPaintConfig* config) {
    // A do-nothing painter instead of null lets callers draw and destroy it like a real one.
    if (!config || !config->surface) return new NullPainter;
    return config->surface->createPainter(config->transform);
}

DGPainter* dgCreatePainterWithObject(DGPaintConfig* config, const DGObject* object) {
    if (!config || !config->surface) return new NullPainter;
    DGMatrix m = config->transform;
    if (object && config->object && object != config->object) {
        // The offset is the object's origin seen from the configuration's object: origins (15, 25)
        // and (10, 20) in the root's space give (5, 5).
        DGPoint o = object->translatePoint({0, 0}, config->object);
        m = m.translated(o.x, o.y);
    }
    return config->surface->createPainter(m);
}

void dgDestroyPainter(DGPainter* painter) { delete painter; }

void dgPaintChildren(DGObject* object, DGPaintConfig* config, const DGRect& dirtyRect) {
    if (!object || !config || !config->surface) return;
    // A paint may change the tree; iterate over a copy of the order and
    // skip children that left meanwhile.
    std::vector<DGObject*> children = object->getChildren();
    DGControl::TrackedList tracked(children);
    for (DGObject* child : children) {
        if (!child || child->getParent() != object || !child->getVisible()) continue;
        DGRect frame = child->getRect();
        if (!dgIntersectsRect(frame, dirtyRect)) continue;
        DGPaintConfig childConfig;
        childConfig.surface = config->surface;
        childConfig.transform = config->transform.translated(frame.x, frame.y);
        childConfig.object = child;
        config->surface->pushClip(childConfig.transform, {0, 0, double(frame.width), double(frame.height)});
        // Declared after pushClip, so a push that throws is not followed by a pop. The scope ends
        // with each turn of the loop, before the next child pushes its clip.
        ClipScope scope{config->surface};
        // Cuts the dirty rect to the frame and moves it into the child's space: dirty (0, 0, 30,
        // 30) and frame (10, 10, 50, 50) meet in (10, 10, 20, 20), which becomes (0, 0, 20, 20).
        DGRect dirty = dgOffsetRect(dgIntersectionRect(dirtyRect, frame), -frame.x, -frame.y);
        child->paint(&childConfig, dirty);
    }
}
