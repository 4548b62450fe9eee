// A derived table's text parsed while the handle of the text around it is
// alive is made from the tree that handle kept: its answers must be those of
// a plain parse of the same text, for every statement of the corpora and
// every derived table in them, in every dialect; also deep, long and nested
// shapes, near the end of a thread's stack, and with handles freed on other
// threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <pthread.h>
#endif

#include "corpus_statements.h"
#include "derived_texts.h"
#include "full_dump.h"
#include "platform/ostra/derived_reuse.h"
#include "platform/ostra/ostra.h"

namespace ostra_test {
namespace {

struct Reuse {
  explicit Reuse(bool on) { ostra::setDerivedTableReuse(on); }
  ~Reuse() { ostra::setDerivedTableReuse(true); }
};

std::string plainDump(int dialect, const std::string& text, bool connectiveTexts) {
  Reuse off(false);
  const std::string copy = text; // another buffer: no kept tree can be its
  OstraHandle* h = ostra_create(dialect, copy.c_str(), OSTRA_PARSE_FULL);
  std::string out = fullDump(h, copy.c_str(), connectiveTexts);
  ostra_free(h);
  return out;
}

struct Checker {
  explicit Checker(int d) : dialect(d) {}
  int dialect;
  bool connectiveTexts = true;
  bool respaced = true;
  int compared = 0;
  int failures = 0;
  std::string firstFailure;

  // Every derived table of the live handle `h`, and theirs in turn while
  // the handles around them are alive, as the query parser walks them. The
  // texts with other blanks are tried near the top (and walked no deeper).
  void walk(OstraHandle* h, int depth = 0, bool asWritten = true) {
    const std::vector<std::string> inners = derivedTexts(h, respaced && depth < 3);
    for (size_t k = 0; k < inners.size(); ++k) {
      const std::string& inner = inners[k];
      OstraHandle* made = ostra_create(dialect, inner.c_str(), OSTRA_PARSE_FULL);
      const std::string cached = fullDump(made, inner.c_str(), connectiveTexts);
      const std::string plain = plainDump(dialect, inner, connectiveTexts);
      ++compared;
      if (cached != plain && failures++ == 0)
        firstFailure = "dialect " + std::to_string(dialect) + " text [" + inner.substr(0, 2000) + "]\nreused:\n" +
                       cached.substr(0, 4000) + "\nplain:\n" + plain.substr(0, 4000);
      const bool deeper = (asWritten && k == 0) || depth < 3;
      if (deeper && ostra_last_stmt_type(made) == OSTRA_STMT_SELECT && !ostra_is_multi_stmts(made))
        walk(made, depth + 1, asWritten && k == 0);
      ostra_free(made);
    }
  }

  void statement(const std::string& sql) {
    OstraHandle* outer = ostra_create(dialect, sql.c_str(), OSTRA_PARSE_FULL);
    walk(outer);
    ostra_free(outer);
  }
};

TEST(OstraDerivedReuse, CorpusDerivedTablesAnswerAsTheirPlainParse) {
  const std::vector<std::string> statements = corpusStatements();
  if (statements.empty()) GTEST_SKIP() << missingCorpusNote();
  const uint64_t reusedBefore = ostra::derivedTablesReused();
  int compared = 0;
  for (int dialect = 0; dialect <= 7; ++dialect) {
    Checker c(dialect);
    for (const std::string& s : statements) c.statement(s);
    EXPECT_EQ(c.failures, 0) << c.firstFailure;
    compared += c.compared;
  }
  const uint64_t reused = ostra::derivedTablesReused() - reusedBefore;
  std::printf("%d derived tables compared, %llu of them made from kept trees\n", compared,
              static_cast<unsigned long long>(reused));
  EXPECT_GT(compared, 1000);
  // Most of them come from kept trees.
  EXPECT_GT(reused, uint64_t(compared) / 2);
}

std::string nested(int levels, const std::string& innermost) {
  std::string head, tail;
  for (int i = 0; i < levels; ++i) {
    head += "SELECT a FROM (";
    tail = ") AS q" + std::to_string(i) + tail;
  }
  return head + innermost + tail;
}

std::string ands(int n) {
  std::string s = "SELECT a FROM t WHERE a = 0";
  for (int i = 1; i < n; ++i) s += " AND a" + std::to_string(i % 97) + " = " + std::to_string(i);
  return s;
}

TEST(OstraDerivedReuse, ShapesAnswerAsTheirPlainParse) {
  const std::vector<std::string> shapes = {
      nested(3, "SELECT a, b AS c FROM t WHERE a IN (1, 2) GROUP BY a HAVING COUNT(*) > 1 ORDER BY b DESC LIMIT 3"),
      "SELECT * FROM (SELECT a FROM t UNION SELECT b FROM u) x JOIN (SELECT c FROM v) y ON x.a = y.c",
      "SELECT * FROM (WITH w AS (SELECT 1 AS a) SELECT a FROM w) x, (VALUES (1), (2)) v (n)",
      "SELECT * FROM ((SELECT a FROM t)) x, ((SELECT a FROM t) AS y JOIN u ON y.a = u.a)",
      "SELECT * FROM ( /* before */ SELECT a -- within\n FROM t /* after */ ) x",
      "SELECT * FROM (\n  SELECT a\n  FROM t\n  WHERE a > 1\n) x LEFT JOIN ( SELECT b FROM u ) y ON x.a = y.b",
      "SELECT * FROM (SELECT TOP 3 a FROM t ORDER BY a) x, (SELECT a FROM t OFFSET 2 ROWS FETCH NEXT 3 ROWS ONLY) y",
      "SELECT * FROM (SELECT a FROM t LIMIT 2, 3) x, (SELECT a FROM t LIMIT - 5 OFFSET + 1) y",
      "SELECT * FROM (SELECT TOP 1 a FROM t LIMIT 1) x, (SELECT BINARY) y, (SELECT a FROM t WHERE b = BINARY) z",
      "SELECT * FROM (SELECT a FROM t FOR UPDATE) x, (SELECT a FROM t x) y, (SELECT a FROM t AS) z",
      "SELECT * FROM (SELECT a FROM t WHERE b = c(+)) x, (SELECT a.* FROM a LEFT OUTER JOIN b USING (k, l)) y",
      "SELECT * FROM (SELECT a FROM t WHERE x BETWEEN 1 AND 2 AND NOT y LIKE 'z' AND z IS NOT NULL) q",
      "SELECT * FROM (SELECT a FROM [t] WHERE [b] = 1) x, (SELECT `a` FROM `t`) y, (SELECT \"a\" FROM \"t\") z",
      "SELECT * FROM (SELECT a FROM t; SELECT b FROM u) x",
      "SELECT * FROM (SELECT a FROM (SELECT a FROM (SELECT a FROM t WHERE a IN (SELECT b FROM u)) p) q) r",
      "SELECT * FROM (SELECT a FROM t /*! WHERE a = 1 */) x",
      "SELECT * FROM (SELECT DISTINCT a, COUNT(DISTINCT b), SUM(c) s FROM t GROUP BY a) x",
      "SELECT * FROM (SELECT 1.5e3 AS a, .5 b, x'0f' c, N'n' d, $$s$$ e, ? f, :g g, @h h) x",
      nested(120, "SELECT a FROM t"),
      nested(999, "SELECT a FROM t"),
  };
  const uint64_t reusedBefore = ostra::derivedTablesReused();
  for (int dialect = 0; dialect <= 7; ++dialect) {
    Checker c(dialect);
    for (const std::string& s : shapes) c.statement(s);
    EXPECT_EQ(c.failures, 0) << c.firstFailure;
    EXPECT_GT(c.compared, 1000);
  }
  EXPECT_GT(ostra::derivedTablesReused() - reusedBefore, uint64_t(8000));
}

// The query parser hands over some derived tables tidied: without the
// blanks around them and their indentation. Those texts, and any with other
// blanks between the same tokens, are made from the kept tree; blanks inside
// a string are the string's own.
TEST(OstraDerivedReuse, TextsWithOtherBlanksComeFromTheKeptTree) {
  const std::string sql =
      "SELECT * FROM (\n        SELECT a AS x,\n          'p  q' AS y\n        FROM t\n        WHERE b = 'r s'\n"
      "          AND c IN (1, 2)\n      ) z, (  SELECT 1 AS one  ) w";
  std::vector<std::string> many; // more kept trees than a lookup scans one by one
  for (int i = 0; i < 40; ++i) many.push_back("(SELECT a" + std::to_string(i) + " FROM t WHERE s = 'x y') q" + std::to_string(i));
  std::string wide = sql;
  for (const std::string& m : many) wide += ", " + m;
  for (const std::string& outer : {sql, wide}) {
    OstraHandle* h = ostra_create(2, outer.c_str(), OSTRA_PARSE_FULL);
    const std::vector<std::string> texts = derivedTexts(h, true);
    EXPECT_GT(texts.size(), 8u);
    int kept = 0;
    for (const std::string& inner : texts) {
      // Respacing reaches into the strings too: those texts are others.
      bool sameStrings = true;
      for (size_t q = inner.find('\''); q != std::string::npos; q = inner.find('\'', inner.find('\'', q + 1) + 1)) {
        const size_t close = inner.find('\'', q + 1);
        sameStrings = sameStrings && outer.find(inner.substr(q, close - q + 1)) != std::string::npos;
      }
      const uint64_t before = ostra::derivedTablesReused();
      OstraHandle* made = ostra_create(2, inner.c_str(), OSTRA_PARSE_FULL);
      EXPECT_EQ(ostra::derivedTablesReused() - before, sameStrings ? 1u : 0u) << inner;
      kept += sameStrings;
      EXPECT_EQ(fullDump(made, inner.c_str()), plainDump(2, inner, true)) << inner;
      ostra_free(made);
    }
    EXPECT_GE(kept, 6);
    // A blank taken out of a string makes another text.
    const uint64_t before = ostra::derivedTablesReused();
    const std::string other = "SELECT a AS x, 'p q' AS y FROM t WHERE b = 'r s' AND c IN (1, 2)";
    OstraHandle* made = ostra_create(2, other.c_str(), OSTRA_PARSE_FULL);
    EXPECT_EQ(ostra::derivedTablesReused(), before);
    EXPECT_EQ(fullDump(made, other.c_str()), plainDump(2, other, true));
    ostra_free(made);
    ostra_free(h);
  }
}

TEST(OstraDerivedReuse, LongChainsAndDeepNesting) {
  const std::string chain = "SELECT * FROM (" + ands(100000) + ") x";
  const std::string joins = [] {
    std::string s = "SELECT * FROM (SELECT a FROM t0";
    for (int i = 1; i < 10000; ++i) s += " JOIN t" + std::to_string(i) + " ON t" + std::to_string(i) + ".k = 1";
    return s + ") x";
  }();
  for (int dialect : {1, 2}) {
    Checker c(dialect);
    c.connectiveTexts = false;
    c.respaced = false;
    const uint64_t before = ostra::derivedTablesReused();
    c.statement(chain);
    c.statement(joins);
    EXPECT_EQ(c.failures, 0) << c.firstFailure;
    EXPECT_EQ(c.compared, 2);
    EXPECT_EQ(ostra::derivedTablesReused() - before, 2u);
  }
  // Deeper than the parser goes: the text around fails, nothing is kept, and
  // the inner texts parse on their own.
  const std::string deep = nested(2000, "SELECT a FROM t");
  OstraHandle* h = ostra_create(2, deep.c_str(), OSTRA_PARSE_FULL);
  EXPECT_EQ(ostra_number_of_error(h), 1);
  EXPECT_NE(std::string(ostra_last_error_msg(h)).find("nesting deeper than"), std::string::npos);
  const size_t cut = std::string("SELECT a FROM (").size() * 1001;
  const std::string inner = deep.substr(cut, deep.size() - cut - (deep.size() - deep.rfind(") AS q1000")));
  OstraHandle* i = ostra_create(2, inner.c_str(), OSTRA_PARSE_FULL);
  EXPECT_EQ(fullDump(i, inner.c_str()), plainDump(2, inner, true));
  EXPECT_EQ(ostra_last_stmt_type(i), OSTRA_STMT_SELECT);
  ostra_free(i);
  ostra_free(h);
}

// A handle for a derived table's text must be what the plain parse gives
// also where that parse runs out of stack.
#ifndef _WIN32
struct StackRun {
  std::string inner, copy;
  int steps = 0, plainFailed = 0, plainPassed = 0, differ = 0;
  uint64_t reusedFailedSteps = 0;
  std::string firstDifference;
};

// Takes about 4 KB of stack a level, then compares both ways.
__attribute__((noinline)) void atDepth(StackRun& run, int levels, bool& failed) {
  volatile char room[4096];
  room[0] = char(levels);
  if (levels > 0) {
    atDepth(run, levels - 1, failed);
    room[1] = room[0];
    return;
  }
  // Both parses from this frame: at the same depth of the stack.
  const uint64_t before = ostra::derivedTablesReused();
  OstraHandle* made = ostra_create(2, run.inner.c_str(), OSTRA_PARSE_FULL);
  const bool hit = ostra::derivedTablesReused() != before;
  ostra::setDerivedTableReuse(false);
  OstraHandle* parsed = ostra_create(2, run.copy.c_str(), OSTRA_PARSE_FULL);
  ostra::setDerivedTableReuse(true);
  const std::string cached = fullDump(made, run.inner.c_str());
  const std::string plain = fullDump(parsed, run.copy.c_str());
  ostra_free(made);
  ostra_free(parsed);
  failed = plain.find("nesting too deep for the stack") != std::string::npos;
  if (failed) {
    ++run.plainFailed;
    if (hit) ++run.reusedFailedSteps;
  } else {
    ++run.plainPassed;
  }
  if (cached != plain && run.differ++ == 0) run.firstDifference = "reused:\n" + cached.substr(0, 600) + "\nplain:\n" + plain.substr(0, 600);
}

void* stackSweep(void* arg) {
  auto& run = *static_cast<StackRun*>(arg);
  const std::string outer = nested(300, "SELECT a FROM t");
  OstraHandle* h = ostra_create(2, outer.c_str(), OSTRA_PARSE_FULL);
  run.inner = derivedTexts(h).at(0);
  run.copy = run.inner;
  // Deeper and deeper until the plain parse has failed a few times.
  for (int levels = 0; run.plainFailed < 4 && levels < 2000; ++levels, ++run.steps) {
    bool failed = false;
    atDepth(run, levels, failed);
  }
  ostra_free(h);
  return nullptr;
}

TEST(OstraDerivedReuse, NearTheEndOfTheStackAnswersAsThePlainParse) {
  StackRun run;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 4u << 20);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, stackSweep, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(run.differ, 0) << run.firstDifference;
  EXPECT_GT(run.plainPassed, 0);
  EXPECT_EQ(run.plainFailed, 4);
  EXPECT_EQ(run.reusedFailedSteps, 0u);
}
#endif

// Threads make outer and inner handles at once; every outer handle is freed
// by another thread than the one that made it, while its maker goes on.
TEST(OstraDerivedReuse, ThreadsFreeEachOthersHandles) {
  const std::string outer =
      "SELECT x.a, y.b FROM (SELECT a, k FROM t WHERE a > 1 AND k IN (1, 2)) x JOIN (SELECT b, k FROM u) y ON x.k = y.k";
  OstraHandle* probe = ostra_create(2, outer.c_str(), OSTRA_PARSE_FULL);
  const std::vector<std::string> inners = derivedTexts(probe);
  ostra_free(probe);
  ASSERT_EQ(inners.size(), 2u);
  std::vector<std::string> expected;
  for (const std::string& i : inners) expected.push_back(plainDump(2, i, true));

  constexpr int kThreads = 6, kRounds = 300;
  std::mutex lock;
  std::vector<OstraHandle*> toFree;
  std::atomic<int> wrong{0};
  const uint64_t before = ostra::derivedTablesReused();
  std::vector<std::thread> threads;
  for (int n = 0; n < kThreads; ++n) {
    threads.emplace_back([&, n] {
      for (int round = 0; round < kRounds; ++round) {
        OstraHandle* o = ostra_create(2, outer.c_str(), OSTRA_PARSE_FULL);
        for (size_t i = 0; i < inners.size(); ++i) {
          OstraHandle* h = ostra_create(2, inners[i].c_str(), OSTRA_PARSE_FULL);
          if (fullDump(h, inners[i].c_str()) != expected[i]) ++wrong;
          ostra_free(h);
        }
        OstraHandle* other = nullptr;
        {
          std::lock_guard<std::mutex> hold(lock);
          toFree.push_back(o);
          // Someone else's, when there is one.
          for (size_t k = 0; k + 1 < toFree.size(); ++k) {
            other = toFree[k];
            toFree.erase(toFree.begin() + long(k));
            break;
          }
        }
        (void)n;
        ostra_free(other);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (OstraHandle* h : toFree) ostra_free(h);
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(ostra::derivedTablesReused() - before, uint64_t(kThreads * kRounds));
}

} // namespace
} // namespace ostra_test
