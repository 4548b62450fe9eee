/*
 * Times the diagram of a statement with a given number of boxes: building it, painting it, moving
 * the mouse over it and dragging a box. Except for the build itself, each benchmark starts from a
 * diagram that is already built, scrolled to its origin and laid out, so that only the repeated
 * step is measured. The diagram works on a statement that it is given by plain pointer. The
 * statement is therefore declared first in each benchmark and destroyed last.
 */
#include "diagram_benchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "benchmarks.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/diagram.h"
#include "platform/libdg/dg_recording_painter.h"
#include "road.h"
#include "shapes.h"
#include "tools/diagram_host/statement_diagram.h"

#ifdef YX_DG_HAS_CAIRO
#include "platform/libdg/cairo/dg_cairo_render.h"
#endif

namespace yxbench {

namespace {

using YX::Component::SQL::SQLSelectStmtComponent;
using YX::Tool::StatementDiagram;

// The frame a host's view shows.
constexpr DGSize FullHd{1920, 1080};

// Each join adds one box to the first, so 10 boxes need 9 joins. The result is null when the text
// does not parse.
std::unique_ptr<SQLSelectStmtComponent> statementOf(int boxes)
{
    return parseStatement(joinsStatement(boxes - 1), postgresql());
}

std::unique_ptr<StatementDiagram> diagramOf(SQLSelectStmtComponent* statement)
{
    auto diagram = std::make_unique<StatementDiagram>(statement, [](SQLSelectStmtComponent*) { return std::string(); });
    diagram->build();
    diagram->control()->setViewSize(FullHd);
    diagram->drawer().scrollToOrigin();
    // Layout is finished here, so that the first timed step does not pay for it.
    diagram->control()->layoutUntilClean();
    return diagram;
}

// The point of the view over the middle of the header of the k-th box.
DGControlPoint headerOf(StatementDiagram& diagram, size_t k)
{
    // at() throws when there is no k-th box. hitTest and dragStep ask for index 2 and so need at
    // least three boxes.
    const DGRect r = diagram.drawer().getCanvas()->items().at(k)->getRect();
    // Boxes are placed in diagram space, but the mouse handlers take points of the control. A box
    // whose corner lands at (100, 40) and that is 200 wide gives the point (200, 60).
    const DGControlPoint origin = diagram.control()->diagramSpaceToControlSpace({r.x, r.y});
    return {origin.x + r.width / 2, origin.y + 20};
}

void build(benchmark::State& state, int boxes)
{
    auto statement = statementOf(boxes);
    if (!statement) {
        state.SkipWithError("not parsed");
        return;
    }
    for (auto _ : state) {
        auto diagram = std::make_unique<StatementDiagram>(statement.get(),
                                                          [](SQLSelectStmtComponent*) { return std::string(); });
        diagram->build();
        benchmark::DoNotOptimize(diagram.get());
        // Taking the diagram down is kept out of the time. Without the explicit reset it would be
        // destroyed at the end of the loop body, with the clock running.
        state.PauseTiming();
        diagram.reset();
        state.ResumeTiming();
    }
    // One box counts as one item, so the rates of different sizes can be compared directly.
    state.SetItemsProcessed(state.iterations() * boxes);
}

void paintRecording(benchmark::State& state, int boxes)
{
    auto statement = statementOf(boxes);
    auto diagram = diagramOf(statement.get());
    DGRecording log;
    DGRecordingSurface surface(&log);
    for (auto _ : state) {
        // The log is emptied for each frame, so its size after the loop is the number of
        // operations of one frame and not of the whole run.
        log.clear();
        // Marks the whole view for painting again, so that every iteration asks for a full frame
        // and not only the first.
        diagram->control()->invalidateAll();
        diagram->control()->paint(surface, {0, 0, FullHd.width, FullHd.height});
        benchmark::DoNotOptimize(log.data());
    }
    state.counters["operations"] = static_cast<double>(log.size());
}

#ifdef YX_DG_HAS_CAIRO
void paintCairo(benchmark::State& state, int boxes)
{
    auto statement = statementOf(boxes);
    auto diagram = diagramOf(statement.get());
    // The pixels of the view are the host's window: made once, painted at
    // every frame.
    DGCairoFrame frame(diagram->control());
    for (auto _ : state)
        frame.paint();
}
#endif

void hitTest(benchmark::State& state, int boxes)
{
    auto statement = statementOf(boxes);
    auto diagram = diagramOf(statement.get());
    // Over the header of one box, then over a row of the next: the hover
    // moves from one box to the other at every step.
    const DGControlPoint a = headerOf(*diagram, 1), b = headerOf(*diagram, 2);
    // Flips at every step. With a fixed point the hover would change once and the later moves
    // would find nothing new.
    bool first = true;
    for (auto _ : state) {
        const DGControlPoint p = first ? a : DGControlPoint{b.x, b.y + 50};
        diagram->control()->handleMouseMove(p, 0);
        first = !first;
    }
}

void dragStep(benchmark::State& state, int boxes)
{
    auto statement = statementOf(boxes);
    auto diagram = diagramOf(statement.get());
    DGControl* control = diagram->control();
    DGRecording log;
    DGRecordingSurface surface(&log);
    // A box in the middle of its links: to the one before it and the one after.
    DGControlPoint p = headerOf(*diagram, 2);
    // The press and a first move on the same spot come before the loop, so that beginning the drag
    // is not timed.
    control->handleMouseDown(p, DGEventKeyLeftButton);
    control->handleMouseMove(p, DGEventKeyLeftButton);
    // The sign turns after each move, so the box goes 3 down, 3 up, 3 down and never drifts away,
    // however many iterations run.
    int step = 3;
    for (auto _ : state) {
        p.y += step;
        step = -step;
        control->handleMouseMove(p, DGEventKeyLeftButton);
        // The move can leave the layout out of date, so it is settled before painting. paintDirty
        // is then asked only for the parts that changed, unlike the full frames of paintRecording.
        control->layoutUntilClean();
        log.clear();
        control->paintDirty(surface);
        benchmark::DoNotOptimize(log.data());
    }
    // Ends the drag before the diagram is destroyed, outside the timed loop.
    control->handleMouseUp(p, DGEventKeyLeftButton);
}

} // namespace

void registerDiagramBenchmarks()
{
    // The size is both the end of the name and the argument of the benchmark, so diagram/build/<n>
    // runs with n boxes.
    for (int n : kDiagramSizes) {
        const std::string tail = "/" + std::to_string(n);
        fastestOfFive(benchmark::RegisterBenchmark(("diagram/build" + tail).c_str(), build, n));
        fastestOfFive(benchmark::RegisterBenchmark(("diagram/paint-recording" + tail).c_str(), paintRecording, n));
#ifdef YX_DG_HAS_CAIRO
        fastestOfFive(benchmark::RegisterBenchmark(("diagram/paint-cairo" + tail).c_str(), paintCairo, n));
#endif
        fastestOfFive(benchmark::RegisterBenchmark(("diagram/hit-test" + tail).c_str(), hitTest, n));
        fastestOfFive(benchmark::RegisterBenchmark(("diagram/drag-step" + tail).c_str(), dragStep, n));
    }
}

} // namespace yxbench
