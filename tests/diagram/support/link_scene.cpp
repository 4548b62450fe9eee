/*
 * Adds a join link between two adaptors to the test canvas, and captures the paint calls of a
 * single object.
 */
#include "diagram/support/link_scene.h"

#include "diagram/links/join_link_adaptor.h"
#include "platform/libdg/dg_painter.h"

namespace YX::DiagramDG::Tests {

YXDGJoinLink* addLink(CanvasScene& scene, YXDGJoinLinkAdaptor* from, YXDGJoinLinkAdaptor* to, int32_t joinType) {
    auto* link = new YXDGJoinLink;
    link->joinType = joinType;
    scene.canvas.addChild(link);
    link->setDirectAdaptorPair(from, to);
    scene.layout();
    return link;
}

DGRecording paintAlone(DGObject* object) {
    DGRecording log;
    // The surface writes through a pointer into log, so log is declared first and outlives it.
    DGRecordingSurface surface(&log);
    DGPaintConfig config;
    config.surface = &surface;
    config.object = object;
    object->paint(&config, object->getBoundingRect());
    return log;
}

} // namespace YX::DiagramDG::Tests
