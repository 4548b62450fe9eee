// The whole road on real SQL: text -> components -> text, in every dialect
// that a corpus applies to, checked by the engines that will run it.
//
// For each statement that the query parser builds: parse (model 1), write
// (text 1), parse text 1 (model 2), write (text 2), parse text 2 (model 3),
// write (text 3). Text 3 must equal text 2 and model 3 model 2. The engine of
// the dialect must accept text 1 wherever it accepts the input, and on a
// small TPC-H database the input and text 1 must return the same rows.
//
//   yx_roundtrip [--exceptions FILE] [--record FILE] [--pg CONNINFO]
//                [--mariadb HOST:PORT:USER] [--corpus DIR] [--forms DIR] [--written FILE]
//                [--verbose]
//
// Prints a summary per corpus file and dialect; exits 1 on any failure that
// the exceptions file does not list, 77 (skipped) when there is no corpus.
// --forms adds the statements of the project's own (tests/roundtrip/forms:
// forms that the corpus lacks), named forms/FILE. --written keeps text 1 of
// every statement in the SQL Server, MySQL and MariaDB dialects, one JSON
// object a line with what the MariaDB server made of it, for a parser of
// another make to check (tests/roundtrip/checker/).

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "roundtrip/engines.h"
#include "roundtrip/known_exceptions.h"
#include "roundtrip/model_compare.h"
#include "roundtrip/tpch_seed.h"
#include "platform/ostra/corpus_statements.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"

using namespace YX;
using namespace YX::Test;
using YX::Test::Engine;
using Component::SQL::SQLSelectStmtComponent;

namespace {

// The exit status of a run without a corpus, which ctest and run_engines.sh
// report as skipped.
constexpr int kSkipped = 77;

struct Dialect {
    const char* name;
    DatabaseType type;
    const char* schema; // the parse's default schema and the writer's current schema
};

// The name is printed in the summary and is also part of each failure's exception key, so renaming
// a dialect here leaves its entries in the exceptions file without a match.
const Dialect kDialects[] = {
    {"mysql", DatabaseTypeMySQL, "yx"},          {"mariadb", DatabaseTypeMariaDB, "yx"},
    {"postgresql", DatabaseTypePostgreSQL, "public"}, {"sqlite", DatabaseTypeSQLite, "main"},
    {"oracle", DatabaseTypeOracle, "YX"},        {"sqlserver", DatabaseTypeSQLServer, "dbo"},
    {"dameng", DatabaseTypeDameng, "SYSDBA"},
};

// PostgreSQL's own regression statements are read as PostgreSQL only; the
// dialect-neutral corpora in every dialect.
bool applies(const std::string& file, const Dialect& d)
{
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (file.rfind("postgres-regress/", 0) == 0)
        return d.type == DatabaseTypePostgreSQL;
    return true;
}

// The .sql files of the corpus folder, by name relative to it, in order.
std::vector<std::string> corpusFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // The names are stored with forward slashes on every platform, because applies(),
    // statementsOf() and main() compare them with literals such as "sqlglot/identity.sql".
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".sql")
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    // A directory iterator gives no fixed order; sorting keeps the summary and the list of
    // failures in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The identity file is split by line, the others by semicolon. A piece that is empty once its
// leading comment lines are gone is dropped, so it does not count as a statement.
std::vector<std::string> statementsOf(const std::string& folder, const std::string& file)
{
    const std::string text = ostra_test::readCorpusFile(folder + "/" + file);
    if (file == "sqlglot/identity.sql")
        return ostra_test::statementsByLine(text);
    std::vector<std::string> statements;
    for (const std::string& sql : ostra_test::statementsBySemicolon(text))
        if (std::string statement = ostra_test::withoutLeadingCommentLines(sql); !statement.empty())
            statements.push_back(std::move(statement));
    return statements;
}

// An empty error text is the one sign of success used here. Callers pass a freshly constructed
// component for every parse, so nothing from an earlier statement can mix in.
bool parse(const std::string& text, const Dialect& d, SQLSelectStmtComponent& into)
{
    std::string error;
    YXQueryParser::parse(&into, text, d.type, d.schema, nullptr, &error, nullptr);
    return error.empty();
}

// Writes with a new stringifier each time, so no writer state passes from one text to the next.
// The current schema is set before writing and is the same one that parse() uses as default.
std::string write(SQLSelectStmtComponent& statement, const Dialect& d)
{
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({d.type, 0}));
    writer->setCurrentSchema(d.schema);
    return writer->stringify(&statement);
}

// Counts for one corpus file in one dialect; main() adds part of them to a total. Most count
// statements, but failures and known count failed checks, so a single statement can add several,
// and rowsNonEmpty counts engine runs.
struct Tally {
    int statements = 0, parsed = 0, roundTripped = 0, stableFirstWrite = 0;
    int engineApplicable = 0, engineAccepted = 0;
    int rowsApplicable = 0, rowsSame = 0, rowsNonEmpty = 0; // queries run, same rows, with rows
    int failures = 0, known = 0;
};

// A JSON string of the text: quotes, backslashes and control characters
// escaped; other bytes as they are.
std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// One failed check. The key holds the file, the dialect, the check and the hash of the statement,
// in that order; main() reads them by position.
struct Failure {
    ExceptionKey key;
    std::string detail;
    std::string sql;
};

class Run {
public:
    KnownExceptions exceptions;
    std::vector<Failure> failures;
    std::vector<Failure> knownFailures;
    bool verbose = false;
    std::ofstream written; // open with --written

    // Engines that judge each dialect's text, and those that hold the TPC-H data.
    std::map<DatabaseType, std::vector<Engine*>> judges;
    // An engine gets in here only if it can run queries and its seeding succeeded, so this may
    // hold fewer engines than judges does.
    std::map<DatabaseType, std::vector<Engine*>> rowEngines;

    // Files a failed check as known or as new; only new ones affect the exit code. The hash is
    // taken from the input statement and not from the written text, so an exception keeps matching
    // when the writer's output changes.
    void fail(Tally& tally, const std::string& file, const Dialect& d, const std::string& check,
              const std::string& sql, const std::string& detail)
    {
        Failure f{{file, d.name, check, statementHash(sql)}, detail, sql};
        if (exceptions.covers(f.key)) {
            ++tally.known;
            knownFailures.push_back(std::move(f));
        } else {
            ++tally.failures;
            failures.push_back(std::move(f));
        }
    }

    // MySQL's text is judged by the MariaDB server too: it is the nearest
    // engine there is. "-" where no engine judged it or the input itself was
    // refused.
    void keepWritten(const std::string& file, const Dialect& d, const std::string& sql, const std::string& text1)
    {
        if (!written.is_open() ||
            (d.type != DatabaseTypeSQLServer && d.type != DatabaseTypeMySQL && d.type != DatabaseTypeMariaDB))
            return;
        std::string verdict = "-";
        for (Engine* engine : judges[d.type == DatabaseTypeSQLServer ? d.type : DatabaseTypeMariaDB]) {
            if (engine->check(sql).syntaxError)
                continue;
            if (engine->check(text1).syntaxError) {
                verdict = "rejected";
                break;
            }
            verdict = "accepted";
        }
        written << "{\"file\":" << jsonString(file) << ",\"dialect\":" << jsonString(d.name)
                << ",\"hash\":" << jsonString(statementHash(sql)) << ",\"engine\":" << jsonString(verdict)
                << ",\"input\":" << jsonString(sql) << ",\"sql\":" << jsonString(text1) << "}\n";
    }

    void statement(Tally& tally, const std::string& file, const Dialect& d, const std::string& sql, bool tpch)
    {
        ++tally.statements;
        SQLSelectStmtComponent model1;
        if (!parse(sql, d, model1))
            return;
        ++tally.parsed;
        const std::string text1 = write(model1, d);
        SQLSelectStmtComponent model2, model3;
        if (!parse(text1, d, model2)) {
            fail(tally, file, d, "reparse", sql, "text 1 not parsed:\n" + text1);
        } else {
            const std::string text2 = write(model2, d);
            if (!parse(text2, d, model3)) {
                fail(tally, file, d, "reparse", sql, "text 2 not parsed:\n" + text2);
            } else {
                const std::string text3 = write(model3, d);
                const std::string difference = compareStatements(model2, model3);
                if (text3 != text2)
                    fail(tally, file, d, "fixpoint", sql, "text 2:\n" + text2 + "\ntext 3:\n" + text3);
                else if (!difference.empty())
                    fail(tally, file, d, "model", sql, "models 2 and 3 differ at " + difference + "\n" + text2);
                else
                    ++tally.roundTripped;
                tally.stableFirstWrite += text2 == text1;
            }
        }

        // The engine must accept the written text wherever it accepts the input.
        bool applicable = false, accepted = true;
        for (Engine* engine : judges[d.type]) {
            if (engine->check(sql).syntaxError)
                continue;
            applicable = true;
            EngineVerdict verdict = engine->check(text1);
            if (verdict.syntaxError) {
                accepted = false;
                fail(tally, file, d, engine->name(), sql, verdict.message + "\n" + text1);
            }
        }
        tally.engineApplicable += applicable;
        tally.engineAccepted += applicable && accepted;
        keepWritten(file, d, sql, text1);

        if (!tpch)
            return;
        bool rowsApplicable = false, same = true;
        for (Engine* engine : rowEngines[d.type]) {
            std::string error;
            auto before = engine->rows(sql, error);
            if (!before)
                continue;
            rowsApplicable = true;
            tally.rowsNonEmpty += !before->empty();
            auto after = engine->rows(text1, error);
            if (after) {
                std::sort(before->begin(), before->end());
                std::sort(after->begin(), after->end());
            }
            if (!after || *after != *before) {
                same = false;
                fail(tally, file, d, "rows-" + engine->name(), sql,
                     (after ? "different rows" : "written text failed: " + error) + "\n" + text1);
            }
        }
        tally.rowsApplicable += rowsApplicable;
        tally.rowsSame += rowsApplicable && same;
    }
};

// Drops and recreates the eight tables, so a server that still holds them from an earlier run
// starts afresh; whatever the connected database had under these names is lost. Errors from
// dropping are ignored, while the first failing create or insert ends the seeding.
bool seed(Engine& engine)
{
    for (const char* table : {"lineitem", "orders", "customer", "partsupp", "supplier", "part", "nation", "region"}) {
        std::string ignored;
        engine.execute(std::string("DROP TABLE IF EXISTS ") + table, ignored);
    }
    for (const std::string& sql : tpchStatements()) {
        std::string error;
        if (!engine.execute(sql, error)) {
            std::fprintf(stderr, "seeding %s failed: %s\n%s\n", engine.name().c_str(), error.c_str(), sql.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string exceptionsPath, recordPath, pgConninfo, mariadb, folder, formsFolder, writtenPath;
    Run run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--exceptions")
            exceptionsPath = value();
        else if (arg == "--record")
            recordPath = value();
        else if (arg == "--pg")
            pgConninfo = value();
        else if (arg == "--mariadb")
            mariadb = value();
        else if (arg == "--corpus")
            folder = value();
        else if (arg == "--forms")
            formsFolder = value();
        else if (arg == "--written")
            writtenPath = value();
        else if (arg == "--verbose")
            run.verbose = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (folder.empty())
        folder = ostra_test::corpusDir();
    if (folder.empty()) {
        std::printf("%s\n", ostra_test::missingCorpusNote().c_str());
        return kSkipped;
    }
    if (!exceptionsPath.empty()) {
        std::string error;
        if (!run.exceptions.load(exceptionsPath, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    if (!writtenPath.empty()) {
        run.written.open(writtenPath, std::ios::binary | std::ios::trunc);
        if (!run.written) {
            std::fprintf(stderr, "cannot write %s\n", writtenPath.c_str());
            return 2;
        }
    }

    YXHostServiceHooks::quoteIdentifier.store(&quoteNameForDialect);

    std::vector<std::unique_ptr<Engine>> engines;
    auto judgeAndHold = [&](std::unique_ptr<Engine> engine, DatabaseType type) {
        if (engine->runsQueries() && seed(*engine))
            run.rowEngines[type].push_back(engine.get());
        run.judges[type].push_back(engine.get());
        engines.push_back(std::move(engine));
    };
    judgeAndHold(openSQLite(), DatabaseTypeSQLite);
    judgeAndHold(openPgQuery(), DatabaseTypePostgreSQL);
    std::string engineNames = "sqlite, libpg_query";
    if (!pgConninfo.empty()) {
        std::string error;
        auto pg = openPostgreSQLServer(pgConninfo, error);
        if (!pg) {
            std::fprintf(stderr, "PostgreSQL server: %s\n", error.c_str());
            return 2;
        }
        judgeAndHold(std::move(pg), DatabaseTypePostgreSQL);
        engineNames += ", postgresql server";
    }
    if (!mariadb.empty()) {
        std::string host, port, user;
        std::istringstream parts(mariadb);
        std::getline(parts, host, ':');
        std::getline(parts, port, ':');
        std::getline(parts, user, ':');
        std::string error;
        auto db = openMariaDBServer(host, unsigned(std::stoul(port)), user, "yx", error);
        if (!db) {
            std::fprintf(stderr, "MariaDB server: %s\n", error.c_str());
            return 2;
        }
        judgeAndHold(std::move(db), DatabaseTypeMariaDB);
        engineNames += ", mariadb server";
    }

    std::printf("== round trip over %s (engines: %s)\n", folder.c_str(), engineNames.c_str());
    std::printf("%-30s %-10s %6s %6s %6s %6s %13s %11s %5s\n", "corpus file", "dialect", "stmts", "parsed",
                "round", "stable", "engine ok/of", "rows ok/of", "known");
    Tally total;
    std::vector<std::pair<std::string, std::string>> files; // folder, file
    for (const std::string& file : corpusFiles(folder))
        files.emplace_back(folder, file);
    if (!formsFolder.empty())
        for (const std::string& file : corpusFiles(formsFolder))
            files.emplace_back(formsFolder, file);
    for (const auto& [from, file] : files) {
        const std::vector<std::string> statements = statementsOf(from, file);
        const std::string name = from == formsFolder ? "forms/" + file : file;
        const bool tpch = name == "sqlglot/tpc-h.sql";
        for (const Dialect& d : kDialects) {
            if (!applies(name, d))
                continue;
            Tally tally;
            for (const std::string& sql : statements)
                run.statement(tally, name, d, sql, tpch);
            char engine[32] = "-", rows[32] = "-";
            if (!run.judges[d.type].empty())
                std::snprintf(engine, sizeof engine, "%d/%d", tally.engineAccepted, tally.engineApplicable);
            if (tpch && !run.rowEngines[d.type].empty())
                std::snprintf(rows, sizeof rows, "%d/%d", tally.rowsSame, tally.rowsApplicable);
            std::printf("%-30s %-10s %6d %6d %6d %6d %13s %11s %5d\n", name.c_str(), d.name, tally.statements,
                        tally.parsed, tally.roundTripped, tally.stableFirstWrite, engine, rows, tally.known);
            total.statements += tally.statements;
            total.parsed += tally.parsed;
            total.roundTripped += tally.roundTripped;
            total.failures += tally.failures;
            total.known += tally.known;
            total.rowsApplicable += tally.rowsApplicable;
            total.rowsSame += tally.rowsSame;
            total.rowsNonEmpty += tally.rowsNonEmpty;
        }
    }
    std::printf("round trip: %d parsed, %d round-tripped, %d known exceptions hit, %d new failures\n", total.parsed,
                total.roundTripped, total.known, total.failures);
    std::printf("same rows on TPC-H: %d of %d queries (engine runs counted once per dialect; %d of the runs "
                "returned rows)\n",
                total.rowsSame, total.rowsApplicable, total.rowsNonEmpty);

    // An exception of an engine that did not run this time says nothing.
    std::set<std::string> present;
    for (const auto& engine : engines) {
        present.insert(engine->name());
        present.insert("rows-" + engine->name());
    }
    auto judged = [&](const std::string& check) {
        const bool engineCheck = check != "reparse" && check != "fixpoint" && check != "model";
        return !engineCheck || present.count(check) > 0;
    };
    for (const auto& [key, reason] : run.exceptions.reasons)
        if (!run.exceptions.used.count(key) && judged(std::get<2>(key)))
            std::printf("known exception no longer needed (remove it): %s %s %s %s\n", std::get<0>(key).c_str(),
                        std::get<1>(key).c_str(), std::get<2>(key).c_str(), std::get<3>(key).c_str());

    const size_t shown = run.verbose ? run.failures.size() : std::min<size_t>(run.failures.size(), 20);
    for (size_t i = 0; i < shown; ++i) {
        const Failure& f = run.failures[i];
        std::printf("\nFAILED %s %s %s %s\n-- input:\n%s\n-- %s\n", std::get<0>(f.key).c_str(),
                    std::get<1>(f.key).c_str(), std::get<2>(f.key).c_str(), std::get<3>(f.key).c_str(),
                    f.sql.c_str(), f.detail.c_str());
    }
    if (!recordPath.empty()) {
        std::ofstream out(recordPath);
        for (const Failure& f : run.failures) {
            std::string firstLine = f.detail.substr(0, f.detail.find('\n'));
            std::replace(firstLine.begin(), firstLine.end(), '\t', ' ');
            out << std::get<0>(f.key) << '\t' << std::get<1>(f.key) << '\t' << std::get<2>(f.key) << '\t'
                << std::get<3>(f.key) << '\t' << "TODO: " << firstLine << '\n';
        }
    }
    return total.failures == 0 ? 0 : 1;
}
