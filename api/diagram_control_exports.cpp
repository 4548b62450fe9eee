// The host's view of a diagram: a framework control with the host's input,
// the framework clock, right-click requests, and painting with cairo where
// the library has it.

#include <algorithm>

#include "api/barrier.h"
#include "api/diagram_handles.h"
#include "include/yx/yx.h"
#include "platform/libdg/dg_diagram.h"
#include "platform/libdg/dg_layout_helper.h"
#include "platform/libdg/dg_timer.h"

#ifdef YX_DG_HAS_CAIRO
#include "platform/libdg/cairo/dg_cairo_render.h"
#endif

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
namespace Code = YX::ExportCode;
namespace DG = YX::DiagramDG;

// Wraps a framework control for a host that owns the window: sizes and input go in, right-click
// requests come back through a host callback, and the content size is worked out from the laid-out
// boxes. Negative sizes and clock steps are raised to 0 before they reach the framework. Without
// YX_DG_HAS_CAIRO the painting exports still exist, but return false or do nothing.
DGControl* yx_createDiagramControl(int32_t width, int32_t height)
{
    return barrier(Code::yx_createDiagramControl, nullptr, {},
                   [&] { return new DGControl({std::max(width, 0), std::max(height, 0)}); });
}

void yx_deleteDiagramControl(DGControl* control)
{
    barrier(Code::yx_deleteDiagramControl, {control}, [&] { delete control; });
}

void yx_setDiagramControlViewSize(DGControl* control, int32_t width, int32_t height)
{
    barrier(Code::yx_setDiagramControlViewSize, {control},
            [&] { control->setViewSize({std::max(width, 0), std::max(height, 0)}); });
}

void yx_getDiagramControlContentSize(DGControl* control, int32_t* width, int32_t* height)
{
    // Both outputs are required, and a null among the three pointers leaves the other outputs
    // unwritten. Past that test they start at 0, so a control with no active diagram reports 0 by
    // 0.
    barrier(Code::yx_getDiagramControlContentSize, {control, width, height}, [&] {
        *width = *height = 0;
        // The layout must settle first, because the rectangles read below are its result.
        control->layoutUntilClean();
        const DGDiagram* diagram = control->getActiveDiagram();
        if (!diagram)
            return;
        // Links run between boxes: the boxes hold the picture.
        for (const DGObject* child : diagram->getChildren()) {
            if (!child->getVisible() || !dynamic_cast<const DG::YXDGItem*>(child))
                continue;
            // The size is measured from the origin, not from the leftmost box. Boxes at (10, 20)
            // of 100 by 50 and at (200, 5) of 80 by 40 give width max(110, 280) = 280 and height
            // max(70, 45) = 70.
            const DGRect r = child->getRect();
            *width = std::max(*width, r.x + r.width);
            *height = std::max(*height, r.y + r.height);
        }
    });
}

void yx_sendDiagramControlMouseEvent(DGControl* control, int32_t event, int32_t x, int32_t y, uint32_t keys)
{
    barrier(Code::yx_sendDiagramControlMouseEvent, {control}, [&] {
        const DGControlPoint point{x, y};
        switch (event) {
        case YXDiagramMouseMove: control->handleMouseMove(point, keys); break;
        case YXDiagramMouseDown: control->handleMouseDown(point, keys); break;
        case YXDiagramMouseUp: control->handleMouseUp(point, keys); break;
        case YXDiagramMouseDoubleClick: control->handleMouseDoubleClick(point, keys); break;
        // An event code outside the four is dropped without a message.
        default: break;
        }
    });
}

void yx_sendDiagramControlKeyEvent(DGControl* control, bool down, int32_t keyCode, uint32_t keys)
{
    barrier(Code::yx_sendDiagramControlKeyEvent, {control}, [&] {
        if (down)
            control->handleKeyDown(keyCode, keys);
        else
            control->handleKeyUp(keyCode, keys);
    });
}

void yx_advanceDiagramClock(int64_t milliseconds)
{
    // A negative step counts as 0. The template argument is spelled out because int64_t and the
    // int literal would not deduce to one type.
    barrier(Code::yx_advanceDiagramClock, {}, [&] { dgAdvanceClock(std::max<int64_t>(milliseconds, 0)); });
}

// The handler gets hostContext back unchanged as its first argument, so whatever it points to must
// stay valid as long as the handler is set.
void yx_setDiagramControlRightClickHandler(DGControl* control, YXDiagramRightClickHandler handler,
                                           void* hostContext)
{
    barrier(Code::yx_setDiagramControlRightClickHandler, {control}, [&] {
        // A null handler clears the control's handler; wrapped in the lambda below, it would be
        // called through a null pointer at the next right click.
        if (!handler) {
            control->setRightClickMenuHandler(nullptr);
            return;
        }
        // The canvas makes every request of a diagram control, its record the
        // payload; the point goes back into the control's space.
        control->setRightClickMenuHandler([control, handler, hostContext](const DGRightClickRequest& request) {
            const DGControlPoint point = control->diagramSpaceToControlSpace(request.point);
            // The cast is unchecked and relies on the payload being a YXDGRightClickInfo. The host
            // gets a plain pointer from get() with no ownership, so it must not delete the record.
            handler(hostContext, YX::Api::toHandle<YXDGRightClickInfo>(
                                     static_cast<const DG::YXDGRightClickInfo*>(request.param.payload.get())),
                    point.x, point.y);
        });
    });
}

bool yx_measureDiagramTextWithCairo(bool on)
{
    return barrier(Code::yx_measureDiagramTextWithCairo, false, {}, [&] {
#ifdef YX_DG_HAS_CAIRO
        // The measurer is set without naming a control, so the choice is not tied to one. The
        // result tells whether cairo measuring is now on.
        dgSetTextMeasurer(on ? dgCairoTextMeasurer() : nullptr);
        return on;
#else
        (void)on;
        dgSetTextMeasurer(nullptr);
        return false;
#endif
    });
}

bool yx_renderDiagramControl(DGControl* control, const char* path)
{
    // A null path is refused here and returns false, so ownedText never has to turn it into an
    // empty file name.
    return barrier(Code::yx_renderDiagramControl, false, {control, path}, [&] {
#ifdef YX_DG_HAS_CAIRO
        const std::string file = ownedText(path);
        // The length test comes first: for a shorter path, size() - 4 would wrap around and
        // compare would throw. "a.svg" is compared from position 1 and matches; the match is case
        // sensitive, so "a.SVG" is written as PNG.
        const bool svg = file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
        return svg ? dgRenderControlToSvg(control, file) : dgRenderControlToPng(control, file);
#else
        (void)path;
        return false;
#endif
    });
}

bool yx_paintDiagramControlToCairoSurface(DGControl* control, void* cairoSurface)
{
    return barrier(Code::yx_paintDiagramControlToCairoSurface, false, {control, cairoSurface}, [&] {
#ifdef YX_DG_HAS_CAIRO
        // The surface arrives as void* and is cast without a check, so the host must pass a real
        // cairo surface.
        return dgPaintControlToCairoSurface(control, static_cast<_cairo_surface*>(cairoSurface));
#else
        (void)cairoSurface;
        return false;
#endif
    });
}

void yx_releaseDiagramPaintingCaches(void)
{
    barrier(Code::yx_releaseDiagramPaintingCaches, {}, [] {
#ifdef YX_DG_HAS_CAIRO
        dgCairoReleaseStaticData();
#endif
    });
}
