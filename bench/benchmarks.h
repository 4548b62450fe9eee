#pragma once
// Registration of the benchmark families, and the names that the summary
// reads their results under.

#include <benchmark/benchmark.h>

#include <string>

namespace yxbench {

// parse/<who>/<corpus>, write/<who>/<corpus>, roundtrip/<who>/<corpus>; who is
// "ours", "ours-<dialect>" for writes, or a libpg_query function.
void registerCorpusBenchmarks();

// road/<engine>-<catalog>/<corpus>: yx_parseQuery through the exported
// interface, on an engine kept across statements ("kept") or made for each
// ("new"), with an empty or a full catalog.
void registerRoadBenchmarks();

// The counters that the summary reads of a corpus benchmark: the bytes and
// statements of one iteration.
void setCorpusCounters(benchmark::State& state, size_t bytes, size_t statements);

// scale/<step>/<shape>/<n> with step parse, write or roundtrip, and
// scale/pg_query_parse/<shape>/<n>; nested/<step>/<levels>.
void registerScaleBenchmarks();

// Targets are judged by ratios of times, so each benchmark reports the
// fastest of five runs: a busy machine adds time, it never takes any away.
benchmark::internal::Benchmark* fastestOfFive(benchmark::internal::Benchmark* b);

// Element counts of the scale series, and the nesting levels measured.
inline constexpr int kScaleSizes[] = {10, 100, 1000, 10000};
int nestingLevels(int index); // 0 when past the last

} // namespace yxbench
