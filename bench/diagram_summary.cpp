/*
 * Reads the stored timings of the diagram benchmarks and prints a row for each step, with the cost
 * at each size and the worst growth between neighbouring sizes. Growth is held to a limit for the
 * build step alone; the other rows are only shown. A last line adds build and paint at the largest
 * size and sets the sum against the frame. Both checks feed the count of misses returned, and a
 * timing that is absent adds none.
 */
#include <cstdio>

#include "diagram_benchmarks.h"

namespace yxbench {

namespace {

// A frame of a display that refreshes 60 times a second.
constexpr double FrameMs = 16.0;
// n times the boxes may cost at most this much more than n times the time.
constexpr double LinearSlack = 1.2;

double microseconds(const std::map<std::string, Result>& results, const std::string& name)
{
    // A benchmark that was not run or that failed gives 0, which the callers read as not measured.
    auto it = results.find(name);
    return it == results.end() || !it->second.error.empty() ? 0 : it->second.nsPerIteration / 1e3;
}

} // namespace

int printDiagramSummary(const std::map<std::string, Result>& results)
{
    int missed = 0;
    std::printf("\ndiagram of n tables joined in a chain, full-HD view (fastest of five runs; per box in brackets; "
                "n times the boxes must cost at most %.1fx n times the time to build)\n",
                LinearSlack);
    std::printf("  %-16s", "step");
    for (int n : kDiagramSizes)
        std::printf(" %24s", ("n=" + std::to_string(n)).c_str());
    std::printf("   worst step\n");
    for (const char* step : {"build", "paint-recording", "paint-cairo", "hit-test", "drag-step"}) {
        std::printf("  %-16s", step);
        double previous = 0, worst = 0;
        int previousN = 0;
        for (int n : kDiagramSizes) {
            const double us = microseconds(results, std::string("diagram/") + step + "/" + std::to_string(n));
            if (us <= 0) {
                std::printf(" %24s", "-");
                // A gap ends the comparison: the next size measured starts afresh instead of being
                // set against one further back.
                previous = 0;
                continue;
            }
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.1f us (%.2f us)", us, us / n);
            std::printf(" %24s", cell);
            // Growth in time over growth in size: 50 us for 10 boxes and 550 us for 100 give 11 /
            // 10 = 1.10, within the slack.
            if (previous > 0)
                worst = std::max(worst, (us / previous) / (double(n) / previousN));
            previous = us;
            previousN = n;
        }
        const bool held = std::string(step) == "build";
        const bool met = worst <= LinearSlack;
        std::printf("   %.2fx%s\n", worst, held ? (met ? "" : "  [NOT LINEAR]") : "");
        missed += held && worst > 0 && !met;
    }
    // The sizes must stay in ascending order, since the last one is taken as the largest.
    const int largest = kDiagramSizes[std::size(kDiagramSizes) - 1];
    const std::string n = std::to_string(largest);
    const double build = microseconds(results, "diagram/build/" + n);
    // The slower painter counts; where only one was measured, the other's 0 drops out.
    const double paint = std::max(microseconds(results, "diagram/paint-cairo/" + n),
                                  microseconds(results, "diagram/paint-recording/" + n));
    if (build > 0 && paint > 0) {
        const double frame = (build + paint) / 1e3;
        const bool met = frame <= FrameMs;
        std::printf("  %d boxes built, laid out and painted: %.2f ms of a %.0f ms frame%s\n", largest, frame, FrameMs,
                    met ? "  [target met]" : "  [TARGET MISSED]");
        missed += !met;
    }
    return missed;
}

} // namespace yxbench
