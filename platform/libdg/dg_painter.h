#pragma once
// Painting: painters, paint configurations, pictures and paint surfaces.
//
// Painter conventions:
// - Coordinates are doubles in the painter's current space; translate and
//   rotate (degrees, clockwise on screen) change it; save and restore keep
//   and bring back the whole state: transform, colour, line settings, clip.
// - A new painter starts with opaque black, line width 1, line style 0,
//   line join 0, no dash, an empty path and the clip of its configuration.
// - Line style is the cap of line ends: 0 butt, 1 round, 2 square.
//   Line join: 0 miter, 1 round, 2 bevel.
// - addArc (centre, radius, start, end) begins a new sub-path: the arc from
//   the start angle to the end angle in the positive direction (a span over
//   360 degrees is a full circle). addArcSweep (centre, radius, start, sweep)
//   continues the current sub-path with a line to the arc's start, then
//   sweeps (negative sweeps turn the other way): the corners of a rounded
//   rect join up.
// - addLine (x1, y1, x2, y2) is moveTo (x1, y1) then lineTo (x2, y2);
//   addRect and addRectangle add a closed rectangle.
// - fill and stroke consume the path; fillPreserve keeps it; clip
//   intersects the clip with the path and consumes it.
// - drawText (text, rect, font, horizontal alignment, line mode, vertical
//   alignment) writes in the current colour; the options are those of
//   dg_font.h.
// - Pictures are drawn with their top-left corner at the given point, or
//   scaled into the given rect. Compositions (drawComposedPictures,
//   drawComposedActions) draw the first and the second drawing into the
//   rect and combine them: mode 1 lays the second over the first, 2 lets
//   the second cut away what it covers of the first (destination-out), 3
//   keeps the second only where the first has ink (source-in). The actions
//   of a composition paint in a space whose origin is the rect's top-left
//   corner, clipped to the rect's size.

#include <functional>
#include <string>
#include <vector>

#include "platform/libdg/dg_font.h"
#include "platform/libdg/dg_geometry.h"
#include "platform/libdg/dg_matrix.h"

class DGObject;
class DGImage;
class DGPainter;
class DGPaintConfig;
class DGPicture;

using DGPaintAction = std::function<void(DGPaintConfig*)>;

enum : int32_t { DGLineStyleButt = 0, DGLineStyleRound = 1, DGLineStyleSquare = 2 };
enum : int32_t { DGLineJoinMiter = 0, DGLineJoinRound = 1, DGLineJoinBevel = 2 };
enum : int32_t { DGComposeOver = 1, DGComposeDestinationOut = 2, DGComposeSourceIn = 3 };

// Where drawing goes: a recording, a cairo surface.
class DGPaintSurface {
public:
    virtual ~DGPaintSurface();
    // A painter whose space is given by the transform (into the surface).
    virtual DGPainter* createPainter(const DGMatrix& transform) = 0;
    // Limits the drawing of the framework's paint of one child to its frame.
    virtual void pushClip(const DGMatrix& transform, const DGDoubleRect& rect) = 0;
    virtual void popClip() = 0;
};

// Handed to paint and to paint actions: the surface and the space of the
// object (or picture) being painted.
class DGPaintConfig {
public:
    DGPaintSurface* surface = nullptr;
    DGMatrix transform{};
    const DGObject* object = nullptr;
};

class DGPainter {
public:
    virtual ~DGPainter();

    virtual void setColor(const DGColor& color) = 0;
    virtual void setLineWidth(double width) = 0;
    virtual void setLineStyle(int32_t style) = 0;
    virtual void setLineJoin(int32_t join) = 0;
    virtual void setLineDash(const std::vector<double>& dashes) = 0;

    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void addLine(double x1, double y1, double x2, double y2) = 0;
    virtual void addRect(const DGDoubleRect& rect) = 0;
    void addRect(const DGRect& rect) { addRect(dgMakeDoubleRect(rect)); }
    virtual void addRectangle(double x, double y, double width, double height) = 0;
    virtual void addArc(double cx, double cy, double radius, double startDegrees, double endDegrees) = 0;
    virtual void addArcSweep(double cx, double cy, double radius, double startDegrees, double sweepDegrees) = 0;
    virtual void closePath() = 0;

    virtual void fill() = 0;
    virtual void fillPreserve() = 0;
    virtual void stroke() = 0;
    virtual void clip() = 0;
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void rotate(double degrees) = 0;

    virtual void drawText(const std::string& text, const DGDoubleRect& rect, const DGFont& font,
                          int32_t horizontalAlign, int32_t lineMode, int32_t verticalAlign) = 0;
    virtual void drawImage(const DGImage* image, const DGDoubleRect& rect, double alpha) = 0;
    virtual void drawPicture(const DGPicture* picture, const DGDoublePoint& at, double alpha) = 0;
    virtual void drawPictureInRect(const DGPicture* picture, const DGDoubleRect& rect, double alpha) = 0;
    virtual void drawComposedPictures(const DGPicture* first, const DGPicture* second, const DGDoubleRect& rect,
                                      int32_t mode) = 0;
    virtual void drawComposedActions(const DGPaintAction& first, const DGPaintAction& second,
                                     const DGDoubleRect& rect, int32_t mode) = 0;
};

// A drawing made of paint actions, run in order in the picture's own space
// (origin at its top-left corner) whenever the picture is drawn.
class DGPicture {
public:
    DGPicture(double width, double height) : size_{width, height} {}
    explicit DGPicture(const DGDoubleSize& size) : size_(size) {}
    DGDoubleSize getSize() const { return size_; }
    void registerPaintAction(DGPaintAction action) { actions_.push_back(std::move(action)); }
    const std::vector<DGPaintAction>& getPaintActions() const { return actions_; }
    // Runs the actions with the configuration.
    void run(DGPaintConfig* config) const;

private:
    DGDoubleSize size_;
    std::vector<DGPaintAction> actions_;
};

// A painter in the configuration's space. Without a configuration or
// surface the painter draws nowhere.
DGPainter* dgCreatePainter(DGPaintConfig* config);
// A painter in the space of object, which must lie in the same tree as the
// configuration's object (or be it).
DGPainter* dgCreatePainterWithObject(DGPaintConfig* config, const DGObject* object);
void dgDestroyPainter(DGPainter* painter);
