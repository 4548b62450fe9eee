#include "memory_report.h"

#include <pg_query.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "corpus_set.h"
#include "heap_meter.h"
#include "host_road.h"
#include "road.h"
#include "shapes.h"

namespace yxbench {

namespace {

using Statement = std::unique_ptr<YX::Component::SQL::SQLSelectStmtComponent>;

// Peak bytes above the live size at the start, while `work` runs.
template <typename Work> size_t peakOf(Work&& work)
{
    // The peak is one shared counter that is reset here, so calls must not be nested, and heap use
    // by another thread would be counted too.
    const size_t base = heapResetPeak();
    work();
    return heapPeakBytes() - base;
}

size_t oursPeak(const std::string& sql, size_t* kept = nullptr)
{
    // Declared outside the lambda so that the model is still alive when `after` is read; it is
    // freed when oursPeak returns.
    Statement statement;
    size_t after = 0;
    const size_t peak = peakOf([&] {
        const size_t before = heapLiveBytes();
        statement = parseStatement(sql, postgresql());
        after = heapLiveBytes() - before;
    });
    if (kept)
        *kept = after;
    return peak;
}

// Through yx_parseQuery on an engine whose statement held the model of an
// earlier parse of the same text: the old model goes as the new one is made.
size_t roadPeak(const std::string& sql)
{
    HostEngine engine(postgresql(), Catalog::Empty);
    engine.parse(sql);
    return peakOf([&] { engine.parse(sql); });
}

size_t pgQueryPeak(const std::string& sql)
{
    // Freeing inside the measured work does not lower the figure, because the peak has already
    // been recorded.
    return peakOf([&] {
        PgQueryParseResult result = pg_query_parse(sql.c_str());
        pg_query_free_parse_result(result);
    });
}

// Gives bytes per KB of text, so callers divide by 1024 once more for KB/KB: 40960 bytes for 2048
// bytes of text give 20480, printed as 20.0.
double perKB(size_t bytes, size_t textBytes)
{
    return static_cast<double>(bytes) / (static_cast<double>(textBytes) / 1024.0);
}

} // namespace

void printMemoryReport()
{
    std::printf("\npeak heap while parsing, per KB of SQL text\n");
    for (const CorpusSet& set : corpusSets()) {
        if (set.name != "tpcds")
            continue;
        size_t oursSum = 0, keptSum = 0, theirsSum = 0;
        double oursWorst = 0, theirsWorst = 0;
        for (const std::string& sql : set.parsed) {
            size_t kept = 0;
            const size_t ours = oursPeak(sql, &kept), theirs = pgQueryPeak(sql);
            oursSum += ours;
            keptSum += kept;
            theirsSum += theirs;
            oursWorst = std::max(oursWorst, perKB(ours, sql.size()));
            theirsWorst = std::max(theirsWorst, perKB(theirs, sql.size()));
        }
        std::printf("  TPC-DS, one statement at a time (%zu statements, %.1f KB): ours %.1f KB/KB (worst statement "
                    "%.1f), model kept %.1f KB/KB; pg_query_parse %.1f KB/KB (worst %.1f)\n",
                    set.parsed.size(), set.parsedBytes / 1024.0, perKB(oursSum, set.parsedBytes) / 1024.0,
                    oursWorst / 1024.0, perKB(keptSum, set.parsedBytes) / 1024.0,
                    perKB(theirsSum, set.parsedBytes) / 1024.0, theirsWorst / 1024.0);
        // The component storage and ostra keep freed blocks for the next
        // statement, so these peaks count only heap beyond what earlier
        // parses left for reuse; the two figures below are whole footprints.
        std::printf("    (new heap only: blocks kept for reuse by earlier parses are not counted again)\n");
        std::vector<Statement> all;
        const size_t held = peakOf([&] {
            for (const std::string& sql : set.parsed)
                all.push_back(parseStatement(sql, postgresql()));
        });
        std::printf("  TPC-DS, every model held at once: peak %.1f KB for %.1f KB of text = %.1f KB/KB\n",
                    held / 1024.0, set.parsedBytes / 1024.0, perKB(held, set.parsedBytes) / 1024.0);
    }
    // A long join chain, and a select list of 1.68 million columns (a 16 MB text).
    const struct {
        const char* what;
        std::string sql;
    } large[] = {{"10,000 joins", joinsStatement(10000)}, {"1,680,000 columns", columnsStatement(1680000)}};
    for (const auto& [what, sql] : large) {
        size_t kept = 0;
        const size_t ours = oursPeak(sql, &kept), road = roadPeak(sql), theirs = pgQueryPeak(sql);
        std::printf("  %s (%.1f KB): ours peak %.1f KB/KB (%.1f MB), model kept %.1f KB/KB; parsed again through "
                    "yx_parseQuery, new heap beyond the earlier model %.1f KB/KB (%.1f MB); pg_query_parse peak "
                    "%.1f KB/KB (%.1f MB)%s\n",
                    what, sql.size() / 1024.0, perKB(ours, sql.size()) / 1024.0, ours / 1048576.0,
                    perKB(kept, sql.size()) / 1024.0, perKB(road, sql.size()) / 1024.0, road / 1048576.0,
                    perKB(theirs, sql.size()) / 1024.0, theirs / 1048576.0,
                    std::max(ours, road) <= theirs ? "" : "  [ABOVE pg_query_parse]");
    }
}

} // namespace yxbench
