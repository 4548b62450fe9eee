/*
 * Loads the corpus files once and sorts their statements by which parsers can handle them. Each
 * text must pass both parsers to enter `parsed`, and must also survive libpg_query's deparse to
 * enter `written`, so benchmarks on either list compare equal work. The byte totals grow together
 * with the lists and serve as the base for rates.
 */
#include "corpus_set.h"

#include <pg_query.h>

#include <fstream>
#include <sstream>

#include "model/components.h"
#include "platform/ostra/corpus_statements.h"
#include "sql/query_parser.h"

namespace yxbench {

namespace {

bool oursAccepts(const std::string& sql)
{
    YX::Component::SQL::SQLSelectStmtComponent statement;
    std::string error;
    YX::YXQueryParser::parse(&statement, sql, YX::DatabaseTypePostgreSQL, "public", nullptr, &error, nullptr);
    return error.empty();
}

bool pgQueryAccepts(const std::string& sql)
{
    PgQueryParseResult result = pg_query_parse(sql.c_str());
    const bool ok = !result.error;
    pg_query_free_parse_result(result);
    return ok;
}

bool pgQueryDeparses(const std::string& sql)
{
    PgQueryProtobufParseResult tree = pg_query_parse_protobuf(sql.c_str());
    bool ok = !tree.error;
    // Only a tree that parsed without error is deparsed, but the parse result is freed either way.
    if (ok) {
        PgQueryDeparseResult text = pg_query_deparse_protobuf(tree.parse_tree);
        ok = !text.error;
        pg_query_free_deparse_result(text);
    }
    pg_query_free_protobuf_parse_result(tree);
    return ok;
}

CorpusSet load(const std::string& folder, const std::string& name, const std::string& file)
{
    CorpusSet set;
    set.name = name;
    const std::string text = ostra_test::readCorpusFile(folder + "/sqlglot/" + file);
    for (const std::string& piece : ostra_test::statementsBySemicolon(text)) {
        std::string sql = ostra_test::withoutLeadingCommentLines(piece);
        if (sql.empty())
            continue;
        // Counted before the filter, so statementsInFile minus parsed.size() is the number of
        // statements that one parser or both refused.
        ++set.statementsInFile;
        if (!oursAccepts(sql) || !pgQueryAccepts(sql))
            continue;
        set.parsedBytes += sql.size();
        set.parsed.push_back(sql);
        if (pgQueryDeparses(sql)) {
            set.writtenBytes += sql.size();
            set.written.push_back(sql);
        }
    }
    return set;
}

} // namespace

const std::vector<CorpusSet>& corpusSets()
{
    // Built on the first call and kept until the process ends, so callers may hold pointers to its
    // elements.
    static const std::vector<CorpusSet> sets = [] {
        std::vector<CorpusSet> all;
        const std::string folder = ostra_test::corpusDir();
        if (folder.empty())
            return all;
        all.push_back(load(folder, "tpch", "tpc-h.sql"));
        all.push_back(load(folder, "tpcds", "tpc-ds.sql"));
        return all;
    }();
    return sets;
}

} // namespace yxbench
