// Generated statements of growing size: the cost per element must stay flat.

#include <benchmark/benchmark.h>
#include <pg_query.h>

#include <algorithm>
#include <vector>

#include "benchmarks.h"
#include "road.h"
#include "shapes.h"
#include "sql/query_parser.h"

namespace yxbench {

namespace {

using YX::Component::SQL::SQLSelectStmtComponent;

// Times the parser alone on one generated text. The items rate counts elements, not statements: 50
// iterations over 100 joins give 5,000 items, so rates of different sizes compare directly.
void parse(benchmark::State& state, std::string sql, int elements)
{
    const Dialect& d = postgresql();
    for (auto _ : state) {
        // A fresh statement each time keeps iterations independent. It is built and destroyed
        // inside the loop, so the measured time includes allocating and freeing the tree.
        SQLSelectStmtComponent statement;
        std::string error;
        YX::YXQueryParser::parse(&statement, sql, d.type, d.schema, nullptr, &error, nullptr);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sql.size()));
    state.SetItemsProcessed(state.iterations() * elements);
}

void write(benchmark::State& state, std::string sql, int elements)
{
    // Parsed once before the timed loop, so only the writer is measured.
    auto model = parseStatement(sql, postgresql());
    if (!model) {
        state.SkipWithError("not parsed");
        return;
    }
    auto writer = makeWriter(postgresql());
    for (auto _ : state) {
        std::string text = writer->stringify(model.get());
        // Keeps the optimiser from treating the written text as unused and dropping work.
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sql.size()));
    state.SetItemsProcessed(state.iterations() * elements);
}

void roundTrip(benchmark::State& state, std::string sql, int elements)
{
    const Dialect& d = postgresql();
    // One writer serves all iterations, so its construction stays out of the measured time, as in
    // write().
    auto writer = makeWriter(d);
    for (auto _ : state) {
        SQLSelectStmtComponent statement;
        std::string error;
        YX::YXQueryParser::parse(&statement, sql, d.type, d.schema, nullptr, &error, nullptr);
        std::string text = writer->stringify(&statement);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sql.size()));
    state.SetItemsProcessed(state.iterations() * elements);
}

void parsePgQuery(benchmark::State& state, std::string sql, int elements)
{
    for (auto _ : state) {
        PgQueryParseResult result = pg_query_parse(sql.c_str());
        const bool failed = result.error != nullptr;
        // The message belongs to the parse result, so it is copied before the result is freed and
        // used only afterwards.
        std::string message = failed && result.error->message ? result.error->message : "";
        pg_query_free_parse_result(result);
        if (failed) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sql.size()));
    state.SetItemsProcessed(state.iterations() * elements);
}

} // namespace

// Steps through the nesting depths and ends them with 0, which stops the loops here and in
// printSummary(). Only the upper bound is checked, so index must not be negative, and a depth of 0
// in the list would cut the series short.
int nestingLevels(int index)
{
    static const int levels[] = {10, 100, 300, 999};
    return index < static_cast<int>(std::size(levels)) ? levels[index] : 0;
}

// The names built here are the keys by which printSummary() looks results up, for example
// scale/parse/joins/1000 or nested/write/300. A change to a prefix or to the order of the parts
// must be made in both places.
void registerScaleBenchmarks()
{
    for (const Shape& shape : linearShapes())
        for (int n : kScaleSizes) {
            const std::string sql = shape.make(n);
            const std::string tail = std::string(shape.name) + "/" + std::to_string(n);
            fastestOfFive(benchmark::RegisterBenchmark(("scale/parse/" + tail).c_str(), parse, sql, n));
            fastestOfFive(benchmark::RegisterBenchmark(("scale/write/" + tail).c_str(), write, sql, n));
            fastestOfFive(benchmark::RegisterBenchmark(("scale/roundtrip/" + tail).c_str(), roundTrip, sql, n));
            fastestOfFive(benchmark::RegisterBenchmark(("scale/pg_query_parse/" + tail).c_str(), parsePgQuery, sql, n));
        }
    for (int i = 0; nestingLevels(i); ++i) {
        const int levels = nestingLevels(i);
        const std::string sql = nestedStatement(levels);
        const std::string tail = std::to_string(levels);
        benchmark::RegisterBenchmark(("nested/parse/" + tail).c_str(), parse, sql, levels)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("nested/write/" + tail).c_str(), write, sql, levels)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("nested/pg_query_parse/" + tail).c_str(), parsePgQuery, sql, levels)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace yxbench
