// What the functions answer, per dialect, in the compact form of tree_dump.h.
#include <gtest/gtest.h>

#include "tree_dump.h"

namespace ostra_test {
namespace {

// One row: a statement and the full text expected for it. Braces hold source text that the tree
// keeps whole, J(kind; left; right; ON condition) is a join, ^n gives how many brackets enclose a
// node, and ! marks a negated comparison. After a quoted column name, angle brackets show its
// spelling in the source. A refused statement gives "error: " and the message instead.
struct Case {
  // The number that ostra_create takes. Comments beside the rows tie 2 to PostgreSQL, 4 to SQLite
  // and 5 to SQL Server. The same text may have a different answer under another number, so a row
  // proves nothing about the other dialects.
  int dialect;
  const char* sql;
  const char* expected;
};

// Compares with EXPECT, so a failing row does not stop the ones after it. The whole string must
// match, which pins the wording of messages, the line and column, and the case and spacing of kept
// text.
void runCases(const Case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // The comparison below sits on one source line for all rows; the trace adds the statement,
    // without which a failure would not say directly which row it came from.
    SCOPED_TRACE(cases[i].sql);
    EXPECT_EQ(dump(cases[i].dialect, cases[i].sql), cases[i].expected);
  }
}

// The count comes from sizeof, so the argument must be the array itself. Given a pointer, such as
// the parameter of runCases, it would divide the size of a pointer by the size of a row.
#define RUN(table) runCases(table, sizeof(table) / sizeof(table[0]))

TEST(OstraAnswers, SelectListItems) {
  // A plain column or a simple aggregate gets a structured item, other expressions stay text.
  // SUM(t.b) becomes an aggregate with the column t.b, but count(distinct b), a FILTER or an OVER
  // turns the call into text. Quoted names lose their delimiters and doubled ones are halved:
  // "a""b" is a"b, and [a]]b] is a]b. A quoted "*" is a column of that name and must not be
  // confused with the star. Double quotes delimit a string in dialect 1, yet after AS they give an
  // alias.
  const Case cases[] = {
      {2, "SELECT a FROM t", "SELECT a FROM t"},
      {2, "select s.t.a, t.*, *, c.s.t.a AS \"Q\", count(*) n, SUM(t.b), count(distinct b), max(b) over (), \"*\" from t",
       "SELECT s.t.a, t.*, *, c.s.t.a AS Q, agg:count(*) AS n, agg:SUM(t.b):t.b, {count(distinct b)}, {max(b) over ()}, "
       "*<\"*\"> FROM t"},
      {2, "SELECT a + 1 AS x, (a), 'lit' y, NULL, CURRENT_DATE, f(a) FROM t",
       "SELECT {a + 1} AS x, {(a)}, {'lit'} AS y, {NULL}, {CURRENT_DATE}, {f(a)} FROM t"},
      {2, "SELECT DISTINCT a FROM t", "SELECT DISTINCT a FROM t"},
      {2, "SELECT COUNT(a) FILTER (WHERE a > 1), SUM(a) OVER (PARTITION BY b ORDER BY c ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM t",
       "SELECT {COUNT(a) FILTER (WHERE a > 1)}, {SUM(a) OVER (PARTITION BY b ORDER BY c ROWS BETWEEN 1 PRECEDING AND "
       "CURRENT ROW)} FROM t"},
      {2, "SELECT (SELECT max(b) FROM u) AS m, CASE WHEN a THEN 1 ELSE 2 END FROM t",
       "SELECT {(SELECT max(b) FROM u)} AS m, {CASE WHEN a THEN 1 ELSE 2 END} FROM t"},
      {2, "SELECT a::int, b[1], $1, E'x\\'y', $$a;b$$, U&\"x\" FROM t",
       "SELECT {a::int}, {b[1]}, {$1}, {E'x\\'y'}, {$$a;b$$}, x<U&\"x\"> FROM t"},
      {2, "SELECT \"a\"\"b\" FROM \"s\".\"T\" AS \"X\"", "SELECT a\"b<\"a\"\"b\"> FROM s.T AS X"},
      {1, "SELECT `a``b`, \"x\\\"y\", 'it''s', X'0F', 0x1F, b'101', N'n', _utf8mb4'u' FROM `db`.`t` # c",
       "SELECT a`b<`a``b`>, {\"x\\\"y\"}, {'it''s'}, {X'0F'}, {0x1F}, {b'101'}, {N'n'}, {_utf8mb4'u'} FROM db.t"},
      {1, "SELECT a 'x', b AS \"y\" FROM t", "SELECT a AS x, b AS y FROM t"},
      {4, "SELECT [a b], `c`, \"d\" FROM t", "SELECT a b<[a b]>, c<`c`>, d<\"d\"> FROM t"},
      {5, "SELECT [a]]b], \"c\", @x, @@rowcount FROM t", "SELECT a]b<[a]]b]>, c<\"c\">, {@x}, {@@rowcount} FROM t"},
      {3, "SELECT q'[it's]', Q'{x}', nq'!y!', :x, \"A\" FROM t",
       "SELECT {q'[it's]'}, {Q'{x}'}, {nq'!y!'}, {:x}, A<\"A\"> FROM t"},
      {7, "SELECT \"a\", N'x' FROM t", "SELECT a<\"a\">, {N'x'} FROM t"},
      // The model writes an empty select list as *: refused, kept as text inside a derived table.
      {2, "SELECT FROM t", "error: an empty select list is not supported (line 1, column 1)"},
      {2, "SELECT d.a FROM (SELECT FROM t) AS d", "SELECT d.a FROM {(SELECT FROM t)} AS d"},
      {2, "SELECT a[1], $1[2], (f(x))[1], (SELECT ARRAY[1])[1], t.a[1:2], a.b[1].c, timestamp(3) '2020-01-01' FROM t",
       "SELECT {a[1]}, {$1[2]}, {(f(x))[1]}, {(SELECT ARRAY[1])[1]}, {t.a[1:2]}, {a.b[1].c}, {timestamp(3) '2020-01-01'} "
       "FROM t"},
      // a star takes an alias in PostgreSQL only, and only when qualified
      {2, "SELECT t.* AS x, u.* y FROM t, u", "SELECT t.* AS x, u.* AS y FROM J(,; t; u)"},
      {2, "SELECT * AS x FROM t", "error: syntax error at line 1, column 10: expected the end of the statement, found 'AS'"},
      {4, "SELECT t.* AS x FROM t", "error: syntax error at line 1, column 12: expected the end of the statement, found 'AS'"},
      {1, "SELECT t.* x FROM t", "error: syntax error at line 1, column 12: expected the end of the statement, found 'x'"},
      {5, "SELECT t.* AS x FROM t", "error: syntax error at line 1, column 12: expected the end of the statement, found 'AS'"},
      {3, "SELECT t.* x FROM t", "error: syntax error at line 1, column 12: expected the end of the statement, found 'x'"},
      {2, "SELECT f(x)[1]",
       "error: syntax error at line 1, column 12: expected no subscript here (put the expression in brackets), found '['"},
  };
  // Where a dialect has no alias for a star, the parser takes the item as finished and reports the
  // next token: in "SELECT t.* AS x" under 4 that is AS at column 12. Subscripts follow a similar
  // rule: f(x)[1] fails at the bracket in column 12, while (f(x))[1] is kept as text.
  RUN(cases);
}

TEST(OstraAnswers, CommentsParametersAndKeywordsPerDialect) {
  const Case cases[] = {
      {2, "SELECT a /* x /* nested */ y */ FROM t -- c", "SELECT a FROM t"},
      {5, "SELECT a /* x /* nested */ y */ FROM t", "SELECT a FROM t"},
      {3, "SELECT a /* x /* y */ FROM t", "SELECT a FROM t"},
      {1, "SELECT a /* x /* y */ FROM t", "SELECT a FROM t"},
      {4, "SELECT a /* runs to the end", "SELECT a"},
      {1, "SELECT a # c FROM t", "SELECT a"},
      {1, "SELECT a#c\n FROM t", "SELECT a FROM t"},
      {2, "SELECT a#b FROM t", "SELECT {a#b} FROM t"},
      {1, "SELECT /*!40000 SQL_NO_CACHE */ a FROM t", "error: SQL_NO_CACHE is not supported (line 1, column 17)"},
      {0, "SELECT ?, :x, @x, $1 FROM t", "SELECT {?}, {:x}, {@x}, {$1} FROM t"},
      {1, "SELECT ?, :x, @x, $1 FROM t", "SELECT {?}, {:x}, {@x}, {$1} FROM t"},
      {2, "SELECT ?, :x, $1 FROM t", "SELECT {?}, {:x}, {$1} FROM t"},
      {3, "SELECT ?, :x, @x, $1 FROM t", "SELECT {?}, {:x}, {@x}, {$1} FROM t"},
      {4, "SELECT ?, :x, @x, $1, ?2 FROM t", "SELECT {?}, {:x}, {@x}, {$1}, {?2} FROM t"},
      {5, "SELECT ?, :x, @x, $1 FROM t", "SELECT {?}, {:x}, {@x}, {$1} FROM t"},
      {7, "SELECT ?, :x, @x, $1 FROM t", "SELECT {?}, {:x}, {@x}, {$1} FROM t"},
      {3, "SELECT ROWNUM, ROWID, SYSDATE, LEVEL FROM t WHERE ROWNUM < 10",
       "SELECT {ROWNUM}, {ROWID}, {SYSDATE}, {LEVEL} FROM t WHERE (< {ROWNUM} {10})"},
      {1, "SELECT level FROM t", "SELECT level FROM t"},
      {2, "SELECT CURRENT_TIMESTAMP, TRUE, DEFAULT, user FROM t WHERE x = TRUE",
       "SELECT {CURRENT_TIMESTAMP}, {TRUE}, {DEFAULT}, {user} FROM t WHERE (= x {TRUE})"},
      {2, "SeLeCt A fRoM T wHeRe A iS nOt NuLl", "SELECT A FROM T WHERE (IS NOT A {NuLl})"},
      // SQLite's fallback: some keywords stand for names where no keyword fits
      {4, "SELECT end, t.offset FROM LEFT AS desc LEFT JOIN u ON desc.a = u.a",
       "SELECT end, t.offset FROM J(LEFT JOIN; LEFT AS desc; u; ON (= desc.a u.a))"},
      {4, "SELECT x.update FROM t", "error: syntax error at line 1, column 10: expected a name after '.', found 'update'"},
      {2, "SELECT x.update FROM t", "SELECT x.update FROM t"},
      {4, "SELECT a AS delete FROM t", "error: syntax error at line 1, column 13: expected an alias after AS, found 'delete'"},
  };
  // Keywords depend on dialect and place. LEVEL is kept as text in 3 but is an ordinary column in
  // 1. In the SQLite row the first LEFT is a table name, because a table is expected there, and
  // the second opens LEFT JOIN. The fallback has limits: update after a dot and delete after AS
  // are refused in 4, while 2 takes x.update as a column.
  RUN(cases);
}

TEST(OstraAnswers, FromTree) {
  // Joins nest to the left: t1 JOIN t2 JOIN t3 puts the first pair inside the second join. A comma
  // binds more weakly than JOIN, so in "t0, t1 JOIN t2" the join is the right side of the comma.
  // With two ON clauses in a row the first closes the inner join: b JOIN c gets b.x = c.x and the
  // outer join a.y = b.y. Bracket counts add up from outside, so ((t1 JOIN t2)) marks the join and
  // both tables with ^2.
  const Case cases[] = {
      {2, "SELECT a FROM t1 JOIN t2 ON t1.a = t2.a JOIN t3 ON t2.b = t3.b",
       "SELECT a FROM J(JOIN; J(JOIN; t1; t2; ON (= t1.a t2.a)); t3; ON (= t2.b t3.b))"},
      {2, "SELECT a FROM t1, t2 , t3", "SELECT a FROM J(,; J(,; t1; t2); t3)"},
      {2, "SELECT a FROM t1 NATURAL LEFT OUTER  JOIN t2 cross\n join t3",
       "SELECT a FROM J(cross join; J(NATURAL LEFT OUTER JOIN; t1; t2); t3)"},
      {2, "SELECT a FROM t0, t1 JOIN t2 ON x = y", "SELECT a FROM J(,; t0; J(JOIN; t1; t2; ON (= x y)))"},
      {0, "SELECT a FROM ((t1 JOIN t2 ON t1.a = t2.a)) JOIN (t3) ON x = y",
       "SELECT a FROM J(JOIN; ^2J(JOIN; ^2t1; ^2t2; ON (= t1.a t2.a)); ^1t3; ON (= x y))"},
      {2, "SELECT a FROM (a JOIN b ON a.x = b.x) JOIN c ON (a.y = c.y)",
       "SELECT a FROM J(JOIN; ^1J(JOIN; ^1a; ^1b; ON (= a.x b.x)); c; ON ^1(= ^1a.y ^1c.y))"},
      {2, "SELECT a FROM (t1 JOIN t2 USING (k)) AS j", "SELECT a FROM ^1J(JOIN; ^1t1; ^1t2; ON USING[k]) AS j"},
      {2, "SELECT a FROM (SELECT b FROM u) AS d, db.s.t x",
       "SELECT a FROM J(,; {(SELECT b FROM u)} AS d; db.s.t AS x)"},
      {2, "SELECT * FROM (SELECT a FROM t UNION SELECT b FROM u) x",
       "SELECT * FROM {(SELECT a FROM t UNION SELECT b FROM u)} AS x"},
      {2, "SELECT a FROM t1 JOIN t2 USING (a, \"B\")", "SELECT a FROM J(JOIN; t1; t2; ON USING[a,\"B\"])"},
      {2, "SELECT a FROM t1 JOIN t2 ON (t1.a = t2.a AND (t1.b = t2.b))",
       "SELECT a FROM J(JOIN; t1; t2; ON ^1(AND ^1(= ^1t1.a ^1t2.a) ^2(= ^2t1.b ^2t2.b)))"},
      {2, "SELECT a FROM a JOIN b JOIN c ON b.x = c.x ON a.y = b.y",
       "SELECT a FROM J(JOIN; a; J(JOIN; b; c; ON (= b.x c.x)); ON (= a.y b.y))"},
      {2, "SELECT a FROM generate_series(1, 3) g, LATERAL (SELECT 1) l, ONLY t",
       "SELECT a FROM J(,; J(,; {generate_series(1, 3)} AS g; {LATERAL (SELECT 1)} AS l); {ONLY t})"},
      {1, "SELECT a FROM t JOIN u", "SELECT a FROM J(JOIN; t; u)"},
      {1, "SELECT a FROM t FORCE INDEX (i) JOIN u USE INDEX FOR JOIN (j) ON t.a = u.a",
       "SELECT a FROM J(JOIN; {t FORCE INDEX (i)}; {u USE INDEX FOR JOIN (j)}; ON (= t.a u.a))"},
      {1, "SELECT a FROM t STRAIGHT_JOIN u ON t.a = u.a", "SELECT a FROM J(STRAIGHT_JOIN; t; u; ON (= t.a u.a))"},
      {4, "SELECT a FROM t INDEXED BY i, u NOT INDEXED", "SELECT a FROM J(,; {t INDEXED BY i}; {u NOT INDEXED})"},
      {5, "SELECT a FROM srv.db.s.t x", "SELECT a FROM srv.db.s.t AS x"},
      {5, "SELECT a FROM [dbo].[t] WITH (NOLOCK)", "SELECT a FROM {[dbo].[t] WITH (NOLOCK)}"},
      {5, "SELECT a FROM t AS x WITH (NOLOCK) CROSS APPLY f(x.a) y OUTER APPLY g(1) z",
       "SELECT a FROM J(OUTER APPLY; J(CROSS APPLY; {t AS x WITH (NOLOCK)}; {f(x.a)} AS y); {g(1)} AS z)"},
      {5, "SELECT a FROM #tmp, ##g", "SELECT a FROM J(,; #tmp; ##g)"},
      {3, "SELECT a FROM t@link x, s.u", "SELECT a FROM J(,; {t@link} AS x; s.u)"},
  };
  // Functions, hints and LATERAL make a table item text. An alias written before a hint goes into
  // that text, as in {t AS x WITH (NOLOCK)}; one written after the special part stays separate, as
  // in {t@link} AS x. Join words keep their case but lose extra white space, so cross, a line
  // break and join give "cross join". USING keeps its names as written, quotes included.
  RUN(cases);
}

TEST(OstraAnswers, Conditions) {
  // AND binds more strongly than OR, and chains nest to the left. NOT before a bare comparison
  // becomes a mark on it, but NOT (b = 2) and NOT c stay text. A subquery that is the whole IN
  // list loses its brackets; as one value among several it keeps them. A name of four parts is
  // text in a condition, though the select list takes it as a column. Conditions for which the
  // tree has no form, such as x ~ 'a' or LIKE with ESCAPE, become text without affecting their
  // neighbours.
  const Case cases[] = {
      {2, "SELECT a FROM t WHERE a = 1 AND b = 2 OR c = 3", "SELECT a FROM t WHERE (OR (AND (= a {1}) (= b {2})) (= c {3}))"},
      {2, "SELECT a FROM t WHERE (a = 1 OR b = 2) AND c = 3",
       "SELECT a FROM t WHERE (AND ^1(OR ^1(= ^1a ^1{1}) ^1(= ^1b ^1{2})) (= c {3}))"},
      {2, "SELECT a FROM t WHERE ((a = 1))", "SELECT a FROM t WHERE ^2(= ^2a ^2{1})"},
      {2, "SELECT a FROM t WHERE NOT a = 1 AND NOT (b = 2) AND NOT c",
       "SELECT a FROM t WHERE (AND (AND !(= a {1}) {NOT (b = 2)}) {NOT c})"},
      {2, "SELECT a FROM t WHERE x IS NOT NULL AND y IS NULL AND z != 1 AND w <> 2 AND v >= 3",
       "SELECT a FROM t WHERE (AND (AND (AND (AND (IS NOT x {NULL}) (IS y {NULL})) (!= z {1})) (<> w {2})) (>= v {3}))"},
      {2, "SELECT a FROM t WHERE x ~ 'a' AND x LIKE 'a%' AND x NOT LIKE 'b' AND x LIKE 'c' ESCAPE '!'",
       "SELECT a FROM t WHERE (AND (AND (AND {x ~ 'a'} (LIKE x {'a%'})) (NOT LIKE x {'b'})) {x LIKE 'c' ESCAPE '!'})"},
      {2, "SELECT a FROM t WHERE a BETWEEN 1 AND 5 AND b NOT BETWEEN x.c AND 9 AND c IN (1, d, (SELECT 1)) AND e NOT IN (SELECT f FROM g)",
       "SELECT a FROM t WHERE (AND (AND (AND (BETWEEN a [{1}, {5}]) (NOT BETWEEN b [x.c, {9}])) (IN c [{1}, d, {(SELECT "
       "1)}])) (NOT IN e [{SELECT f FROM g}]))"},
      {2, "SELECT a FROM t WHERE (a) = (1) AND a + 1 = 2 AND f(a) > 0 AND s.t.a = 1 AND c.s.t.a = 1 AND NULL = a",
       "SELECT a FROM t WHERE (AND (AND (AND (AND (AND (= ^1a ^1{1}) (= {a + 1} {2})) (> {f(a)} {0})) (= s.t.a {1})) (= "
       "{c.s.t.a} {1})) (= {NULL} a))"},
      {2, "SELECT a FROM t WHERE x IS TRUE AND y IS DISTINCT FROM z",
       "SELECT a FROM t WHERE (AND (IS x {TRUE}) {y IS DISTINCT FROM z})"},
      {2, "SELECT a FROM t WHERE a = 1 || 'x'", "SELECT a FROM t WHERE (= a {1 || 'x'})"},
      {2, "SELECT a FROM t WHERE EXISTS (SELECT 1) AND CASE WHEN a THEN b END = 1 AND CAST(a AS int) = 1",
       "SELECT a FROM t WHERE (AND (AND {EXISTS (SELECT 1)} (= {CASE WHEN a THEN b END} {1})) (= {CAST(a AS int)} {1}))"},
      {1, "SELECT a FROM t WHERE a = 1 && b = 2 OR c XOR d AND e = 1 || f = 2",
       "SELECT a FROM t WHERE {a = 1 && b = 2 OR c XOR d AND e = 1 || f = 2}"},
      {1, "SELECT a FROM t WHERE a = 1 AND (b = 2 || c = 3)", "SELECT a FROM t WHERE (AND (= a {1}) ^1{b = 2 || c = 3})"},
      {1, "SELECT a FROM t WHERE a REGEXP 'x' AND b <=> c", "SELECT a FROM t WHERE (AND {a REGEXP 'x'} {b <=> c})"},
      {3, "SELECT a FROM t WHERE a(+) = b", "SELECT a FROM t WHERE (= {a(+)} b)"},
      {4, "SELECT a FROM t WHERE a IS b AND c GLOB 'x*'", "SELECT a FROM t WHERE (AND {a IS b} {c GLOB 'x*'})"},
      {2, "SELECT a FROM t WHERE a BETWEEN SYMMETRIC 2 AND 1 AND b BETWEEN ASYMMETRIC 1 AND 2",
       "SELECT a FROM t WHERE (AND {a BETWEEN SYMMETRIC 2 AND 1} (BETWEEN b [{1}, {2}]))"},
      {1, "SELECT a FROM t WHERE a BETWEEN symmetric AND 2", "SELECT a FROM t WHERE (BETWEEN a [symmetric, {2}])"},
      {4, "SELECT a FROM t WHERE a BETWEEN ASYMMETRIC 1 AND 2",
       "error: syntax error at line 1, column 44: expected AND, found '1'"},
      // a type test keeps its list: as an IS comparison with the operand OF the list would be lost
      {3, "SELECT a FROM t WHERE VALUE(p) IS OF (emp_t) AND x IS NOT OF TYPE (ONLY s.u, v)",
       "SELECT a FROM t WHERE (AND {VALUE(p) IS OF (emp_t)} {x IS NOT OF TYPE (ONLY s.u, v)})"},
      {7, "SELECT a FROM t WHERE x IS OF (u)", "SELECT a FROM t WHERE {x IS OF (u)}"},
      {2, "SELECT a FROM t WHERE x IS OF (int)",
       "error: syntax error at line 1, column 28: expected NULL, TRUE, FALSE or DISTINCT FROM, found 'OF'"},
      {1, "SELECT a FROM t WHERE x IS NOT OF (u)",
       "error: syntax error at line 1, column 32: expected NULL, TRUE, FALSE or DISTINCT FROM, found 'OF'"},
      {3, "SELECT a FROM t WHERE x IS OF u", "error: syntax error at line 1, column 31: expected '(', found 'u'"},
      {2, "SELECT a, b FROM t GROUP BY a, t.b HAVING count(*) > 1 AND (sum(b) < 10) ORDER BY a DESC, 2 ASC, b",
       "SELECT a, b FROM t GROUP BY a, t.b HAVING (AND (> {count(*)} {1}) ^1(< ^1{sum(b)} ^1{10})) ORDER BY a DESC, {2}, b"},
  };
  // In 1, || joins conditions, so a mix with && or XOR is kept as one text, and brackets confine
  // that to {b = 2 || c = 3}; in 2 it belongs to the operand, as in a = {1 || 'x'}. SYMMETRIC
  // makes a BETWEEN text in 2, while ASYMMETRIC, being the default, is dropped. In 1 symmetric is
  // a column. In 4 ASYMMETRIC is taken as the lower bound, so the 1 after it, at column 44, stands
  // where AND is expected.
  RUN(cases);
}

// A name, a dotted name or a literal is one operand up to the token that
// ends it; these words and tokens take it further (or, for a dot chain that
// breaks off, fail it) and must do so however short the operand is.
TEST(OstraAnswers, OperandsGoingOnAfterANameOrLiteral) {
  // Single letters are used on purpose as the shortest operands. In a COLLATE "C" = b the left
  // side must be the whole {a COLLATE "C"}, not a. The long row with s.t.a, 1, 'x' and $1 is the
  // counterpart: there each operand ends at a comma, a keyword or a comparison, and the names must
  // come out as columns, not as text.
  const Case cases[] = {
      {2, "SELECT a FROM t WHERE a COLLATE \"C\" = b AND t.b COLLATE \"C\" < 'x'",
       "SELECT a FROM t WHERE (AND (= {a COLLATE \"C\"} b) (< {t.b COLLATE \"C\"} {'x'}))"},
      {2, "SELECT 'x' UESCAPE '!', U&'d!0061t' UESCAPE '!' FROM t",
       "SELECT {'x' UESCAPE '!'}, {U&'d!0061t' UESCAPE '!'} FROM t"},
      {2, "SELECT a FROM t WHERE 'x' UESCAPE '!' = b", "SELECT a FROM t WHERE (= {'x' UESCAPE '!'} b)"},
      {1, "SELECT a FROM t WHERE a DIV 2 = b AND t.c MOD 3 = 1",
       "SELECT a FROM t WHERE (AND (= {a DIV 2} b) (= {t.c MOD 3} {1}))"},
      {2, "SELECT a FROM t WHERE t.a AT TIME ZONE 'UTC' = b", "SELECT a FROM t WHERE (= {t.a AT TIME ZONE 'UTC'} b)"},
      {2, "SELECT a FROM t WHERE a OPERATOR(pg_catalog.+) 1 = b",
       "SELECT a FROM t WHERE (= {a OPERATOR(pg_catalog.+) 1} b)"},
      {2, "SELECT a FROM t WHERE a OVERLAPS (c, d)", "SELECT a FROM t WHERE {a OVERLAPS (c, d)}"},
      {1, "SELECT a FROM t WHERE a || b && c XOR d", "SELECT a FROM t WHERE {a || b && c XOR d}"},
      {2, "SELECT a FROM t WHERE a == b AND c <=> d", "SELECT a FROM t WHERE (AND {a == b} {c <=> d})"},
      {2, "SELECT a + b, a::int, a[1], a(1), 'x' 'y' FROM t",
       "SELECT {a + b}, {a::int}, {a[1]}, {a(1)}, {'x' 'y'} FROM t"},
      {2, "SELECT s.t.a, 1, 'x', $1, \"q\".b x FROM t WHERE a = 1 AND t.b <> 'x' OR c IS NULL AND d IN (1, e) AND "
          "f BETWEEN g AND 2",
       "SELECT s.t.a, {1}, {'x'}, {$1}, q.b AS x FROM t WHERE (OR (AND (= a {1}) (<> t.b {'x'})) (AND (AND (IS c "
       "{NULL}) (IN d [{1}, e])) (BETWEEN f [g, {2}])))"},
      {2, "SELECT a.b.c.d, a.*, a..b FROM t",
       "error: syntax error at line 1, column 24: expected a name after '.', found '.'"},
      {5, "SELECT a..b FROM t", "SELECT {a..b} FROM t"},
  };
  // A dot chain that breaks off is an error in 2, reported at the second dot of a..b, column 24.
  // In 5 the middle part may be left out, and the name is kept as text.
  RUN(cases);
}

TEST(OstraAnswers, RowLimits) {
  // The different spellings end in one form. LIMIT 5, 10 puts the offset first, so it equals LIMIT
  // 10 OFFSET 5. FETCH FIRST ROWS ONLY without a number means limit=1, and LIMIT ALL leaves no
  // limit at all, just the offset. The words FIRST or NEXT, and ONLY or WITH TIES, are kept beside
  // the numbers; ROW and ROWS make no difference. A negative limit is passed on unchanged in 4.
  const Case cases[] = {
      {1, "SELECT a FROM t LIMIT 5, 10", "SELECT a FROM t LIMIT(offset=5 limit=10)"},
      {1, "SELECT a FROM t LIMIT 10 OFFSET 5", "SELECT a FROM t LIMIT(offset=5 limit=10)"},
      {2, "SELECT a FROM t LIMIT 5 OFFSET 2", "SELECT a FROM t LIMIT(offset=2 limit=5)"},
      {2, "SELECT a FROM t OFFSET 3 LIMIT 2", "SELECT a FROM t LIMIT(offset=3 limit=2)"},
      {2, "SELECT a FROM t LIMIT ALL OFFSET 3 ROWS", "SELECT a FROM t LIMIT(offset=3)"},
      {2, "SELECT a FROM t OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY",
       "SELECT a FROM t LIMIT(fetch=FIRST offset=5 limit=10 return=ONLY)"},
      {2, "SELECT a FROM t FETCH FIRST ROWS ONLY", "SELECT a FROM t LIMIT(fetch=FIRST limit=1 return=ONLY)"},
      {6, "SELECT a FROM t FETCH NEXT 2 ROW ONLY", "SELECT a FROM t LIMIT(fetch=NEXT limit=2 return=ONLY)"},
      {3, "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 PERCENT ROWS WITH TIES",
       "SELECT a FROM t LIMIT(fetch=NEXT offset=5 limit=10 return=WITH TIES percent)"},
      {3, "SELECT a FROM t FETCH FIRST 3 ROWS ONLY", "SELECT a FROM t LIMIT(fetch=FIRST limit=3 return=ONLY)"},
      {4, "SELECT a FROM t LIMIT -1 OFFSET 2", "SELECT a FROM t LIMIT(offset=2 limit=-1)"},
      {4, "SELECT a FROM t LIMIT 2, 3", "SELECT a FROM t LIMIT(offset=2 limit=3)"},
      {5, "SELECT TOP 5 a FROM t", "SELECT a FROM t LIMIT(limit=5)"},
      {5, "SELECT TOP (7) a FROM t", "SELECT a FROM t LIMIT(limit=7)"},
      // TOP without brackets takes one number: the star after it is the select list.
      {5, "SELECT TOP 5 * FROM t", "SELECT * FROM t LIMIT(limit=5)"},
      {5, "SELECT DISTINCT TOP 5 * FROM t", "SELECT DISTINCT * FROM t LIMIT(limit=5)"},
      {5, "SELECT ALL TOP 5 t.*, a FROM t", "SELECT t.*, a FROM t LIMIT(limit=5)"},
      {5, "SELECT TOP ((5)) * FROM t", "SELECT * FROM t LIMIT(limit=5)"},
      {5, "SELECT TOP 5 -a FROM t", "SELECT {-a} FROM t LIMIT(limit=5)"},
      {7, "SELECT DISTINCT TOP 2 * FROM t", "SELECT DISTINCT * FROM t LIMIT(limit=2)"},
      {5, "SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY",
       "SELECT a FROM t ORDER BY a LIMIT(fetch=NEXT offset=5 limit=10 return=ONLY)"},
      {5, "SELECT a FROM t ORDER BY a OFFSET 5 ROWS", "SELECT a FROM t ORDER BY a LIMIT(offset=5)"},
      {7, "SELECT TOP 5 a FROM t", "SELECT a FROM t LIMIT(limit=5)"},
      {7, "SELECT a FROM t LIMIT 2, 3", "SELECT a FROM t LIMIT(offset=2 limit=3)"},
      {7, "SELECT a FROM t LIMIT 3 OFFSET 2", "SELECT a FROM t LIMIT(offset=2 limit=3)"},
      {7, "SELECT a FROM t OFFSET 2 ROWS FETCH FIRST 3 ROWS ONLY",
       "SELECT a FROM t LIMIT(fetch=FIRST offset=2 limit=3 return=ONLY)"},
      {0, "SELECT a FROM t LIMIT 1", "SELECT a FROM t LIMIT(limit=1)"},
  };
  // TOP stands before the select list but is reported as the same kind of limit. What follows its
  // number must not be read as arithmetic: TOP 5 * is limit 5 and a star, and TOP 5 -a is limit 5
  // and the expression -a, not 5 minus a. Extra brackets around the number are accepted.
  RUN(cases);
}

TEST(OstraAnswers, StatementLevel) {
  // With several statements the last one answers: "SELECT 1; INSERT ..." gives the type of the
  // INSERT, and the reverse order gives the SELECT. Empty statements do not count, so "SELECT 1 ;
  // ;" is not multi. Semicolons in strings, dollar quotes, quoted names and comments separate
  // nothing. Statements other than SELECT yield just a type number, also when WITH comes before an
  // INSERT, and text without a statement gives 0.
  const Case cases[] = {
      {2, "SELECT 1; SELECT 2", "multi SELECT {2}"},
      {2, "SELECT 1 ;  ;", "SELECT {1}"},
      {2, "  SELECT a FROM t ;  -- done", "SELECT a FROM t"},
      {2, "SELECT 'a;b', $x$;$x$, \"c;d\" /* ; */ FROM t -- ;", "SELECT {'a;b'}, {$x$;$x$}, c;d<\"c;d\"> FROM t"},
      {2, "INSERT INTO t VALUES (1); SELECT 1", "multi SELECT {1}"},
      {2, "SELECT 1; INSERT INTO t VALUES (1)", "multi type=3"},
      {2, "UPDATE t SET a = 1", "type=4"},
      {2, "DELETE FROM t", "type=5"},
      {2, "CREATE TABLE t (a int)", "type=1"},
      {2, "WITH x AS (SELECT 1) INSERT INTO t SELECT * FROM x", "type=3"},
      {2, "-- only a comment", "type=0"},
      {1, "SELECT a -- c1", "SELECT a"},
      {1, "SELECT a --c FROM t", "SELECT {a --c} FROM t"},
      {2, "foo bar", "error: syntax error at line 1, column 1: expected a statement, found 'foo'"},
  };
  // In 1 two dashes open a comment only when white space follows, so a --c is an expression and
  // FROM t is still read.
  RUN(cases);
}

TEST(OstraAnswers, Rejections) {
  // These statements are understood but have no place in the tree, so the error names the
  // construct instead of calling it bad syntax. It points at the construct's first word: START
  // WITH is reported as CONNECT BY, at column 17 where START stands. Limits must be integer
  // literals, so even TOP (2 + 3) is refused, and an offset must fit a signed 32-bit number.
  // PERCENT and WITH TIES are refused here for 2, 5 and 7, although the FETCH of 3 keeps both.
  const Case cases[] = {
      {2, "SELECT a FROM t UNION SELECT b FROM u", "error: UNION is not supported (line 1, column 17)"},
      {2, "SELECT a FROM t INTERSECT SELECT b FROM u", "error: INTERSECT is not supported (line 1, column 17)"},
      {2, "SELECT a FROM t EXCEPT SELECT b FROM u", "error: EXCEPT is not supported (line 1, column 17)"},
      {3, "SELECT a FROM t MINUS SELECT b FROM u", "error: MINUS is not supported (line 1, column 17)"},
      {2, "WITH x AS (SELECT 1) SELECT * FROM x", "error: WITH is not supported (line 1, column 1)"},
      {2, "SELECT a INTO b FROM t", "error: INTO is not supported (line 1, column 10)"},
      {1, "SELECT a FROM t INTO @x", "error: INTO is not supported (line 1, column 17)"},
      {2, "SELECT a FROM t FOR UPDATE", "error: FOR UPDATE is not supported (line 1, column 17)"},
      {2, "SELECT a FROM t FOR SHARE", "error: FOR SHARE is not supported (line 1, column 17)"},
      {1, "SELECT a FROM t LOCK IN SHARE MODE", "error: LOCK IN SHARE MODE is not supported (line 1, column 17)"},
      {2, "SELECT a FROM t WINDOW w AS (ORDER BY a)", "error: WINDOW is not supported (line 1, column 17)"},
      {0, "SELECT a FROM t QUALIFY a = 1", "error: QUALIFY is not supported (line 1, column 17)"},
      {3, "SELECT a FROM t START WITH a = 1 CONNECT BY PRIOR a = b", "error: CONNECT BY is not supported (line 1, column 17)"},
      {5, "SELECT a FROM t PIVOT (SUM(b) FOR c IN ([x])) p", "error: PIVOT is not supported (line 1, column 17)"},
      {5, "SELECT a FROM t FOR XML PATH", "error: FOR XML is not supported (line 1, column 17)"},
      {5, "SELECT a FROM t FOR JSON AUTO", "error: FOR JSON is not supported (line 1, column 17)"},
      {5, "SELECT a FROM t OPTION (RECOMPILE)", "error: OPTION is not supported (line 1, column 17)"},
      {2, "SELECT DISTINCT ON (a) a FROM t", "error: DISTINCT ON is not supported (line 1, column 8)"},
      {1, "SELECT SQL_CALC_FOUND_ROWS a FROM t", "error: SQL_CALC_FOUND_ROWS is not supported (line 1, column 8)"},
      {1, "SELECT /*! STRAIGHT_JOIN */ a FROM t", "error: STRAIGHT_JOIN is not supported (line 1, column 12)"},
      {1, "SELECT a FROM t GROUP BY a WITH ROLLUP", "error: WITH ROLLUP is not supported (line 1, column 28)"},
      {2, "SELECT a FROM t ORDER BY a NULLS FIRST", "error: NULLS FIRST is not supported (line 1, column 28)"},
      {2, "SELECT a FROM t LIMIT $1",
       "error: a row limit that is not an integer literal is not supported (line 1, column 23)"},
      {5, "SELECT TOP (@n) a FROM t",
       "error: a row limit that is not an integer literal is not supported (line 1, column 13)"},
      {2, "SELECT a FROM (SELECT 1) AS x(a)", "error: a column list after a table alias is not supported (line 1, column 30)"},
      {2, "SELECT a FROM t FETCH NEXT 3 ROWS WITH TIES", "error: WITH TIES is not supported (line 1, column 35)"},
      {5, "SELECT TOP (5) PERCENT a FROM t", "error: PERCENT is not supported (line 1, column 16)"},
      {5, "SELECT TOP 5 WITH TIES a FROM t ORDER BY a", "error: WITH TIES is not supported (line 1, column 14)"},
      {5, "SELECT TOP 5 PERCENT * FROM t", "error: PERCENT is not supported (line 1, column 14)"},
      {5, "SELECT DISTINCT TOP (5) WITH TIES * FROM t ORDER BY a",
       "error: WITH TIES is not supported (line 1, column 25)"},
      {5, "SELECT TOP (2 + 3) * FROM t",
       "error: a row limit that is not an integer literal is not supported (line 1, column 13)"},
      {5, "SELECT TOP @n * FROM t",
       "error: a row limit that is not an integer literal is not supported (line 1, column 12)"},
      {7, "SELECT TOP 10 PERCENT * FROM t", "error: PERCENT is not supported (line 1, column 15)"},
      {7, "SELECT a FROM t FETCH FIRST 10 PERCENT ROWS ONLY", "error: PERCENT is not supported (line 1, column 32)"},
      {1, "SELECT a FROM t LIMIT 3000000000, 5", "error: an offset beyond 2147483647 rows is not supported (line 1, column 23)"},
      {2, "SELECT a FROM t OFFSET 3000000000", "error: an offset beyond 2147483647 rows is not supported (line 1, column 24)"},
      {7, "SELECT a FROM t FETCH FIRST 3 ROWS WITH TIES", "error: WITH TIES is not supported (line 1, column 36)"},
      {2, "(SELECT a FROM t)", "error: a SELECT in brackets is not supported (line 1, column 1)"},
      {2, "SELECT j.x FROM a JOIN b USING (x) AS j", "error: an alias after USING is not supported (line 1, column 36)"},
      {6, "SELECT 1 FROM a LEFT JOIN b USING (x, y) AS j JOIN c USING (z)",
       "error: an alias after USING is not supported (line 1, column 42)"},
      {0, "SELECT j.x FROM a JOIN b USING (x) AS j", "error: an alias after USING is not supported (line 1, column 36)"},
      // forms that a dialect does not have, named even inside a derived table
      {2, "SELECT JSON_OBJECT('k' : v) FROM t", "error: JSON_OBJECT with ':' is not supported (line 1, column 24)"},
      {2, "SELECT * FROM JSON_TABLE(j, '$' COLUMNS (a int PATH '$')) x",
       "error: JSON_TABLE with 'COLUMNS' is not supported (line 1, column 33)"},
      {4, "SELECT a FROM (SELECT json_array(a ABSENT ON NULL) a FROM t) d",
       "error: json_array with 'ABSENT' is not supported (line 1, column 36)"},
      {6, "SELECT lag(a) RESPECT NULLS OVER () FROM t", "error: RESPECT NULLS is not supported (line 1, column 15)"},
      {4, "SELECT first_value(a IGNORE NULLS) OVER () FROM t", "error: IGNORE NULLS is not supported (line 1, column 22)"},
      {2, "SELECT nth_value(a, 2) FROM LAST OVER () FROM t",
       "error: NTH_VALUE ... FROM LAST is not supported (line 1, column 24)"},
      {2, "SELECT listagg(a, ',' ON OVERFLOW ERROR) FROM t", "error: listagg with 'ON' is not supported (line 1, column 23)"},
      // inside text that the tree keeps whole, anything the dialect parses
      {2, "SELECT a FROM (WITH x AS (SELECT 1) SELECT * FROM x UNION SELECT 2 ORDER BY 1 NULLS FIRST FOR UPDATE) d",
       "SELECT a FROM {(WITH x AS (SELECT 1) SELECT * FROM x UNION SELECT 2 ORDER BY 1 NULLS FIRST FOR UPDATE)} AS d"},
      {2, "SELECT a FROM t WHERE a IN (SELECT b FROM u UNION SELECT c FROM v)",
       "SELECT a FROM t WHERE (IN a [{SELECT b FROM u UNION SELECT c FROM v}])"},
      {2, "SELECT d.x FROM (SELECT j.x FROM a JOIN b USING (x) AS j) d",
       "SELECT d.x FROM {(SELECT j.x FROM a JOIN b USING (x) AS j)} AS d"},
      {2, "SELECT rank() OVER (ORDER BY a NULLS LAST) FROM t", "SELECT {rank() OVER (ORDER BY a NULLS LAST)} FROM t"},
  };
  // Being inside kept text changes the answer for one group only. UNION, WITH, NULLS FIRST, FOR
  // UPDATE and an alias after USING are refused at the top level but pass inside a derived table,
  // which the tree need not take apart. A form that the dialect itself lacks, such as ABSENT ON
  // NULL in 4, is refused there too.
  RUN(cases);
}

// Which names the text delimited, per node: column items, tables and the
// column references of conditions.
TEST(OstraAnswers, QuotedNames) {
  struct QuotedCase {
    int dialect;
    const char* sql;
    // Expected flag sets for the first select item, the statement's table and the left operand of
    // the WHERE comparison; 0 means that nothing was quoted.
    int column, table, where;
  };
  const int N = OSTRA_QUOTED_NAME, A = OSTRA_QUOTED_ALIAS;
  // For columns the parent flags count towards the name: PARENT2 is the qualifier next to it,
  // PARENT1 the one before, PARENT0 the outermost. So `d`.`t`.a sets PARENT1 and PARENT2 but not
  // the name flag, and `t`.c sets PARENT2 alone. For tables the nearest qualifier has its own
  // flag, OSTRA_QUOTED_PARENT. An alias in single quotes, as 'b' in dialect 1, also counts as
  // quoted.
  const QuotedCase cases[] = {
      {2, "SELECT a AS b FROM s.t AS u WHERE s.t.c = 1", 0, 0, 0},
      {2, "SELECT \"a\" AS \"b\" FROM \"s\".\"t\" AS \"u\" WHERE \"s\".\"t\".\"c\" = 1", N | A,
       N | A | OSTRA_QUOTED_PARENT, N | OSTRA_QUOTED_PARENT1 | OSTRA_QUOTED_PARENT2},
      {2, "SELECT U&\"a\", x.\"b\" FROM t WHERE U&\"c\" = 1", N, 0, N},
      {1, "SELECT `d`.`t`.a 'b' FROM `d`.t `u` WHERE `t`.c = 1", OSTRA_QUOTED_PARENT1 | OSTRA_QUOTED_PARENT2 | A,
       A | OSTRA_QUOTED_PARENT, OSTRA_QUOTED_PARENT2},
      {5, "SELECT [d].[s].[t].a FROM [c].[d].[s].[t] WHERE [a] = 1",
       OSTRA_QUOTED_PARENT0 | OSTRA_QUOTED_PARENT1 | OSTRA_QUOTED_PARENT2,
       N | OSTRA_QUOTED_PARENT | OSTRA_QUOTED_PARENT0 | OSTRA_QUOTED_PARENT1, N},
      {4, "SELECT \"a\" FROM t WHERE c != \"Russia\"", N, 0, 0},
      {2, "SELECT \"*\", * FROM t", N, 0, 0},
  };
  for (const QuotedCase& c : cases) {
    SCOPED_TRACE(c.sql);
    OstraHandle* h = ostra_create(c.dialect, c.sql, OSTRA_PARSE_FULL);
    // Leaves the test before the tree is read if the parser reported an error, and prints its
    // message.
    ASSERT_EQ(ostra_number_of_error(h), 0) << ostra_last_error_msg(h);
    OstraSelect* s = ostra_select(h);
    EXPECT_EQ(ostra_select_column_quoted(ostra_select_column_at(s, 0)), c.column);
    EXPECT_EQ(ostra_select_tab_quoted(ostra_select_tab(s)), c.table);
    OstraExpr* where = ostra_select_where_expr(s);
    // Reads the left operand of the topmost node, so a row's WHERE must be a single comparison;
    // under an AND this would be a whole condition. The row without a WHERE goes through the same
    // calls and expects 0.
    EXPECT_EQ(ostra_expr_quoted(ostra_expr_left(where)), c.where);
    // The select and the expression were obtained from this handle and have no release of their
    // own, so the free comes after the last read.
    ostra_free(h);
  }
  // the right side of SQLite's c != "Russia"
  OstraHandle* h = ostra_create(4, "SELECT a FROM t WHERE c != \"Russia\"", OSTRA_PARSE_FULL);
  // The loop looks at left operands only, so the right one needs a parse of its own. The flag
  // tells a caller that "Russia" was written in double quotes and read as a name.
  EXPECT_EQ(ostra_expr_quoted(ostra_expr_right(ostra_select_where_expr(ostra_select(h)))), N);
  ostra_free(h);
  // The three accessors accept null and answer 0, the same as for a node without quotes.
  EXPECT_EQ(ostra_select_column_quoted(nullptr), 0);
  EXPECT_EQ(ostra_select_tab_quoted(nullptr), 0);
  EXPECT_EQ(ostra_expr_quoted(nullptr), 0);
}

// The constructs of each dialect that the tree keeps as text, and words
// that a dialect calls without brackets.
TEST(OstraAnswers, ConstructsOfEachDialect) {
  // The same word can be a call, an operator or a name. ISNULL(a, b) is a function in 5; in 2
  // ISNULL follows its operand, so isnull(a) fails at column 8, where an expression should begin.
  // USER without brackets is kept as text in 5 and 7 but is a plain column in 1. In 4 LIKE can be
  // called like a function, and match is a column name.
  const Case cases[] = {
      {5, "SELECT ISNULL(a, b), USER FROM @t x INNER HASH JOIN u ON x.a = u.a",
       "SELECT {ISNULL(a, b)}, {USER} FROM J(INNER HASH JOIN; {@t} AS x; u; ON (= x.a u.a))"},
      {5, "SELECT NEXT VALUE FOR s FROM t FOR SYSTEM_TIME ALL AS h", "SELECT {NEXT VALUE FOR s} FROM {t FOR SYSTEM_TIME ALL} AS h"},
      {2, "SELECT a FROM t WHERE a ISNULL", "SELECT a FROM t WHERE {a ISNULL}"},
      {2, "SELECT isnull(a) FROM t", "error: syntax error at line 1, column 8: expected an expression, found 'isnull'"},
      {4, "SELECT LIKE('a', b), match FROM t WHERE x NOT NULL", "SELECT {LIKE('a', b)}, match FROM t WHERE {x NOT NULL}"},
      {1, "SELECT CHAR(65 USING binary), UTC_DATE, user FROM t", "SELECT {CHAR(65 USING binary)}, {UTC_DATE}, user FROM t"},
      {3, "SELECT (a - b) DAY(9) TO SECOND, UID FROM t", "SELECT {(a - b) DAY(9) TO SECOND}, {UID} FROM t"},
      {7, "SELECT USER, JSON_OBJECT(KEY 'k' VALUE v) FROM JSON_TABLE(j, '$' COLUMNS (a PATH '$')) jt",
       "SELECT {USER}, {JSON_OBJECT(KEY 'k' VALUE v)} FROM {JSON_TABLE(j, '$' COLUMNS (a PATH '$'))} AS jt"},
      {2, "SELECT XMLELEMENT(NAME x, a) FROM t", "SELECT {XMLELEMENT(NAME x, a)} FROM t"},
  };
  // Special words end up in different places: FOR SYSTEM_TIME ALL joins the table's text with the
  // alias h outside it, while HASH becomes part of the join kind.
  RUN(cases);
}

TEST(OstraAnswers, SyntaxErrorsSayWhatAndWhere) {
  // Lines and columns start at 1, and the end of the text is one past the last character: 21
  // characters give column 22. A carriage return with its line feed is one line break. Columns
  // count characters, not bytes: the accented letters take two bytes each, yet the end is at 31,
  // where bytes would give 34. An unterminated string, name or comment is reported at its opening,
  // not at the end of the text.
  const Case cases[] = {
      {2, "SELECT a FROM t WHERE", "error: syntax error at line 1, column 22: expected an expression, found end of text"},
      // DISTINCT comes before TOP, as in SQL Server.
      {5, "SELECT TOP 5 DISTINCT a FROM t", "error: syntax error at line 1, column 14: expected an expression, found 'DISTINCT'"},
      {2, "SELECT a\r\n  FROM t\r\n WHERE b = ",
       "error: syntax error at line 3, column 12: expected an expression, found end of text"},
      {2, "SELECT a\n FROM t\n WHERE b = 1 c", "error: syntax error at line 3, column 14: expected the end of the statement, found 'c'"},
      {2, "SELECT \xc3\xa9l\xc3\xa8ve FROM t WHERE \xc3\xa9 = ",
       "error: syntax error at line 1, column 31: expected an expression, found end of text"},
      {2, "SELECT 'abc", "error: syntax error at line 1, column 8: unterminated string literal ''abc'"},
      {2, "SELECT \"a", "error: syntax error at line 1, column 8: unterminated quoted name '\"a'"},
      {2, "SELECT a /* b", "error: syntax error at line 1, column 10: unterminated comment '/* b'"},
      {2, "SELECT a FROM t JOIN u", "error: syntax error at line 1, column 23: expected ON or USING, found end of text"},
      {2, "SELECT a FROM (t)", "error: syntax error at line 1, column 17: expected JOIN, found ')'"},
      {2, "SELECT a FROM (SELECT 1)", "error: syntax error at line 1, column 25: expected an alias for the derived table, found end of text"},
      {4, "SELECT a FROM x.y.z", "error: syntax error at line 1, column 15: expected a table name of at most 2 parts, found 'x'"},
      {5, "SELECT a FROM t FETCH FIRST 1 ROWS ONLY",
       "error: syntax error at line 1, column 17: expected OFFSET before FETCH, found 'FETCH'"},
      {1, "SELECT a FROM t OFFSET 1", "error: syntax error at line 1, column 17: expected the end of the statement, found 'OFFSET'"},
      {2, "SELECT a FROM t WHERE a IN 1", "error: syntax error at line 1, column 28: expected '(' after IN, found '1'"},
      {2, "SELECT a FROM t WHERE a BETWEEN 1", "error: syntax error at line 1, column 34: expected AND, found end of text"},
      {2, "SELECT CASE WHEN a THEN b FROM t", "error: syntax error at line 1, column 27: expected END, found 'FROM'"},
      {2, "SELECT f(a FROM t", "error: syntax error at line 1, column 18: expected ')', found end of text"},
      {2, "SELECT a, FROM t", "error: syntax error at line 1, column 11: expected an expression, found 'FROM'"},
      {2, "SELECT a FROM t GROUP BY ()", "SELECT a FROM t GROUP BY {()}"},
      {4, "SELECT a FROM t GROUP BY ()", "error: syntax error at line 1, column 27: expected an expression, found ')'"},
      {1, "SELECT a FROM t GROUP BY ()", "error: syntax error at line 1, column 27: expected an expression, found ')'"},
      {2, "SELECT 1; SELEC 2", "error: syntax error at line 1, column 11: expected a statement, found 'SELEC'"},
      // an alias after USING: PostgreSQL takes AS and a name only; the others have none
      {2, "SELECT 1 FROM a JOIN b USING (x) AS 5", "error: syntax error at line 1, column 37: expected an alias after AS, found '5'"},
      {2, "SELECT 1 FROM a JOIN b USING (x) j", "error: syntax error at line 1, column 34: expected the end of the statement, found 'j'"},
      {4, "SELECT 1 FROM a JOIN b USING (x) AS j", "error: syntax error at line 1, column 34: expected the end of the statement, found 'AS'"},
      {1, "SELECT 1 FROM a JOIN b USING (x) AS j", "error: syntax error at line 1, column 34: expected the end of the statement, found 'AS'"},
  };
  // Positions run through the whole input, so the bad second statement in "SELECT 1; SELEC 2" is
  // at column 11. The message depends on how far the dialect's grammar goes: after USING (x), 2
  // accepts AS and complains about the 5 behind it, while 1 and 4 have no alias there and stop at
  // AS itself. GROUP BY () is the one row that succeeds, as a contrast to the same text in 4 and
  // 1.
  RUN(cases);
}

} // namespace
} // namespace ostra_test
