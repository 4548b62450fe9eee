/*
 * Builds the lists of SQL texts that the benchmarks run on, once per process, and keeps them until
 * it ends. A corpus file is cut into statements, and a text stays only if both parsers accept it;
 * those that libpg_query can also write back go into a second list. The join-heavy set is filtered
 * from the set loaded just before it, so the order of loading matters. The table names are
 * gathered afterwards from the finished sets. Without a corpus folder all results are empty and
 * nothing fails.
 */
#include "corpus_set.h"

#include <pg_query.h>

#include <set>

#include "model/components.h"
#include "model/source_tree_search.h"
#include "platform/ostra/corpus_statements.h"
#include "road.h"
#include "sql/query_parser.h"

namespace yxbench {

namespace {

using namespace YX::Component::SQL;

// Parses into a model that is thrown away; only an empty error text counts as acceptance.
bool oursAccepts(const std::string& sql)
{
    SQLSelectStmtComponent statement;
    std::string error;
    YX::YXQueryParser::parse(&statement, sql, YX::DatabaseTypePostgreSQL, "public", nullptr, &error, nullptr);
    return error.empty();
}

// The names of the tables of a statement's FROM clauses, subqueries included.
void collectTables(const SQLSelectStmtComponent& statement, std::vector<std::string>& names)
{
    // The walk starts at the FROM tree, so a subquery in WHERE adds no names. Repeats are kept: a
    // table joined to itself is listed twice.
    for (SQLAbstractSourceComponent* source : YX::collectSourceTreeComponents(statement.sourceExpr->root)) {
        if (auto* table = dynamic_cast<SQLIdentifierSourceComponent*>(source))
            names.push_back(table->objectName);
        else if (auto* subquery = dynamic_cast<SQLSubquerySourceComponent*>(source); subquery && subquery->statement)
            collectTables(*subquery->statement, names);
    }
}

std::vector<std::string> tablesOf(const std::string& sql)
{
    std::vector<std::string> names;
    // A text that does not parse gives no statement and so an empty list, which counts as zero
    // tables.
    if (auto statement = parseStatement(sql, postgresql()))
        collectTables(*statement, names);
    return names;
}

bool pgQueryAccepts(const std::string& sql)
{
    PgQueryParseResult result = pg_query_parse(sql.c_str());
    // The error belongs to the result, so it is tested before the result is freed.
    const bool ok = !result.error;
    pg_query_free_parse_result(result);
    return ok;
}

bool pgQueryDeparses(const std::string& sql)
{
    PgQueryProtobufParseResult tree = pg_query_parse_protobuf(sql.c_str());
    bool ok = !tree.error;
    // Only a tree that parsed without an error is handed to the deparser. The parse result is
    // freed below in either case.
    if (ok) {
        PgQueryDeparseResult text = pg_query_deparse_protobuf(tree.parse_tree);
        ok = !text.error;
        pg_query_free_deparse_result(text);
    }
    pg_query_free_protobuf_parse_result(tree);
    return ok;
}

void add(CorpusSet& set, const std::string& sql)
{
    // Each byte count must match its list, so both change only here. A text of 400 bytes that
    // cannot be deparsed adds 400 to parsedBytes and nothing to writtenBytes.
    set.parsedBytes += sql.size();
    set.parsed.push_back(sql);
    if (pgQueryDeparses(sql)) {
        set.writtenBytes += sql.size();
        set.written.push_back(sql);
    }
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
        // Counted before the parsers are asked: 22 here and 20 in `parsed` means that two were
        // refused. Pieces that held only comments are not counted.
        ++set.statementsInFile;
        if (oursAccepts(sql) && pgQueryAccepts(sql))
            add(set, sql);
    }
    return set;
}

CorpusSet joinHeavy(const CorpusSet& from)
{
    CorpusSet set;
    set.name = from.name + "-joins";
    set.statementsInFile = from.statementsInFile;
    // Tables are counted as often as they are named, so three tables named seven times in all are
    // enough.
    for (const std::string& sql : from.parsed)
        if (static_cast<int>(tablesOf(sql).size()) >= kJoinHeavyTables)
            add(set, sql);
    return set;
}

} // namespace

const std::vector<CorpusSet>& corpusSets()
{
    // A static local is built on the first call only. Later calls return the same vector, so
    // pointers to its sets stay valid.
    static const std::vector<CorpusSet> sets = [] {
        std::vector<CorpusSet> all;
        const std::string folder = ostra_test::corpusDir();
        if (folder.empty())
            return all;
        all.push_back(load(folder, "tpch", "tpc-h.sql"));
        all.push_back(load(folder, "tpcds", "tpc-ds.sql"));
        // At this point back() is the TPC-DS set. A set loaded between the two lines would be
        // filtered in its place.
        all.push_back(joinHeavy(all.back()));
        return all;
    }();
    return sets;
}

const std::vector<std::string>& corpusTables()
{
    static const std::vector<std::string> tables = [] {
        // The std::set both sorts the names and drops the repeats.
        std::set<std::string> names;
        for (const CorpusSet& set : corpusSets())
            for (const std::string& sql : set.parsed)
                for (std::string& name : tablesOf(sql))
                    names.insert(std::move(name));
        return std::vector<std::string>(names.begin(), names.end());
    }();
    return tables;
}

} // namespace yxbench
