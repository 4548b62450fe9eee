#pragma once
// Links on a test canvas, made as the drawer makes them, and painted alone
// into a recording.

#include <cstdint>

#include "diagram/links/join_link.h"
#include "diagram/support/canvas_scene.h"
#include "platform/libdg/dg_recording_painter.h"

namespace YX::DiagramDG::Tests {

// A link of the join type on the canvas, joining from and to as its direct
// pair, laid out.
YXDGJoinLink* addLink(CanvasScene& scene, YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to, int32_t joinType);
// What the object's paint records (a link's, an adaptor's), in its own
// coordinates.
DGRecording paintAlone(DGObject* object);

} // namespace YX::DiagramDG::Tests
