// Our verdict on every query of the corpora against the real parsers:
// PostgreSQL's (libpg_query, dialect 2) and SQLite's (prepare on an empty
// in-memory database, where a syntax error is told apart from an unknown
// table, dialect 4). Rejections as unsupported are allowed; every other
// disagreement must be listed, with its reason, in known_disagreements.txt,
// and a listed entry that no longer disagrees must go.
#include <gtest/gtest.h>
#include <pg_query.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "corpus_statements.h"
#include "platform/ostra/ostra.h"

namespace ostra_test {
namespace {

// When compared with an engine's yes or no, only Accepted counts as yes; the other two are both
// rejections and differ in whether a disagreement is tolerated.
enum class Verdict { Accepted, Unsupported, SyntaxError };

struct Ours {
  Verdict verdict;
  std::string construct; // for Unsupported
  std::string message;
};

// Sorts the result by the text of the last error: "X is not supported" gives Unsupported with the
// construct "X", and any other error is a SyntaxError.
Ours ourVerdict(int dialect, const std::string& sql) {
  OstraHandle* h = ostra_create(dialect, sql.c_str(), OSTRA_PARSE_FULL);
  Ours out{Verdict::Accepted, "", ""};
  if (ostra_number_of_error(h)) {
    out.message = ostra_last_error_msg(h);
    // This wording is what separates the two rejections. If the parser's message changes,
    // unsupported queries turn into syntax errors and their disagreements have to be listed.
    size_t at = out.message.find(" is not supported");
    if (at != std::string::npos) {
      out.verdict = Verdict::Unsupported;
      out.construct = out.message.substr(0, at);
    } else {
      out.verdict = Verdict::SyntaxError;
    }
  }
  ostra_free(h);
  return out;
}

bool postgresAccepts(const std::string& sql, std::string& message) {
  PgQueryParseResult r = pg_query_parse(sql.c_str());
  bool ok = r.error == nullptr;
  // The text is copied before the result is freed, since the free call releases the error with it.
  // On success message is left as it was.
  if (!ok) message = r.error->message;
  pg_query_free_parse_result(r);
  return ok;
}

// One connection serves all the queries. They are prepared but never stepped, so none of them can
// create a table and the schema stays empty.
class Sqlite {
public:
  Sqlite() { sqlite3_open(":memory:", &db_); }
  ~Sqlite() { sqlite3_close(db_); }
  bool accepts(const std::string& sql, std::string& message) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr);
    // After a failed prepare stmt is null, and finalizing null does nothing.
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) return true;
    message = sqlite3_errmsg(db_);
    // With an empty schema most valid queries fail on names, as in "no such table: t". That still
    // shows the grammar was passed, so only these three phrases count as a rejection. The message
    // is filled in even when the answer is true.
    return message.find("syntax error") == std::string::npos && message.find("unrecognized token") == std::string::npos &&
           message.find("incomplete input") == std::string::npos;
  }

private:
  sqlite3* db_ = nullptr;
};

// The result is part of the keys stored in known_disagreements.txt, so any change to the constants
// or the steps orphans the existing entries. The product wraps modulo 2^64, and the unsigned char
// keeps bytes above 127 from being sign-extended.
std::string hashOf(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits, zero-padded, and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Turns line breaks and tabs into blanks and folds runs of blanks into one, so "a\n\t b" becomes
// "a b". Longer text is cut to max bytes before the dots are added.
std::string oneLine(const std::string& s, size_t max = 100) {
  std::string out;
  for (char c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out.size() > max ? out.substr(0, max) + "..." : out;
}

// key ("corpus dialect hash") -> reason
std::map<std::string, std::string> knownDisagreements() {
  std::map<std::string, std::string> out;
  // The path is relative, so the test depends on its working directory. If the file can't be
  // opened the map stays empty, and every disagreement is reported as unlisted.
  std::ifstream in("tests/platform/ostra/known_disagreements.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first bar, so a reason may itself contain " | ". Lines without one are
    // skipped, and of two lines with the same key the later wins.
    size_t bar = line.find(" | ");
    if (bar == std::string::npos) continue;
    out[line.substr(0, bar)] = line.substr(bar + 3);
  }
  return out;
}

// Counts for one corpus under one dialect. Each query lands once in accepted, unsupported or
// syntax, and once in agree, disagreeUnsupported or disagree, so both groups add up to queries;
// statements also counts what is not a query.
struct Figures {
  // disagreeUnsupported: our "not supported" where the engine accepts (allowed);
  // disagree: every other disagreement (listed in known_disagreements.txt).
  int statements = 0, queries = 0, accepted = 0, unsupported = 0, syntax = 0, agree = 0, disagreeUnsupported = 0,
      disagree = 0;
  std::map<std::string, int> byConstruct;
};

TEST(OstraCorpusConformance, AgreesWithPostgresAndSqlite) {
  std::string dir = corpusDir();
  if (dir.empty()) GTEST_SKIP() << missingCorpusNote();
  struct Corpus {
    const char* file;
    bool byLine;
  };
  const Corpus corpora[] = {{"sqlglot/identity.sql", true},         {"sqlglot/tpc-h.sql", false},
                            {"sqlglot/tpc-ds.sql", false},          {"postgres-regress/aggregates.sql", false},
                            {"postgres-regress/join.sql", false},   {"postgres-regress/limit.sql", false},
                            {"postgres-regress/select.sql", false}, {"postgres-regress/subselect.sql", false},
                            {"postgres-regress/union.sql", false}};
  std::map<std::string, std::string> known = knownDisagreements();
  // Collects keys over all corpora and both dialects, so stale entries can only be worked out
  // after the loops.
  std::set<std::string> seen;
  std::string unlisted;
  Sqlite sqlite;
  std::ostringstream report;
  report << "corpus                           dialect statements queries accepted unsupported syntax agree "
            "disagree(unsupported) disagree(other)\n";
  for (const Corpus& c : corpora) {
    std::string text = ostra_test::readCorpusFile(dir + "/" + c.file);
    // An empty text ends the test here; otherwise an unreadable corpus would pass without
    // comparing anything.
    ASSERT_FALSE(text.empty()) << c.file;
    std::vector<std::string> statements = c.byLine ? statementsByLine(text) : statementsBySemicolon(text);
    for (int dialect : {OSTRA_DIALECT_POSTGRESQL, OSTRA_DIALECT_SQLITE}) {
      Figures f;
      f.statements = int(statements.size());
      for (const std::string& sql : statements) {
        if (!isQueryStatement(sql)) continue;
        ++f.queries;
        Ours ours = ourVerdict(dialect, sql);
        std::string engineMessage;
        bool engine = dialect == OSTRA_DIALECT_POSTGRESQL ? postgresAccepts(sql, engineMessage)
                                                          : sqlite.accepts(sql, engineMessage);
        if (ours.verdict == Verdict::Accepted) ++f.accepted;
        if (ours.verdict == Verdict::Unsupported) {
          ++f.unsupported;
          ++f.byConstruct[ours.construct];
        }
        if (ours.verdict == Verdict::SyntaxError) ++f.syntax;
        // Any rejection of ours matches a rejection by the engine: an Unsupported query that the
        // engine also refuses counts as agreement.
        if ((ours.verdict == Verdict::Accepted) == engine) {
          ++f.agree;
          continue;
        }
        // Having got past the check above, an Unsupported query here is one the engine accepts.
        if (ours.verdict == Verdict::Unsupported) {
          ++f.disagreeUnsupported;
          continue;
        }
        ++f.disagree;
        // A statement that occurs twice in a corpus gives the same key both times, so one listed
        // entry covers both.
        std::string key = std::string(c.file) + " " + std::to_string(dialect) + " " + hashOf(sql);
        seen.insert(key);
        if (!known.count(key))
          unlisted += key + " | ? [" + (engine ? "engine accepts; ours: " + ours.message : "engine: " + engineMessage) +
                      "] " + oneLine(sql) + "\n";
      }
      char line[200];
      std::snprintf(line, sizeof line, "%-32s %7d %10d %7d %8d %11d %6d %5d %21d %15d\n", c.file, dialect,
                    f.statements, f.queries, f.accepted, f.unsupported, f.syntax, f.agree, f.disagreeUnsupported,
                    f.disagree);
      report << line;
      for (const auto& [construct, n] : f.byConstruct) report << "      unsupported: " << construct << ": " << n << "\n";
    }
  }
  std::cout << report.str();
  std::string stale;
  // An entry also goes stale when its query leaves the corpus or its text changes, because the
  // hash in the key then no longer turns up.
  for (const auto& [key, reason] : known)
    if (!seen.count(key)) stale += key + " | " + reason + "\n";
  EXPECT_TRUE(unlisted.empty()) << "disagreements not in known_disagreements.txt:\n" << unlisted;
  EXPECT_TRUE(stale.empty()) << "known disagreements that no longer happen (remove them):\n" << stale;
  pg_query_exit();
}

} // namespace
} // namespace ostra_test
