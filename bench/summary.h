#pragma once
// A console reporter that keeps every result, and the closing summary read
// from them: ratios against libpg_query, bytes per second, the scale series
// and its linearity.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace yxbench {

struct Result {
    double nsPerIteration = 0;
    double bytesPerSecond = 0;
    double statements = 0;
    double fetches = 0; // candidate fetches of one iteration (road benchmarks)
    std::string error; // empty when it ran
};

class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, Result> results;
};

// Prints the summary; returns the number of targets missed.
int printSummary(const std::map<std::string, Result>& results);

} // namespace yxbench
