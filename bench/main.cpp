// yx_bench: our text -> components -> text road beside libpg_query's, on the
// TPC-H and TPC-DS corpora and on generated statements of growing size.
// Takes Google Benchmark's flags (--benchmark_filter=..., and so on); prints
// a summary of ratios, bytes per second, the scale series and peak memory.
// Exits 0 even when a target is missed: the summary says which.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "benchmarks.h"
#include "corpus_set.h"
#include "memory_report.h"
#include "road.h"
#include "summary.h"

int main(int argc, char** argv)
{
    yxbench::installQuoting();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (yxbench::corpusSets().empty())
        std::printf("no corpus folder (../shared/corpus): the corpus benchmarks are left out\n");
    yxbench::registerCorpusBenchmarks();
    yxbench::registerScaleBenchmarks();
    yxbench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = yxbench::printSummary(reporter.results);
    yxbench::printMemoryReport();
    std::printf("\n%d target(s) missed\n", missed);
    benchmark::Shutdown();
    return 0;
}
