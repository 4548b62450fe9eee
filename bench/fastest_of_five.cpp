/*
 * Gives a benchmark its common settings: microseconds, five repetitions of at least 0.1 seconds,
 * and aggregates only, with the minimum added.
 */
#include <algorithm>
#include <vector>

#include "benchmarks.h"

namespace yxbench {

benchmark::internal::Benchmark* fastestOfFive(benchmark::internal::Benchmark* b)
{
    return b->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1)
        ->Repetitions(5)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

} // namespace yxbench
