/*
 * Collects benchmark results by name as they are reported, then prints them as comparisons once
 * the runs are over. The reporter fills a map, and the summary looks names up in it, so the names
 * built here must match the registered ones exactly. Ratios against libpg_query, growth over the
 * scale sizes and, when built in, the diagram's part each add to one count of missed targets. A
 * result that is absent is shown as such and is not counted as a miss.
 */
#include "summary.h"

#include <cstdio>

#include "benchmarks.h"
#include "corpus_set.h"
#include "diagram_benchmarks.h"
#include "road.h"
#include "shapes.h"

namespace yxbench {

// Keeps one result per benchmark and passes the runs on unchanged, so the console still shows the
// repetitions and aggregates that are skipped here.
void KeepingReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Repeated benchmarks count by their fastest run ("min"), the others
        // by their one run.
        const bool repeated = run.repetitions > 1;
        // With five repetitions the five single runs and the other aggregates are passed over and
        // only "min" is kept; without this test, whichever came last would overwrite the rest.
        if (repeated ? run.run_type != Run::RT_Aggregate || run.aggregate_name != "min"
                     : run.run_type != Run::RT_Iteration)
            continue;
        Result r;
        if (run.error_occurred) {
            r.error = run.error_message;
        } else if (run.iterations > 0) {
            // CPU time: the runs are single-threaded, and it is less disturbed than
            // the wall clock on a busy machine.
            r.nsPerIteration = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            // "bytes" is an amount per iteration and is divided by the seconds of one: 2,000,000
            // bytes in 4,000,000 ns give 500 MB/s. "bytes_per_second" is already a rate and is
            // read only when "bytes" is absent.
            if (auto it = run.counters.find("bytes"); it != run.counters.end())
                r.bytesPerSecond = it->second.value / (r.nsPerIteration / 1e9);
            else if (auto rate = run.counters.find("bytes_per_second"); rate != run.counters.end())
                r.bytesPerSecond = rate->second.value;
            if (auto it = run.counters.find("statements"); it != run.counters.end())
                r.statements = it->second.value;
            if (auto it = run.counters.find("fetches"); it != run.counters.end())
                r.fetches = it->second.value;
        }
        // The function name alone is the key, without the suffix that the library adds for
        // repetitions, so lookups can use the name given at registration. A second run of the same
        // name replaces the first.
        results[run.run_name.function_name] = r;
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

// Null covers an absent benchmark, a failed one and one without a positive time, so callers may
// divide by the time of what they get.
const Result* find(const std::map<std::string, Result>& results, const std::string& name)
{
    auto it = results.find(name);
    return it == results.end() || !it->second.error.empty() || it->second.nsPerIteration <= 0 ? nullptr
                                                                                                : &it->second;
}

std::string mbps(double bytesPerSecond)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB/s", bytesPerSecond / 1e6);
    return text;
}

// ours / theirs in time; `faster` is how many times faster ours must be,
// 0 for a figure without a target.
int compare(const std::map<std::string, Result>& results, const std::string& what, const std::string& ours,
            const std::string& theirs, double faster)
{
    const Result* a = find(results, ours);
    const Result* b = find(results, theirs);
    // A filtered run lacks many names, so a missing side is reported and counts as no miss.
    if (!a || !b) {
        std::printf("  %-50s not measured\n", what.c_str());
        return 0;
    }
    // With ours at 2 ms, theirs at 8 ms and a factor of 3, the ratio is 0.25 and 0.25 * 3 = 0.75,
    // so the target is met; the limit on the ratio is 1 / 3 = 0.333. A factor of 0 makes the test
    // hold whatever the ratio.
    const double ratio = a->nsPerIteration / b->nsPerIteration;
    const bool met = ratio * faster <= 1.0;
    // Stays empty for a figure without a target. The limit is passed with either text, but only
    // the missed one has a place for it.
    char needed[48] = "";
    if (faster > 0)
        std::snprintf(needed, sizeof needed, met ? "  [target met]" : "  [TARGET MISSED: needs <= %.3f]", 1.0 / faster);
    std::printf("  %-50s ours/theirs time %.3f (%.1fx faster)  ours %s, theirs %s, %.1f us/stmt ours%s\n",
                what.c_str(), ratio, 1.0 / ratio, mbps(a->bytesPerSecond).c_str(), mbps(b->bytesPerSecond).c_str(),
                a->statements > 0 ? a->nsPerIteration / a->statements / 1e3 : 0.0, needed);
    return faster > 0 && !met;
}

// Candidate fetches per statement of a road benchmark.
void printFetches(const std::map<std::string, Result>& results, const std::string& name)
{
    // Both counters are per iteration, so 198 fetches over 99 statements print as 2.00.
    if (const Result* r = find(results, name); r && r->statements > 0)
        std::printf("  %-50s %.2f candidate fetches per statement\n", "", r->fetches / r->statements);
}

} // namespace

int printSummary(const std::map<std::string, Result>& results)
{
    int missed = 0;
    std::printf("\n==== summary (CPU time per iteration; writes use the test host's quoting unless said)\n"
                "road: yx_parseQuery through the exported interface, as a host parses (host services, completion, "
                "notifications, candidate walk);\n"
                "direct parser: the query parser alone, into a statement of its own, without an engine\n");
    for (const CorpusSet& set : corpusSets()) {
        const std::string& c = set.name;
        if (c == "tpcds-joins")
            std::printf("%s: the %zu of them with at least %d tables (%zu bytes), %zu deparsed by libpg_query (%zu "
                        "bytes)\n",
                        c.c_str(), set.parsed.size(), kJoinHeavyTables, set.parsedBytes, set.written.size(),
                        set.writtenBytes);
        else
            std::printf("%s: %d statements in the file, %zu accepted by both parsers (%zu bytes), %zu of them "
                        "deparsed by libpg_query (%zu bytes)\n",
                        c.c_str(), set.statementsInFile, set.parsed.size(), set.parsedBytes, set.written.size(),
                        set.writtenBytes);
        // Through yx_parseQuery as a host parses, then the query parser alone.
        const double road = c == "tpcds-joins" ? 3.0 : 4.0;
        // The kept engine is held to a target on both catalogs: a ratio of at most 0.333 on the
        // join-heavy set and 0.25 on the others.
        for (const char* catalog : {"empty", "full"}) {
            const std::string kept = std::string("road/kept-") + catalog + "/" + c;
            missed += compare(results, std::string("road, kept engine, ") + catalog + " catalog vs pg_query_parse",
                              kept, "parse/pg_query_parse/" + c, road);
            printFetches(results, kept);
        }
        // A new engine for each statement has its setup in the time; the factor is 0, so the
        // result of compare is always 0 and is dropped.
        for (const char* catalog : {"empty", "full"}) {
            const std::string fresh = std::string("road/new-") + catalog + "/" + c;
            compare(results, std::string("road, new engine, ") + catalog + " catalog vs pg_query_parse", fresh,
                    "parse/pg_query_parse/" + c, 0);
            printFetches(results, fresh);
        }
        missed +=
            compare(results, "direct parser vs pg_query_parse", "parse/ours/" + c, "parse/pg_query_parse/" + c, 3);
        compare(results, "ostra alone vs pg_query_parse", "parse/ostra/" + c, "parse/pg_query_parse/" + c, 0);
        compare(results, "direct parser vs pg_query_parse_protobuf", "parse/ours/" + c,
                "parse/pg_query_parse_protobuf/" + c, 0);
        // Each dialect's writer is measured against the same deparse figure and can add a miss of
        // its own.
        for (const Dialect& d : dialects())
            missed += compare(results, "write " + std::string(d.name) + " vs deparse",
                              "write/ours-" + std::string(d.name) + "/" + c, "write/pg_query_deparse_protobuf/" + c, 3);
        compare(results, "write postgresql, names unquoted", "write/ours-postgresql-unquoted/" + c,
                "write/pg_query_deparse_protobuf/" + c, 0);
        compare(results, "round trip vs parse_protobuf+deparse", "roundtrip/ours/" + c, "roundtrip/pg_query/" + c, 0);
    }

    std::printf("\nscale series (fastest of five runs, time per element; 10x the elements must cost at most 12x the "
                "time)\n");
    // The size headings are fixed text, so they have to be changed together with kScaleSizes,
    // which fills the cells below them.
    std::printf("  %-22s %12s %12s %12s %12s   %s\n", "step/shape", "n=10", "n=100", "n=1000", "n=10000",
                "worst 10x step");
    for (const char* step : {"parse", "write", "roundtrip", "pg_query_parse"})
        for (const Shape& shape : linearShapes()) {
            const std::string row = std::string(step) + "/" + shape.name;
            std::printf("  %-22s", row.c_str());
            double previous = 0, worst = 0;
            for (int n : kScaleSizes) {
                const Result* r = find(results, "scale/" + row + "/" + std::to_string(n));
                if (!r) {
                    std::printf(" %12s", "-");
                    // Forgetting the last time keeps a step from spanning a missing size, where
                    // 100x the elements would be judged by the rule for 10x.
                    previous = 0;
                    continue;
                }
                // The cell shows time per element, but the growth is taken from whole times:
                // 200,000 ns for 1,000 elements and 2,600,000 ns for 10,000 print as 200.0 and
                // 260.0 ns and make a step of 13.0x, over the limit.
                std::printf(" %9.1f ns", r->nsPerIteration / n);
                if (previous > 0 && r->nsPerIteration / previous > worst)
                    worst = r->nsPerIteration / previous;
                previous = r->nsPerIteration;
            }
            // The libpg_query rows are there to compare with and never count as a miss. A row
            // without two neighbouring sizes measured keeps a worst step of 0 and passes.
            const bool ours = std::string(step) != "pg_query_parse";
            // The heading above the series states this limit in its own text, so the two have to
            // change together.
            const bool met = worst <= 12.0;
            std::printf("   %.1fx%s\n", worst, ours ? (met ? "" : "  [NOT LINEAR]") : "  (anchor)");
            missed += ours && !met;
        }

    std::printf("\nnested subqueries (each level's text is read again at the levels around it: not held to the "
                "linear rule)\n");
    // The levels end at the first index for which nestingLevels gives 0.
    for (int i = 0; nestingLevels(i); ++i) {
        const std::string levels = std::to_string(nestingLevels(i));
        std::printf("  levels %-5s", levels.c_str());
        for (const char* step : {"parse", "write", "pg_query_parse"}) {
            // Looked up in the map directly, because find would hide a failed run and here the
            // rejection is itself a result, shown with the first 60 characters of its message. A
            // step that was not run leaves no cell.
            auto it = results.find(std::string("nested/") + step + "/" + levels);
            if (it == results.end())
                continue;
            if (!it->second.error.empty())
                std::printf("  %s: rejected (%s)", step, it->second.error.substr(0, 60).c_str());
            else
                std::printf("  %s %.1f us", step, it->second.nsPerIteration / 1e3);
        }
        std::printf("\n");
    }
#ifdef YX_BENCH_DIAGRAM
    // Built in under the same macro that makes main register the diagram benchmarks.
    missed += printDiagramSummary(results);
#endif
    return missed;
}

} // namespace yxbench
