#pragma once
// A host's side of a diagram for the tests of the diagram exports: a
// context, a provider with a loader, a control and a drawer whose eighteen
// callbacks write one line each into a log, answered as a host answers them,
// with the join tools of the tool host's engine. Components show by the
// names given with nameObject (engine_host.h).

#include <cstdint>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "support/tool_host.h"

namespace YXTest {

class DiagramHost {
public:
    // The view is width x height; setUp false leaves yx_setupDiagram to the test.
    explicit DiagramHost(ToolHost& tools, bool setUp = true, int32_t width = 1000, int32_t height = 600);
    ~DiagramHost();
    DiagramHost(const DiagramHost&) = delete;
    DiagramHost& operator=(const DiagramHost&) = delete;

    void setUpDiagram();
    // Boxes for the named table sources (their middle of header at the
    // points), each refreshed from its catalog node "s/<name>", then the
    // links of every join.
    void show(const std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>>& boxes);
    // The lines written since the last take.
    std::vector<std::string> take();

    // Input at control points.
    void click(int32_t x, int32_t y, uint32_t keys = YXDiagramKeyLeftButton);
    void rightClick(int32_t x, int32_t y);
    void drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

    // The latest right-click request: its record (null before any) and point.
    const YXDGRightClickInfo* info = nullptr;
    int32_t infoX = 0, infoY = 0;
    YXRightClickInfoData record() const;
    std::vector<void*> selection() const;

    ToolHost& tools;
    YXDGContext* context = nullptr;
    YXDGImageResourceProvider_WIN* provider = nullptr;
    DGControl* control = nullptr;
    YXDGDiagramDrawer_WIN* drawer = nullptr;
    std::vector<std::string> lines;
    // Member 6's answer: a block of yx_allocateMemory, or null when empty.
    std::string subqueryText = "SELECT 1";
    bool nullSubqueryText = false;
    // Member 4 faults, as a host's code may.
    bool itemMenuFaults = false;
};

// What the loader was asked for, and the image it gives (a 1 x 1 PNG).
std::vector<std::string>& loadedImages();
const void* loadImage(const char* id, size_t* size);

} // namespace YXTest
