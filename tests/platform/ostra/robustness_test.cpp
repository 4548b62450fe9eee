// Long chains parse, deep nesting is rejected cleanly, the answers point into
// the caller's text, and handles on different threads do not meet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#ifndef _WIN32
#include <pthread.h>
#endif
#include <thread>
#include <vector>

#include "platform/ostra/ostra.h"
#include "tree_dump.h"

namespace ostra_test {
namespace {

// Keeps the text alive as long as the handle, which points into it.
struct Handle {
  // Declared before h because members are initialised in declaration order and h is created from
  // text.c_str(). It stays empty when the const char* constructor is used.
  std::string text;
  OstraHandle* h;
  Handle(int dialect, std::string sql)
      : text(std::move(sql)), h(ostra_create(dialect, text.c_str(), OSTRA_PARSE_FULL)) {}
  // Takes no copy, so the caller's buffer must outlive the handle; in return a test can compare
  // returned pointers with its own.
  Handle(int dialect, const char* sql) : h(ostra_create(dialect, sql, OSTRA_PARSE_FULL)) {}
  ~Handle() { ostra_free(h); }
  // An empty result means the parse reported no error, which the tests use as their success check.
  std::string error() const { return ostra_number_of_error(h) ? ostra_last_error_msg(h) : ""; }
};

// n must not be negative, since it is converted to size_t for the reservation.
std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(OstraRobustness, HundredThousandAndsAreAChainNotANesting) {
  std::string sql = "SELECT a FROM t WHERE c0 = 0";
  // Runs from 1 to 99999, so 100000 comparisons are joined by 99999 ANDs.
  for (int i = 1; i < 100000; ++i) sql += " AND c" + std::to_string(i) + " = " + std::to_string(i);
  Handle p(OSTRA_DIALECT_POSTGRESQL, sql);
  ASSERT_EQ(p.error(), "");
  // AND is left-deep: walk the left spine.
  OstraExpr* e = ostra_select_where_expr(ostra_select(p.h));
  int ands = 0;
  // The null check comes before strcmp because a node may have no operator; the walk stops at the
  // first node that is not an AND.
  while (e && ostra_expr_op(e) && std::strcmp(ostra_expr_op(e), "AND") == 0) {
    ++ands;
    // In a right-deep tree this operand would be another AND instead of a single comparison.
    EXPECT_STREQ(ostra_expr_op(ostra_expr_right(e)), "=");
    e = ostra_expr_left(e);
  }
  EXPECT_EQ(ands, 99999);
  // e has reached the innermost comparison, c0 = 0.
  EXPECT_STREQ(ostra_expr_name(ostra_expr_left(e)), "c0");
}

TEST(OstraRobustness, TenThousandJoinsAreLeftDeep) {
  for (const char* join : {" JOIN t%d ON t%d.a = x.a", ", t%d"}) {
    std::string sql = "SELECT * FROM t0";
    char buf[64];
    for (int i = 1; i <= 10000; ++i) {
      // The comma form uses only the first number; printf formatting ignores surplus arguments.
      // The longest piece, " JOIN t10000 ON t10000.a = x.a", has 30 characters and fits buf.
      std::snprintf(buf, sizeof buf, join, i, i);
      sql += buf;
    }
    Handle p(OSTRA_DIALECT_MYSQL, sql);
    ASSERT_EQ(p.error(), "");
    OstraTable* t = ostra_select_tab(ostra_select(p.h));
    int joins = 0;
    // Starts at the last join written and goes left until t0, which has no join operator.
    while (ostra_select_tab_join_op(t)) {
      ++joins;
      // The right side of each join must be a plain table, not a join of its own.
      EXPECT_EQ(ostra_select_tab_left(ostra_select_tab_right(t)), nullptr);
      t = ostra_select_tab_left(t);
    }
    EXPECT_EQ(joins, 10000);
    EXPECT_STREQ(ostra_select_tab_name(t), "t0");
  }
}

TEST(OstraRobustness, NestingUpToTheLimitParsesAndDeeperIsAnError) {
  auto brackets = [](int n) { return "SELECT a FROM t WHERE " + std::string(size_t(n), '(') + "a = 1" + std::string(size_t(n), ')'); };
  {
    Handle p(OSTRA_DIALECT_POSTGRESQL, brackets(1000));
    ASSERT_EQ(p.error(), "");
    // The brackets show up as a count on the comparison itself, so the root of the condition
    // reports all 1000.
    EXPECT_EQ(ostra_expr_inside_number_of_parens(ostra_select_where_expr(ostra_select(p.h))), 1000);
  }
  const std::string tooDeep = "nesting deeper than 1000 levels";
  std::vector<std::string> texts = {
      brackets(1001),
      brackets(200000),
      "SELECT " + repeat("(SELECT ", 5000) + "1" + repeat(")", 5000),
      "SELECT " + repeat("f(", 100000),
      "SELECT " + repeat("CASE WHEN a THEN ", 100000) + "1",
      "SELECT * FROM " + repeat("(", 100000) + "t",
      "SELECT * FROM t0" + repeat(" JOIN t1", 5000) + repeat(" ON a = b", 5000),
      "SELECT ARRAY" + repeat("[", 100000),
      "SELECT a FROM t WHERE a IN " + repeat("(", 100000),
  };
  for (const std::string& sql : texts) {
    Handle p(OSTRA_DIALECT_POSTGRESQL, sql);
    // Several texts also leave brackets or CASE unclosed, yet the depth message must still be the
    // one reported. Only the first 60 characters are printed, as some texts are very long.
    EXPECT_NE(p.error().find(tooDeep), std::string::npos) << sql.substr(0, 60) << ": " << p.error();
    EXPECT_EQ(ostra_select(p.h), nullptr);
  }
}

#ifndef _WIN32
// A thread whose stack is too small for the nesting limit gets a clean error.
TEST(OstraRobustness, DeepNestingOnASmallStackIsAnErrorNotACrash) {
  struct Job {
    std::string sql = "SELECT " + repeat("(SELECT ", 1000) + "1" + repeat(")", 1000);
    std::string error;
  } job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // Captures nothing, so it converts to the plain function pointer pthread_create needs; the job
  // travels through the void pointer.
  auto run = [](void* p) -> void* {
    auto* j = static_cast<Job*>(p);
    OstraHandle* h = ostra_create(OSTRA_DIALECT_POSTGRESQL, j->sql.c_str(), OSTRA_PARSE_FULL);
    // Copies the message into the job before the handle is freed.
    j->error = ostra_number_of_error(h) ? ostra_last_error_msg(h) : "";
    ostra_free(h);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &job), 0);
  // job lives on this test's stack and is written by the thread, so it may be read only after the
  // join.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_NE(job.error.find("nesting too deep for the stack of this thread"), std::string::npos) << job.error;
}
#endif

TEST(OstraRobustness, LongPrefixRunsParseWithoutRecursion) {
  Handle nots(OSTRA_DIALECT_POSTGRESQL, "SELECT a FROM t WHERE " + repeat("NOT ", 100000) + "a");
  EXPECT_EQ(nots.error(), "");
  // The blank after each minus matters: two adjacent ones would start a line comment.
  Handle minus(OSTRA_DIALECT_POSTGRESQL, "SELECT " + repeat("- ", 100000) + "1");
  EXPECT_EQ(minus.error(), "");
  Handle items(OSTRA_DIALECT_SQLITE, "SELECT " + repeat("a, ", 100000) + "b FROM t");
  EXPECT_EQ(ostra_select_number_of_columns(ostra_select(items.h)), 100001);
}

TEST(OstraRobustness, SixteenMegabytesParse) {
  std::string sql = "SELECT a FROM t WHERE a IN (0";
  sql.reserve(16u << 20);
  // Stops at the first size of at least 16777216 bytes, so the text ends up a few bytes over that.
  for (int i = 1; sql.size() < (16u << 20); ++i) sql += ", " + std::to_string(i);
  sql += ")";
  Handle p(OSTRA_DIALECT_POSTGRESQL, sql);
  ASSERT_EQ(p.error(), "");
  EXPECT_EQ(ostra_select_length(ostra_select(p.h)), int(sql.size()));
}

TEST(OstraRobustness, RangeAndPartsPointIntoTheCallersText) {
  const char* sql = "/* c */ SELECT a FROM t WHERE b = 1 GROUP BY a HAVING c ORDER BY a LIMIT 3 ; -- end";
  Handle p(OSTRA_DIALECT_POSTGRESQL, sql);
  OstraSelect* s = ostra_select(p.h);
  ASSERT_NE(s, nullptr);
  // The comment and the blank after it take 8 characters, and the select begins right behind them.
  EXPECT_EQ(ostra_select_start(s), sql + 8);
  EXPECT_EQ(std::string(ostra_select_start(s), size_t(ostra_select_length(s))),
            "SELECT a FROM t WHERE b = 1 GROUP BY a HAVING c ORDER BY a LIMIT 3");
  int parts[8];
  // Fills eight offsets counted from the start of the text, in clause order, the last being where
  // the statement ends.
  ostra_select_by_parts(p.h, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7]);
  std::string text(sql);
  EXPECT_EQ(parts[0], int(text.find("a FROM")));
  EXPECT_EQ(parts[1], int(text.find("FROM")));
  EXPECT_EQ(parts[2], int(text.find("WHERE")));
  EXPECT_EQ(parts[3], int(text.find("GROUP")));
  EXPECT_EQ(parts[4], int(text.find("HAVING")));
  EXPECT_EQ(parts[5], int(text.find("ORDER")));
  EXPECT_EQ(parts[6], int(text.find("LIMIT")));
  EXPECT_EQ(parts[7], int(text.find(" ;")));
  // Null is accepted for every output; the call only has to return.
  ostra_select_by_parts(p.h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  Handle none(OSTRA_DIALECT_POSTGRESQL, "SELECT 1");
  // Reuses the filled array, so a -1 below proves that absent clauses are written and not skipped.
  ostra_select_by_parts(none.h, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7]);
  EXPECT_EQ(parts[1], -1);
  EXPECT_EQ(parts[6], -1);
}

TEST(OstraRobustness, EveryPrefixOfAStatementIsHandled) {
  const char* texts[] = {
      "SELECT DISTINCT t.a AS \"x\", COUNT(*) FROM s.t JOIN (SELECT b FROM u) d ON (t.k = d.k) LEFT JOIN v USING (k) "
      "WHERE a IN (1, 2) AND b BETWEEN 1 AND 2 OR NOT c LIKE 'x%' GROUP BY a HAVING COUNT(*) > 1 ORDER BY x DESC "
      "LIMIT 10 OFFSET 5",
      "SELECT TOP (5) [a], @v FROM [d].[s].[t] WITH (NOLOCK) CROSS APPLY f(x) y ORDER BY 1 OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY",
      "SELECT q'[x]', a(+) FROM t WHERE a = :p FETCH FIRST 5 PERCENT ROWS WITH TIES",
      "SELECT `a`, 'b\\'c', /*! 1 */ 2 FROM t # x\nLIMIT 1, 2",
  };
  for (int dialect = 0; dialect <= 8; ++dialect) {
    for (const char* text : texts) {
      std::string s(text);
      // Includes both the empty text and the whole statement, with cuts inside strings, comments
      // and brackets between them.
      for (size_t n = 0; n <= s.size(); ++n) {
        std::string prefix = s.substr(0, n);
        Handle p(dialect, prefix);
        // Not every text is valid in each dialect, so an error is allowed but must bring a message
        // and no select.
        if (ostra_number_of_error(p.h)) {
          EXPECT_NE(ostra_last_error_msg(p.h), nullptr);
          EXPECT_EQ(ostra_select(p.h), nullptr);
        }
        // The result is dropped; walking whatever tree the prefix left is the check.
        dumpHandle(p.h);
      }
    }
  }
}

TEST(OstraRobustness, ParsesOnSeveralThreadsAtOnce) {
  const std::vector<std::pair<int, std::string>> texts = {
      {2, "SELECT a FROM t1 JOIN t2 ON t1.a = t2.a WHERE (a = 1 OR b = 2) AND c IN (1, 2) ORDER BY a DESC LIMIT 3"},
      {1, "SELECT `x`, COUNT(*) FROM t GROUP BY `x` LIMIT 5, 10"},
      {5, "SELECT TOP 5 [a] FROM [t] WITH (NOLOCK) WHERE b BETWEEN 1 AND 2"},
      {3, "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 PERCENT ROWS WITH TIES"},
  };
  // Computed on one thread before the others start, as the reference for them all.
  std::vector<std::string> expected;
  for (const auto& [d, sql] : texts) expected.push_back(dump(d, sql.c_str()));
  std::vector<std::thread> threads;
  // One slot per thread, so counting needs no lock.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it; the rest is shared by reference
    // and outlives the joins.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // Shifts the starting text by thread: at i = 0, threads 0 and 1 parse texts 0 and 1, so
        // different dialects run side by side.
        size_t k = size_t(t + i) % texts.size();
        if (dump(texts[k].first, texts[k].second.c_str()) != expected[k]) ++failures[size_t(t)];
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

} // namespace
} // namespace ostra_test
