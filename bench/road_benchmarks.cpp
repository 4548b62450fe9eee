// Parsing as a host parses: yx_parseQuery on an engine through the exported
// C interface, with the completion, the notifications and the candidate walk
// that follow it, on the statements that corpus_benchmarks.cpp gives
// pg_query_parse.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "benchmarks.h"
#include "corpus_set.h"
#include "host_road.h"

namespace yxbench {

namespace {

// One engine per catalog, kept for the whole run as a host keeps the engine
// of a window; warmed with every statement once, so that a full catalog's
// tree is filled before the timing starts.
HostEngine& keptEngine(Catalog catalog, const CorpusSet& set)
{
    static std::map<Catalog, std::unique_ptr<HostEngine>> engines;
    std::unique_ptr<HostEngine>& engine = engines[catalog];
    if (!engine)
        engine = std::make_unique<HostEngine>(postgresql(), catalog);
    for (const std::string& sql : set.parsed)
        engine->parse(sql);
    return *engine;
}

void finishRoad(benchmark::State& state, const CorpusSet* set, long fetches)
{
    setCorpusCounters(state, set->parsedBytes, set->parsed.size());
    state.counters["fetches"] = static_cast<double>(fetches) / static_cast<double>(state.iterations());
}

void roadKept(benchmark::State& state, const CorpusSet* set, Catalog catalog)
{
    HostEngine& engine = keptEngine(catalog, *set);
    const long before = engine.fetches();
    for (auto _ : state)
        for (const std::string& sql : set->parsed)
            if (!engine.parse(sql)) {
                state.SkipWithError("rejected through the engine");
                return;
            }
    finishRoad(state, set, engine.fetches() - before);
}

void roadNewEngine(benchmark::State& state, const CorpusSet* set, Catalog catalog)
{
    long fetches = 0;
    for (auto _ : state)
        for (const std::string& sql : set->parsed) {
            HostEngine engine(postgresql(), catalog);
            if (!engine.parse(sql)) {
                state.SkipWithError("rejected through the engine");
                return;
            }
            fetches += engine.fetches();
        }
    finishRoad(state, set, fetches);
}

} // namespace

void registerRoadBenchmarks()
{
    for (const CorpusSet& set : corpusSets()) {
        const CorpusSet* s = &set;
        const std::string& c = set.name;
        for (Catalog catalog : {Catalog::Empty, Catalog::Full}) {
            const std::string kind = catalog == Catalog::Empty ? "empty" : "full";
            fastestOfFive(benchmark::RegisterBenchmark(("road/kept-" + kind + "/" + c).c_str(), roadKept, s, catalog));
            fastestOfFive(
                benchmark::RegisterBenchmark(("road/new-" + kind + "/" + c).c_str(), roadNewEngine, s, catalog));
        }
    }
}

} // namespace yxbench
