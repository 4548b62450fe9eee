// yx_bench: our text -> components -> text road beside libpg_query's, on the
// TPC-H and TPC-DS corpora and on generated statements of growing size; the
// parse both as a host parses (yx_parseQuery on an engine) and through the
// query parser alone.
// Takes Google Benchmark's flags (--benchmark_filter=..., and so on); prints
// a summary of ratios, bytes per second and the scale series (peak memory is
// yx_bench_memory's).
// Exits 0 even when a target is missed: the summary says which.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>

#include "benchmarks.h"
#include "corpus_set.h"
#include "diagram_benchmarks.h"
#include "host_road.h"
#include "platform/ostra/corpus_statements.h"
#include "road.h"
#include "summary.h"

int main(int argc, char** argv)
{
    // The heap keeps what it gets from the system. Otherwise glibc hands the
    // blocks of a large statement back after each run and the next run
    // faults them in again: a step at a size threshold, the same for every
    // parser, that the scale series would read as growth faster than linear.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    yxbench::installQuoting();
    yxbench::registerHostServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (yxbench::corpusSets().empty())
        std::printf("%s: the corpus benchmarks are left out\n", ostra_test::missingCorpusNote().c_str());
    yxbench::setCatalogTables(yxbench::corpusTables());
    yxbench::registerRoadBenchmarks();
    yxbench::registerCorpusBenchmarks();
    yxbench::registerScaleBenchmarks();
#ifdef YX_BENCH_DIAGRAM
    yxbench::registerDiagramBenchmarks();
#endif
    yxbench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = yxbench::printSummary(reporter.results);
    std::printf("\n%d target(s) missed\n", missed);
    benchmark::Shutdown();
    return 0;
}
