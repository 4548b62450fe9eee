/* The host's view of a diagram: a framework control that the library makes,
   which the host sizes, feeds with its input and has painted. The drawer
   shows its canvas on it (yx_setDiagramDrawerControl). Points are in the
   control's space: the view's pixels from its top-left corner. */
#ifndef YX_DIAGRAM_CONTROL_H
#define YX_DIAGRAM_CONTROL_H

#include "yx_base.h"
#include "yx_diagram.h"

YX_EXTERN_C_BEGIN

/* Keys and buttons held during an event, or'ed. */
enum {
    YXDiagramKeyShift = 2,
    YXDiagramKeyControl = 4,
    YXDiagramKeyAlt = 8,
    YXDiagramKeyLeftButton = 16,
    YXDiagramKeyRightButton = 32
};

/* Mouse events of yx_sendDiagramControlMouseEvent. A press, moves with the
   button held and the release make a drag, ended by a drop; a double click
   comes as down, up, down, double click, up. */
enum {
    YXDiagramMouseMove = 0,
    YXDiagramMouseDown = 1,
    YXDiagramMouseUp = 2,
    YXDiagramMouseDoubleClick = 3
};

/* Key codes of yx_sendDiagramControlKeyEvent. */
enum {
    YXDiagramKeyCodeEscape = 3,
    YXDiagramKeyCodeLeft = 10,
    YXDiagramKeyCodeRight = 11,
    YXDiagramKeyCodeUp = 12,
    YXDiagramKeyCodeDown = 13,
    YXDiagramKeyCodeDelete = 15
};

/* The user asked for a context menu: the right-click record (read it with
   the record exports of yx_diagram.h; it lives until the next request) and
   the point pressed, in the control's space. */
typedef void (*YXDiagramRightClickHandler)(void* hostContext, const YXDGRightClickInfo* info, int32_t x, int32_t y);

/* A new control with a view of width x height pixels, the host's to delete
   after the drawers that use it stop being used. */
YX_EXPORT DGControl* yx_createDiagramControl(int32_t width, int32_t height);
YX_EXPORT void yx_deleteDiagramControl(DGControl* control);
YX_EXPORT void yx_setDiagramControlViewSize(DGControl* control, int32_t width, int32_t height);
/* The extent of the boxes that the control shows: from the diagram's corner
   to their far edges, laid out first; 0 x 0 when it shows none. */
YX_EXPORT void yx_getDiagramControlContentSize(DGControl* control, int32_t* width, int32_t* height);
/* The host's input: a mouse event at (x, y), a key going down (true) or up. */
YX_EXPORT void yx_sendDiagramControlMouseEvent(DGControl* control, int32_t event, int32_t x, int32_t y,
                                               uint32_t keys);
YX_EXPORT void yx_sendDiagramControlKeyEvent(DGControl* control, bool down, int32_t keyCode, uint32_t keys);
/* The diagram's timers (animations, auto-scroll, the click timer of links)
   run on a clock that the host advances, firing what falls due. */
YX_EXPORT void yx_advanceDiagramClock(int64_t milliseconds);
/* Null removes the handler. */
YX_EXPORT void yx_setDiagramControlRightClickHandler(DGControl* control, YXDiagramRightClickHandler handler,
                                                     void* hostContext);

/* Painting, where the library draws with cairo (Linux); elsewhere these
   answer false. Texts of boxes built after yx_measureDiagramTextWithCairo(true)
   are measured as cairo draws them (the default measure is fixed, for
   tests). */
YX_EXPORT bool yx_measureDiagramTextWithCairo(bool on);
/* The whole view over a white ground, laid out first, as PNG, or as SVG when
   the path ends in ".svg". False when it cannot be written. */
YX_EXPORT bool yx_renderDiagramControl(DGControl* control, const char* path);
/* The whole view painted into the host's cairo surface (a cairo_surface_t*),
   whose origin is the view's top-left corner. */
YX_EXPORT bool yx_paintDiagramControlToCairoSurface(DGControl* control, void* cairoSurface);
/* Frees what cairo and fontconfig keep for the process (for leak checkers at
   the end of a program); painting afterwards sets it up again. */
YX_EXPORT void yx_releaseDiagramPaintingCaches(void);

YX_EXTERN_C_END

#endif
