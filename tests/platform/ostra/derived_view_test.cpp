// A derived table's query read in place from the tree that the parse around
// it kept (ostra_select_tab_derived): everything it answers is what a plain
// parse of the text between its brackets answers, for every derived table
// of the corpora in every dialect and for the shapes below, derived tables
// inside derived tables included; where no tree was kept it answers null.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corpus_statements.h"
#include "full_dump.h"
#include "platform/ostra/derived_reuse.h"
#include "platform/ostra/ostra.h"

namespace ostra_test {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string multilineNote(OstraHandle* h) {
  return ostra_has_multiline_quote(h) ? "\nquote over lines" : "";
}

std::string plainDump(int dialect, const std::string& text) {
  ostra::setDerivedTableReuse(false);
  OstraHandle* h = ostra_create(dialect, text.c_str(), OSTRA_PARSE_FULL);
  std::string out = fullDump(h, text.c_str()) + multilineNote(h);
  ostra_free(h);
  ostra::setDerivedTableReuse(true);
  return out;
}

// The derived tables of the FROM tree of a handle's SELECT.
std::vector<OstraTable*> derivedTables(OstraHandle* h) {
  std::vector<OstraTable*> out, stack;
  OstraSelect* s = ostra_select(h);
  if (OstraTable* t = s ? ostra_select_tab(s) : nullptr) stack.push_back(t);
  while (!stack.empty()) {
    OstraTable* t = stack.back();
    stack.pop_back();
    if (OstraTable* l = ostra_select_tab_left(t)) stack.push_back(l);
    if (OstraTable* r = ostra_select_tab_right(t)) stack.push_back(r);
    const char* complex = ostra_select_tab_complex(t);
    const std::string text = complex ? complex : "";
    if (!ostra_select_tab_join_op(t) && !ostra_select_tab_name(t) && text.size() >= 3 && text.front() == '(' &&
        text.back() == ')')
      out.push_back(t);
  }
  return out;
}

struct Checker {
  explicit Checker(int d) : dialect(d) {}
  int dialect;
  int tables = 0, views = 0, failures = 0;
  std::string firstFailure;

  void walk(OstraHandle* h) {
    for (OstraTable* t : derivedTables(h)) {
      ++tables;
      const std::string complex = ostra_select_tab_complex(t);
      const std::string inside = complex.substr(1, complex.size() - 2);
      OstraHandle* view = ostra_select_tab_derived(t);
      if (!view) continue;
      ++views;
      // The view reads the text around in place: its SELECT begins where the
      // text between the brackets has its first token.
      size_t lead = 0;
      while (lead < inside.size() && isBlank(inside[lead])) ++lead;
      OstraSelect* s = ostra_select(view);
      const char* base = s ? ostra_select_start(s) - lead : inside.c_str();
      const std::string seen = fullDump(view, base) + multilineNote(view);
      const std::string plain = plainDump(dialect, inside);
      if (seen != plain && failures++ == 0)
        firstFailure = "dialect " + std::to_string(dialect) + " text [" + inside.substr(0, 2000) + "]\nview:\n" +
                       seen.substr(0, 4000) + "\nplain:\n" + plain.substr(0, 4000);
      if (s) walk(view);
      ostra_free(view);
    }
  }

  void statement(const std::string& sql) {
    OstraHandle* outer = ostra_create(dialect, sql.c_str(), OSTRA_PARSE_FULL);
    walk(outer);
    ostra_free(outer);
  }
};

TEST(OstraDerivedView, CorpusDerivedTablesAnswerAsTheirPlainParse) {
  const std::string dir = corpusDir();
  if (dir.empty()) GTEST_SKIP() << missingCorpusNote();
  int tables = 0, views = 0;
  for (const char* file : {"/sqlglot/tpc-ds.sql", "/sqlglot/tpc-h.sql", "/postgres-regress/subselect.sql",
                           "/postgres-regress/join.sql"}) {
    const std::vector<std::string> statements = statementsBySemicolon(readCorpusFile(dir + file));
    for (int dialect = 0; dialect <= 7; ++dialect) {
      Checker c(dialect);
      for (const std::string& s : statements) c.statement(withoutLeadingCommentLines(s));
      EXPECT_EQ(c.failures, 0) << file << "\n" << c.firstFailure;
      tables += c.tables;
      views += c.views;
    }
  }
  std::printf("%d derived tables, %d of them read in place\n", tables, views);
  EXPECT_GT(views, tables / 4);
}

TEST(OstraDerivedView, ShapesAnswerAsTheirPlainParse) {
  const std::vector<std::string> shapes = {
      "SELECT a FROM (SELECT a, b AS c FROM t WHERE a IN (1, 2) GROUP BY a HAVING COUNT(*) > 1 ORDER BY b DESC "
      "LIMIT 3) x",
      "SELECT * FROM (SELECT a FROM (SELECT a FROM (SELECT a FROM t) q2) q1) q0",
      "SELECT * FROM (SELECT a FROM t UNION SELECT b FROM u) x JOIN (SELECT c FROM v) y ON x.a = y.c",
      "SELECT * FROM (WITH w AS (SELECT 1 AS a) SELECT a FROM w) x, (VALUES (1), (2)) v (n)",
      "SELECT * FROM ((SELECT a FROM t)) x, ((SELECT a FROM t) AS y JOIN u ON y.a = u.a)",
      "SELECT * FROM (SELECT a\n  FROM t\n  WHERE b = 'x\ny') z",
      "SELECT * FROM ( SELECT a FROM t ) z",
  };
  for (int dialect = 0; dialect <= 7; ++dialect) {
    Checker c(dialect);
    for (const std::string& s : shapes) c.statement(s);
    EXPECT_EQ(c.failures, 0) << c.firstFailure;
    EXPECT_GT(c.views, 0) << "dialect " << dialect;
  }
}

TEST(OstraDerivedView, NoViewWithoutAKeptTree) {
  // Not a derived table, no handle, and no kept trees when reuse is off.
  OstraHandle* h = ostra_create(OSTRA_DIALECT_POSTGRESQL, "SELECT * FROM t, (SELECT a FROM u) x", OSTRA_PARSE_FULL);
  std::vector<OstraTable*> tables = derivedTables(h);
  ASSERT_EQ(tables.size(), 1u);
  OstraHandle* view = ostra_select_tab_derived(tables[0]);
  EXPECT_NE(view, nullptr);
  ostra_free(view);
  OstraSelect* s = ostra_select(h);
  EXPECT_EQ(ostra_select_tab_derived(ostra_select_tab_left(ostra_select_tab(s))), nullptr);
  EXPECT_EQ(ostra_select_tab_derived(nullptr), nullptr);
  ostra_free(h);

  ostra::setDerivedTableReuse(false);
  h = ostra_create(OSTRA_DIALECT_POSTGRESQL, "SELECT * FROM (SELECT a FROM u) x", OSTRA_PARSE_FULL);
  tables = derivedTables(h);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(ostra_select_tab_derived(tables[0]), nullptr);
  ostra_free(h);
  ostra::setDerivedTableReuse(true);
}

} // namespace
} // namespace ostra_test
