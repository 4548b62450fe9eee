// TPC-H and TPC-DS, our road against libpg_query's on the same statements.

#include <benchmark/benchmark.h>
#include <pg_query.h>

#include "platform/ostra/ostra.h"

#include <stdexcept>

#include "benchmarks.h"
#include "corpus_set.h"
#include "road.h"
#include "model/host_service_hooks.h"
#include "sql/query_parser.h"

namespace yxbench {

namespace {

using YX::Component::SQL::SQLSelectStmtComponent;

// Times the way from text to model. The texts were accepted when the set was made, so the error
// string is not looked at here.
void parseOurs(benchmark::State& state, const CorpusSet* set)
{
    const Dialect& d = postgresql();
    for (auto _ : state)
        for (const std::string& sql : set->parsed) {
            // A fresh model for each text, so that nothing carries over from the one before. Its
            // destruction falls inside the timed loop, just as the libpg_query benchmarks free
            // their results there.
            SQLSelectStmtComponent statement;
            std::string error;
            YX::YXQueryParser::parse(&statement, sql, d.type, d.schema, nullptr, &error, nullptr);
            benchmark::DoNotOptimize(statement.selectColumnExpr);
        }
    setCorpusCounters(state, set->parsedBytes, set->parsed.size());
}

// The SQL parser alone (one parse of each text, no model): the share of the
// road that the query parser does not control.
void parseOstra(benchmark::State& state, const CorpusSet* set)
{
    for (auto _ : state)
        for (const std::string& sql : set->parsed) {
            // Creating and freeing the handle are both timed, so the figure can be set against
            // parse/ours, which also pays for its cleanup.
            OstraHandle* handle = ostra_create(OSTRA_DIALECT_POSTGRESQL, sql.c_str(), OSTRA_PARSE_FULL);
            benchmark::DoNotOptimize(ostra_last_stmt_type(handle));
            ostra_free(handle);
        }
    setCorpusCounters(state, set->parsedBytes, set->parsed.size());
}

void parsePgQuery(benchmark::State& state, const CorpusSet* set)
{
    for (auto _ : state)
        for (const std::string& sql : set->parsed) {
            // This call delivers the tree as JSON text, so the time includes writing that text.
            PgQueryParseResult result = pg_query_parse(sql.c_str());
            benchmark::DoNotOptimize(result.parse_tree);
            pg_query_free_parse_result(result);
        }
    setCorpusCounters(state, set->parsedBytes, set->parsed.size());
}

void parsePgQueryProtobuf(benchmark::State& state, const CorpusSet* set)
{
    for (auto _ : state)
        for (const std::string& sql : set->parsed) {
            // The same parser with the tree packed as protobuf, the form that the deparser takes.
            PgQueryProtobufParseResult result = pg_query_parse_protobuf(sql.c_str());
            benchmark::DoNotOptimize(result.parse_tree.data);
            pg_query_free_protobuf_parse_result(result);
        }
    setCorpusCounters(state, set->parsedBytes, set->parsed.size());
}

// Every dialect writes the models read as PostgreSQL, so that all writes and
// libpg_query's deparse cover the same statements.
void writeOurs(benchmark::State& state, const CorpusSet* set, const Dialect* d)
{
    // The models are parsed before the timed loop and reused in every iteration, so only the
    // writing is measured. The same holds for the writer, which is made once.
    std::vector<std::unique_ptr<SQLSelectStmtComponent>> models;
    for (const std::string& sql : set->written)
        models.push_back(parseStatement(sql, postgresql()));
    auto writer = makeWriter(*d);
    size_t outBytes = 0;
    for (auto _ : state)
        for (auto& model : models) {
            std::string text = writer->stringify(model.get());
            // Summed over all iterations and divided by their number at the end: two iterations of
            // 3000 bytes each give 6000 / 2 = 3000.
            outBytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    // The bytes counted are those of the source texts, not of the output. Rates of different
    // dialects thus rest on the same amount of work, even where their texts differ in length;
    // out_bytes shows the output.
    setCorpusCounters(state, set->writtenBytes, set->written.size());
    state.counters["out_bytes"] = static_cast<double>(outBytes) / static_cast<double>(state.iterations());
}

// The writer's own cost: names written as they are, without the host's
// quoting callback.
void writeOursUnquoted(benchmark::State& state, const CorpusSet* set, const Dialect* d)
{
    // The exchange empties the hook and keeps the old one in a single step. The hook is shared by
    // the whole process, so it is empty for everything that runs inside writeOurs, the parsing of
    // the models included.
    auto hook = YX::YXHostServiceHooks::quoteIdentifier.exchange(nullptr);
    writeOurs(state, set, d);
    // Without this, the write and round trip benchmarks that run later would leave out the quoting
    // too.
    YX::YXHostServiceHooks::quoteIdentifier.store(hook);
}

void deparsePgQuery(benchmark::State& state, const CorpusSet* set)
{
    // Parsed outside the timed loop, like the models in writeOurs. The set keeps in `written` only
    // texts that libpg_query has already parsed and deparsed, so the errors are not tested again.
    std::vector<PgQueryProtobufParseResult> trees;
    for (const std::string& sql : set->written)
        trees.push_back(pg_query_parse_protobuf(sql.c_str()));
    for (auto _ : state)
        for (const PgQueryProtobufParseResult& tree : trees) {
            PgQueryDeparseResult text = pg_query_deparse_protobuf(tree.parse_tree);
            benchmark::DoNotOptimize(text.query);
            pg_query_free_deparse_result(text);
        }
    // Every iteration reads the same trees, so they can be freed only after the last one.
    for (PgQueryProtobufParseResult& tree : trees)
        pg_query_free_protobuf_parse_result(tree);
    setCorpusCounters(state, set->writtenBytes, set->written.size());
}

// Text to model and back to text. The model is made anew for each statement, while the writer is
// kept, so creating a writer is not part of the time.
void roundTripOurs(benchmark::State& state, const CorpusSet* set)
{
    const Dialect& d = postgresql();
    auto writer = makeWriter(d);
    for (auto _ : state)
        for (const std::string& sql : set->written) {
            SQLSelectStmtComponent statement;
            std::string error;
            YX::YXQueryParser::parse(&statement, sql, d.type, d.schema, nullptr, &error, nullptr);
            std::string text = writer->stringify(&statement);
            benchmark::DoNotOptimize(text.data());
        }
    setCorpusCounters(state, set->writtenBytes, set->written.size());
}

void roundTripPgQuery(benchmark::State& state, const CorpusSet* set)
{
    for (auto _ : state)
        for (const std::string& sql : set->written) {
            // The counterpart of roundTripOurs goes through protobuf, because the deparser takes
            // its tree in that form. Both results are freed within the timed loop.
            PgQueryProtobufParseResult tree = pg_query_parse_protobuf(sql.c_str());
            PgQueryDeparseResult text = pg_query_deparse_protobuf(tree.parse_tree);
            benchmark::DoNotOptimize(text.query);
            pg_query_free_deparse_result(text);
            pg_query_free_protobuf_parse_result(tree);
        }
    setCorpusCounters(state, set->writtenBytes, set->written.size());
}

} // namespace

void setCorpusCounters(benchmark::State& state, size_t bytes, size_t statements)
{
    // The totals need the final iteration count, so the benchmarks call this after their loop.
    // With 10 iterations over 50000 bytes, 500000 bytes are reported as processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * statements));
    state.counters["statements"] = static_cast<double>(statements);
    // Per iteration, so that the fastest run's rate can be worked out from
    // its time (a "min" of bytes_per_second would be the slowest run's).
    state.counters["bytes"] = static_cast<double>(bytes);
}

void registerCorpusBenchmarks()
{
    for (const CorpusSet& set : corpusSets()) {
        // The benchmarks run long after this function has returned, so the pointer must stay
        // valid. It does, because corpusSets returns a static vector that is not changed once it
        // is built. When that vector is empty, nothing is registered.
        const CorpusSet* s = &set;
        const std::string& c = set.name;
        fastestOfFive(benchmark::RegisterBenchmark(("parse/ours/" + c).c_str(), parseOurs, s));
        fastestOfFive(benchmark::RegisterBenchmark(("parse/ostra/" + c).c_str(), parseOstra, s));
        fastestOfFive(benchmark::RegisterBenchmark(("parse/pg_query_parse/" + c).c_str(), parsePgQuery, s));
        fastestOfFive(benchmark::RegisterBenchmark(("parse/pg_query_parse_protobuf/" + c).c_str(), parsePgQueryProtobuf, s));
        // The address of each dialect is kept until its benchmark runs, so dialects() must return
        // objects that outlive this loop.
        for (const Dialect& d : dialects())
            fastestOfFive(benchmark::RegisterBenchmark(("write/ours-" + std::string(d.name) + "/" + c).c_str(), writeOurs, s, &d));
        // Only PostgreSQL gets the unquoted run; the difference to write/ours-postgresql is the
        // cost of the quoting callback.
        fastestOfFive(benchmark::RegisterBenchmark(("write/ours-postgresql-unquoted/" + c).c_str(),
                                                   writeOursUnquoted, s, &postgresql()));
        fastestOfFive(benchmark::RegisterBenchmark(("write/pg_query_deparse_protobuf/" + c).c_str(), deparsePgQuery, s));
        fastestOfFive(benchmark::RegisterBenchmark(("roundtrip/ours/" + c).c_str(), roundTripOurs, s));
        fastestOfFive(benchmark::RegisterBenchmark(("roundtrip/pg_query/" + c).c_str(), roundTripPgQuery, s));
    }
}

} // namespace yxbench
