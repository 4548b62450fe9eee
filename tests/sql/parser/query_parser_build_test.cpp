// Texts that parse: one line of SQL, kind and default schema, one line of
// the expected component tree (format in tree_dump.h).

#include <gtest/gtest.h>

#include "sql/parser/parse_helpers.h"
#include "sql/stringifier.h"

namespace YX::Test {
namespace {

// One row of an expectation table: a SQL text, the dialect and default schema to parse it with,
// and the dumped component tree it must give. A test lists its rows and hands them to expectTrees,
// so a new case is normally just a new row. In the dump, src= names the source a column resolved
// to, and a clause the statement lacks leaves no section behind.
struct BuildCase {
    const char* sql;
    DatabaseType kind;
    // The schema put in front of tables written without one. An empty string means none is given,
    // which SQL Server still turns into dbo. It must not be null, because expectTrees appends it
    // to a std::string.
    const char* schema;
    // A std::string rather than a pointer, since several tables build their expected trees by
    // joining shared pieces at run time.
    std::string tree;
};

// Parses each row and compares the whole dump as text, so a change in the dump format or in any
// part of the model shows up here. The checks are EXPECT, not ASSERT: a failing row is reported
// and the rows after it still run.
void expectTrees(const std::vector<BuildCase>& cases)
{
    for (const BuildCase& c : cases) {
        // The trace is scoped to one pass of the loop, so a failure names only its own row. The
        // dialect appears as its enum number.
        SCOPED_TRACE(std::string(c.sql) + "  [kind " + std::to_string(c.kind) + ", schema '" + c.schema + "']");
        ParseOutcome out = parseText(c.sql, c.kind, c.schema);
        // Checked apart from the tree, so that a rejected text shows the parser's message next to
        // the tree difference.
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.tree(), c.tree);
    }
}

// Short names that keep the table rows readable. MariaDB and the PostgreSQL family have none and
// are spelled out in the rows that use them.
constexpr DatabaseType MySQL = DatabaseTypeMySQL;
constexpr DatabaseType PG = DatabaseTypePostgreSQL;
constexpr DatabaseType Oracle = DatabaseTypeOracle;
constexpr DatabaseType SQLite = DatabaseTypeSQLite;
constexpr DatabaseType MSSQL = DatabaseTypeSQLServer;
constexpr DatabaseType Dameng = DatabaseTypeDameng;

// A bare column gets its qualifier from the only source: with default schema s, "SELECT a FROM t"
// gives F{s.t.a src=t}, and the select list is marked inferred. With two sources the owner is
// unknown, so "SELECT *, a FROM t, u" leaves F{*} and F{a} as they are. An aliased table qualifies
// by its alias alone, x.a and not s.x.a. A column written with schema and table, s2.t.a, keeps its
// path here but gets no src. Expressions and literals are kept as their source text in E{...}.
TEST(QueryParserBuild, SelectListAndQualifiers)
{
    expectTrees({
        {"SELECT a FROM t", MySQL, "s", "select: inferred F{s.t.a src=t} | from: T{s.t}"},
        // An empty default schema adds no empty part in front of the table.
        {"SELECT a FROM t", MySQL, "", "select: inferred F{t.a src=t} | from: T{t}"},
        {"SELECT a FROM t", PG, "", "select: inferred F{t.a src=t} | from: T{t}"},
        {"SELECT x.a FROM t AS x", MySQL, "s", "select: F{x.a src=x} | from: T{s.t as=x}"},
        {"SELECT a FROM t x", MySQL, "", "select: inferred F{x.a src=x} | from: T{t as=x}"},
        {"SELECT t.a, b FROM s2.t", MySQL, "s", "select: inferred F{s2.t.a src=t}, F{s2.t.b src=t} | from: T{s2.t}"},
        {"SELECT s2.t.a FROM s2.t", MySQL, "", "select: F{s2.t.a} | from: T{s2.t}"},
        {"SELECT u.a FROM t", MySQL, "", "select: F{u.a} | from: T{t}"},
        {"SELECT * FROM t", MySQL, "", "select: inferred F{t.* src=t} | from: T{t}"},
        {"SELECT t.* FROM t", MySQL, "s", "select: F{s.t.* src=t} | from: T{s.t}"},
        {"SELECT *, a FROM t, u", MySQL, "", "select: F{*}, F{a} | from: J{1 ',' T{t}, T{u}}"},
        {"SELECT COUNT(*) FROM t", MySQL, "", "select: F{* fn=COUNT} | from: T{t}"},
        {"SELECT COUNT(*) AS n FROM t", PG, "", "select: F{* fn=COUNT as=n} | from: T{t}"},
        {"SELECT SUM(a) AS total FROM t", MySQL, "", "select: inferred F{t.a src=t fn=SUM as=total} | from: T{t}"},
        {"SELECT a + 1 AS b, 'x' FROM t", MySQL, "", "select: E{'a + 1' as=b}, E{''x''} | from: T{t}"},
        {"SELECT DISTINCT a FROM t", MySQL, "", "select: inferred DISTINCT F{t.a src=t} | from: T{t}"},
        {"SELECT 1", MySQL, "", "select: E{'1'}"},
        {"SELECT `a b` FROM `my t`", MySQL, "", "select: inferred F{my t.a b src=my t} | from: T{my t}"},
        {"SELECT \"A\" FROM \"T\"", PG, "", "select: inferred F{T.A src=T} | from: T{T}"},
        // A quoted star names a field, it is not all columns.
        {"SELECT \"*\" FROM t", PG, "", "select: inferred F{t.\"*\" src=t} | from: T{t}"},
    });
}

// An ORDER BY or GROUP BY name is looked up among the select aliases before it is taken as a
// column. That is why "SELECT a AS y, b FROM t ORDER BY y DESC" gives F{y sel=0 dir=2} and not
// t.y; sel is the zero-based position of the select item. If two items share an alias, the lower
// position wins. In dir, 1 stands for ASC or no direction, 2 for DESC, and GROUP BY columns carry
// 0.
TEST(QueryParserBuild, AliasesGroupAndOrder)
{
    expectTrees({
        {"SELECT a AS y, b FROM t, u ORDER BY y DESC", MySQL, "",
         "select: F{a as=y}, F{b} | from: J{1 ',' T{t}, T{u}} | order: F{y sel=0 dir=2}"},
        // With one source an alias still names the select column.
        {"SELECT a AS y, b FROM t ORDER BY y DESC", MySQL, "s",
         "select: inferred F{s.t.a src=t as=y}, F{s.t.b src=t} | from: T{s.t} | order: F{y sel=0 dir=2}"},
        {"SELECT a AS y FROM t GROUP BY y", PG, "",
         "select: inferred F{t.a src=t as=y} | from: T{t} | group: F{y sel=0 dir=0}"},
        {"SELECT a FROM t ORDER BY a, b ASC, t.c DESC", MySQL, "",
         "select: inferred F{t.a src=t} | from: T{t} | order: F{t.a src=t dir=1}, F{t.b src=t dir=1}, F{t.c src=t dir=2}"},
        // The first column with an alias keeps it.
        {"SELECT a AS x, b AS x FROM t, u ORDER BY x", MySQL, "",
         "select: F{a as=x}, F{b as=x} | from: J{1 ',' T{t}, T{u}} | order: F{x sel=0 dir=1}"},
        {"SELECT a, COUNT(b) FROM t GROUP BY a HAVING COUNT(b) > 1", MySQL, "",
         "select: inferred F{t.a src=t}, F{t.b src=t fn=COUNT} | from: T{t} | group: F{t.a src=t dir=0} | "
         "having: C{4 V{E{'COUNT(b)'}} V{E{'1'}}}"},
        {"SELECT a FROM t ORDER BY a + 1 DESC", MySQL, "", "select: inferred F{t.a src=t} | from: T{t} | order: E{'a + 1' dir=2}"},
    });
}

// A condition is a flat chain in which each link carries its operator in front. From the second
// link on it is the operator that joins the link to what precedes it; the first link has none of
// its own and shows the outermost operator. So "a = 1 AND b = 2 OR c = 3" dumps as OR, AND, OR,
// while "a = 1 OR b = 2 AND c = 3" dumps as OR, OR, AND. A lone condition shows no operator, and
// written brackets stay as nested chains, even doubled ones.
TEST(QueryParserBuild, ConditionChainsAndBrackets)
{
    // Bare columns in WHERE stay bare, and a known source is not expanded with the default schema
    // as in the select list: with schema s, t.a is F{t.a src=t} here but would be F{s.t.a src=t}
    // there. A path such as s2.t.a still finds its source through the table part t.
    expectTrees({
        {"SELECT * FROM t, u WHERE a = 1 AND b = 2 OR c = 3", MySQL, "",
         "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: OR:C{0 V{F{a}} V{E{'1'}}} AND:C{0 V{F{b}} V{E{'2'}}} "
         "OR:C{0 V{F{c}} V{E{'3'}}}"},
        {"SELECT * FROM t, u WHERE (a = 1 OR b = 2) AND c = 3", MySQL, "",
         "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: AND:(OR:C{0 V{F{a}} V{E{'1'}}} OR:C{0 V{F{b}} V{E{'2'}}}) "
         "AND:C{0 V{F{c}} V{E{'3'}}}"},
        {"SELECT * FROM t, u WHERE a = 1 OR b = 2 AND c = 3", MySQL, "",
         "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: OR:C{0 V{F{a}} V{E{'1'}}} OR:C{0 V{F{b}} V{E{'2'}}} "
         "AND:C{0 V{F{c}} V{E{'3'}}}"},
        {"SELECT * FROM t, u WHERE ((a = 1))", MySQL, "",
         "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: ((C{0 V{F{a}} V{E{'1'}}}))"},
        {"SELECT * FROM t, u WHERE a = 1 AND (b = 2 OR (c = 3 AND d = 4))", MySQL, "",
         "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: AND:C{0 V{F{a}} V{E{'1'}}} AND:(OR:C{0 V{F{b}} V{E{'2'}}} "
         "OR:(AND:C{0 V{F{c}} V{E{'3'}}} AND:C{0 V{F{d}} V{E{'4'}}}))"},
        {"SELECT * FROM t, u WHERE a", MySQL, "", "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: V{F{a}}"},
        {"SELECT * FROM t, u WHERE NOT a = 1", MySQL, "",
         "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: NOT:C{0 V{F{a}} V{E{'1'}}}"},
        // Qualified leaves: a known source is referred to, an unknown qualifier
        // gets the default schema in front (none when that is empty).
        {"SELECT * FROM t WHERE t.a = u.b", MySQL, "s",
         "select: inferred F{s.t.* src=t} | from: T{s.t} | where: C{0 V{F{t.a src=t}} V{F{s.u.b}}}"},
        {"SELECT * FROM t WHERE t.a = u.b", MySQL, "",
         "select: inferred F{t.* src=t} | from: T{t} | where: C{0 V{F{t.a src=t}} V{F{u.b}}}"},
        {"SELECT * FROM t WHERE s2.t.a = 1", MySQL, "",
         "select: inferred F{t.* src=t} | from: T{t} | where: C{0 V{F{s2.t.a src=t}} V{E{'1'}}}"},
    });
}

// Pins the number the model stores for each comparison, so renumbering the operators breaks these
// rows. Both <> and != give 1, and keywords match in either case. Operand text keeps its spelling,
// so "is not null" yields 'null' while "IS NULL" yields 'NULL'. BETWEEN and IN put their operands
// side by side in the right-hand value list; an IN subquery is one text value there.
TEST(QueryParserBuild, EveryComparisonOperator)
{
    // The two sources keep * and x unqualified, so the part before the condition is the same for
    // each row.
    const std::string head = "select: F{*} | from: J{1 ',' T{t}, T{u}} | where: ";
    struct OpCase {
        const char* condition;
        const char* where;
    };
    // Rows hold just the condition and its dump; the loop below adds the shared statement start
    // and the shared head of the tree.
    const OpCase cases[] = {
        {"x = 1", "C{0 V{F{x}} V{E{'1'}}}"},
        {"x <> 1", "C{1 V{F{x}} V{E{'1'}}}"},
        {"x != 1", "C{1 V{F{x}} V{E{'1'}}}"},
        {"x < 1", "C{2 V{F{x}} V{E{'1'}}}"},
        {"x <= 1", "C{3 V{F{x}} V{E{'1'}}}"},
        {"x > 1", "C{4 V{F{x}} V{E{'1'}}}"},
        {"x >= 1", "C{5 V{F{x}} V{E{'1'}}}"},
        {"x LIKE 'a%'", "C{6 V{F{x}} V{E{''a%''}}}"},
        {"x not like 'a%'", "C{7 V{F{x}} V{E{''a%''}}}"},
        {"x IS NULL", "C{14 V{F{x}} V{E{'NULL'}}}"},
        {"x is not null", "C{15 V{F{x}} V{E{'null'}}}"},
        {"x BETWEEN 1 AND y", "C{18 V{F{x}} V{E{'1'}, F{y}}}"},
        {"x NOT BETWEEN 1 AND 5", "C{19 V{F{x}} V{E{'1'}, E{'5'}}}"},
        {"x IN (1, 2, 3)", "C{20 V{F{x}} V{E{'1'}, E{'2'}, E{'3'}}}"},
        {"x NOT IN (1)", "C{21 V{F{x}} V{E{'1'}}}"},
        {"x IN (SELECT b FROM v)", "C{20 V{F{x}} V{E{'SELECT b FROM v'}}}"},
        // Operators without a code: the whole text is one value.
        {"x REGEXP 'a'", "V{E{'x REGEXP 'a''}}"},
        {"x IS TRUE", "V{E{'x IS TRUE'}}"},
        {"EXISTS (SELECT 1 FROM v)", "V{E{'EXISTS (SELECT 1 FROM v)'}}"},
        {"x + 1 = 2", "C{0 V{E{'x + 1'}} V{E{'2'}}}"},
    };
    for (const OpCase& c : cases) {
        const std::string sql = std::string("SELECT * FROM t, u WHERE ") + c.condition;
        SCOPED_TRACE(sql);
        ParseOutcome out = parseText(sql, MySQL);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.tree(), head + c.where);
    }
}

// The number in J{...} is the join kind: 0 plain or custom, 1 comma, 2 INNER, 3 LEFT, 4 RIGHT, 5
// CROSS, 6 FULL. The quoted text beside it is the join as written, letter case included, and it is
// what keeps NATURAL or OUTER from being lost. Unbracketed joins nest to the left: "a JOIN b ...
// LEFT JOIN c" is a LEFT JOIN whose first child is the join of a and b. Written brackets become
// B{...}, and a USING list is kept as one text value.
TEST(QueryParserBuild, Joins)
{
    expectTrees({
        {"SELECT * FROM t1 NATURAL LEFT JOIN t2", MySQL, "", "select: F{*} | from: J{3 'NATURAL LEFT JOIN' T{t1}, T{t2}}"},
        {"SELECT * FROM t1 NATURAL JOIN t2", PG, "", "select: F{*} | from: J{0 'NATURAL JOIN' T{t1}, T{t2}}"},
        // NATURAL INNER JOIN stays natural: a custom join with its text.
        {"SELECT * FROM t1 NATURAL INNER JOIN t2", PG, "", "select: F{*} | from: J{0 'NATURAL INNER JOIN' T{t1}, T{t2}}"},
        {"SELECT * FROM t1 natural right outer join t2", PG, "",
         "select: F{*} | from: J{4 'natural right outer join' T{t1}, T{t2}}"},
        {"SELECT * FROM t1 JOIN t2 ON t1.a = t2.a", MySQL, "",
         "select: F{*} | from: J{0 'JOIN' T{t1}, T{t2} on=C{0 V{F{t1.a src=t1}} V{F{t2.a src=t2}}}}"},
        {"SELECT * FROM t1 INNER JOIN t2 ON t1.a = t2.a AND t2.b > 0", MySQL, "",
         "select: F{*} | from: J{2 'INNER JOIN' T{t1}, T{t2} on=AND:C{0 V{F{t1.a src=t1}} V{F{t2.a src=t2}}} "
         "AND:C{4 V{F{t2.b src=t2}} V{E{'0'}}}}"},
        {"SELECT * FROM t1 LEFT OUTER JOIN t2 ON x = y", MySQL, "",
         "select: F{*} | from: J{3 'LEFT OUTER JOIN' T{t1}, T{t2} on=C{0 V{F{x}} V{F{y}}}}"},
        {"SELECT * FROM t1 RIGHT JOIN t2 ON x = y", MySQL, "",
         "select: F{*} | from: J{4 'RIGHT JOIN' T{t1}, T{t2} on=C{0 V{F{x}} V{F{y}}}}"},
        {"SELECT * FROM t1 CROSS JOIN t2", MySQL, "", "select: F{*} | from: J{5 'CROSS JOIN' T{t1}, T{t2}}"},
        {"SELECT * FROM t1 FULL OUTER JOIN t2 ON x = y", PG, "",
         "select: F{*} | from: J{6 'FULL OUTER JOIN' T{t1}, T{t2} on=C{0 V{F{x}} V{F{y}}}}"},
        {"SELECT * FROM t1 FULL JOIN t2 ON x = y", PG, "",
         "select: F{*} | from: J{6 'FULL JOIN' T{t1}, T{t2} on=C{0 V{F{x}} V{F{y}}}}"},
        {"SELECT * FROM t1, t2", MySQL, "", "select: F{*} | from: J{1 ',' T{t1}, T{t2}}"},
        {"SELECT * FROM t1 JOIN t2 USING (a, b)", MySQL, "", "select: F{*} | from: J{0 'JOIN' T{t1}, T{t2} using=V{E{'a, b'}}}"},
        {"SELECT * FROM a JOIN b ON a.x = b.x LEFT JOIN c ON b.y = c.y", MySQL, "s",
         "select: F{*} | from: J{3 'LEFT JOIN' J{0 'JOIN' T{s.a}, T{s.b} on=C{0 V{F{a.x src=a}} V{F{b.x src=b}}}}, T{s.c} "
         "on=C{0 V{F{b.y src=b}} V{F{c.y src=c}}}}"},
        // An ON condition sees only the sources before it.
        {"SELECT * FROM a JOIN b ON c.x = b.x JOIN c ON 1 = 1", MySQL, "s",
         "select: F{*} | from: J{0 'JOIN' J{0 'JOIN' T{s.a}, T{s.b} on=C{0 V{F{s.c.x}} V{F{b.x src=b}}}}, T{s.c} "
         "on=C{0 V{E{'1'}} V{E{'1'}}}}"},
        {"SELECT * FROM (t1 JOIN t2 ON x = y)", MySQL, "", "select: F{*} | from: B{J{0 'JOIN' T{t1}, T{t2} on=C{0 V{F{x}} V{F{y}}}}}"},
        {"SELECT * FROM t1 JOIN (t2 JOIN t3 ON x = y) ON x = z", MySQL, "",
         "select: F{*} | from: J{0 'JOIN' T{t1}, B{J{0 'JOIN' T{t2}, T{t3} on=C{0 V{F{x}} V{F{y}}}}} on=C{0 V{F{x}} V{F{z}}}}"},
        {"SELECT * FROM srv.db.s.t", MSSQL, "", "select: inferred F{srv.db.s.t.* src=t} | from: T{srv.db.s.t}"},
    });
}

// ostra answers one table node for all the brackets around it; the model
// holds that node's alias once: after the outermost bracket of a join, on a
// bracketed table, subquery or expression itself.
TEST(QueryParserBuild, BracketLevelsHoldTheAliasOnce)
{
    // The dump of "a JOIN b ON a.x = b.x" with no default schema, spliced into the rows that wrap
    // this join. What those rows then test is the number of B levels and the level that has the
    // alias: "((a JOIN b ON a.x = b.x)) AS x" is B{B{...} as=x}. A subquery's own brackets add no
    // level, so "((SELECT a FROM t)) AS q" has one B, not two.
    const std::string ab = "J{0 'JOIN' T{a}, T{b} on=C{0 V{F{a.x src=a}} V{F{b.x src=b}}}}";
    expectTrees({
        {"SELECT * FROM (a JOIN b ON a.x = b.x) AS x", PG, "", "select: F{*} | from: B{" + ab + " as=x}"},
        {"SELECT * FROM ((a JOIN b ON a.x = b.x)) AS x", PG, "", "select: F{*} | from: B{B{" + ab + "} as=x}"},
        {"SELECT * FROM (((a JOIN b ON a.x = b.x))) AS x", PG, "", "select: F{*} | from: B{B{B{" + ab + "}} as=x}"},
        // The alias names the outermost bracket, also for the columns.
        {"SELECT x.y FROM ((a JOIN b ON a.x = b.x)) AS x", SQLite, "",
         "select: F{x.y src=x} | from: B{B{" + ab + "} as=x}"},
        {"SELECT * FROM ((a JOIN b USING (x))) AS x", PG, "",
         "select: F{*} | from: B{B{J{0 'JOIN' T{a}, T{b} using=V{E{'x'}}}} as=x}"},
        {"SELECT * FROM ((a, b)) AS x", SQLite, "", "select: F{*} | from: B{B{J{1 ',' T{a}, T{b}}} as=x}"},
        {"SELECT * FROM ((a NATURAL JOIN b)) AS x JOIN c ON x.k = c.k", PG, "",
         "select: F{*} | from: J{0 'JOIN' B{B{J{0 'NATURAL JOIN' T{a}, T{b}}} as=x}, T{c} "
         "on=C{0 V{F{x.k src=x}} V{F{c.k src=c}}}}"},
        {"SELECT * FROM ((a JOIN b ON a.x = b.x) AS y JOIN c ON 1 = 1) AS x", PG, "",
         "select: F{*} | from: B{J{0 'JOIN' B{" + ab + " as=y}, T{c} on=C{0 V{E{'1'}} V{E{'1'}}}} as=x}"},
        {"SELECT * FROM ((a AS p JOIN b ON p.x = b.x)) AS x", PG, "",
         "select: F{*} | from: B{B{J{0 'JOIN' T{a as=p}, T{b} on=C{0 V{F{p.x src=p}} V{F{b.x src=b}}}}} as=x}"},
        // Bracketed tables and derived tables keep their own alias.
        {"SELECT y.a FROM (t AS y)", MySQL, "", "select: F{y.a src=y} | from: B{T{t as=y}}"},
        {"SELECT y.a FROM ((t AS y))", MySQL, "", "select: F{y.a src=y} | from: B{B{T{t as=y}}}"},
        {"SELECT y.a FROM (t) AS y", SQLite, "", "select: F{y.a src=y} | from: B{T{t as=y}}"},
        {"SELECT y.a FROM ((t)) AS y", SQLite, "", "select: F{y.a src=y} | from: B{B{T{t as=y}}}"},
        {"SELECT q.a FROM ((SELECT a FROM t) AS q)", MySQL, "",
         "select: F{q.a src=q} | from: B{Q{select: inferred F{t.a src=t} | from: T{t} as=q}}"},
        {"SELECT q.a FROM ((SELECT a FROM t)) AS q", SQLite, "",
         "select: F{q.a src=q} | from: B{Q{select: inferred F{t.a src=t} | from: T{t} as=q}}"},
        {"SELECT * FROM (t AS y JOIN u ON y.a = u.a)", MySQL, "",
         "select: F{*} | from: B{J{0 'JOIN' T{t as=y}, T{u} on=C{0 V{F{y.a src=y}} V{F{u.a src=u}}}}}"},
    });
}

// dbo is used only if no schema was passed: "sales" replaces it, and a table written as x.t keeps
// x. As in the other dialects, the schema goes to the table and the select list, while [t].[a] in
// WHERE stays t.a.
TEST(QueryParserBuild, SqlServerDefaultSchemaIsDbo)
{
    expectTrees({
        {"SELECT a FROM t", MSSQL, "", "select: inferred F{dbo.t.a src=t} | from: T{dbo.t}"},
        {"SELECT a FROM t", MSSQL, "sales", "select: inferred F{sales.t.a src=t} | from: T{sales.t}"},
        {"SELECT a FROM x.t", MSSQL, "", "select: inferred F{x.t.a src=t} | from: T{x.t}"},
        {"SELECT [a] FROM [t] WHERE [t].[a] = 1", MSSQL, "",
         "select: inferred F{dbo.t.a src=t} | from: T{dbo.t} | where: C{0 V{F{t.a src=t}} V{E{'1'}}}"},
        // Only SQL Server has a default schema of its own.
        {"SELECT a FROM t", PG, "", "select: inferred F{t.a src=t} | from: T{t}"},
    });
}

// In the dump -1 stands for an absent offset or count, so LIMIT 10 has offset -1 and OFFSET 5
// alone has count -1. In the comma form the offset comes first: LIMIT 5, 10 is offset 5, count 10.
// FETCH FIRST ROWS ONLY without a number means one row. SQLite's LIMIT -1 also ends up as count
// -1, that is, no bound.
TEST(QueryParserBuild, RowLimitsPerDialect)
{
    // Ends with the section separator so that the ordering or the limit can be appended directly;
    // a row with neither must have it cut off again.
    const std::string head = "select: inferred F{t.a src=t} | from: T{t} | ";
    const std::string ordered = "order: F{t.a src=t dir=1} | ";
    struct LimitCase {
        const char* sql;
        DatabaseType kind;
        std::string tail;
    };
    // Each row gives only the limit section. An empty tail means that no limit section is expected
    // at all.
    const LimitCase cases[] = {
        {"SELECT a FROM t LIMIT 10", MySQL, "limit: offset=-1 count=10 option=ONLY"},
        {"SELECT a FROM t LIMIT 5, 10", MySQL, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t LIMIT 10 OFFSET 5", DatabaseTypeMariaDB, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t LIMIT 10 OFFSET 5", PG, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t OFFSET 5", PG, "limit: offset=5 count=-1 option=ONLY"},
        // FIRST and NEXT mean the same: the offset is kept with both.
        {"SELECT a FROM t OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY", PG, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY", PG, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t FETCH FIRST ROWS ONLY", DatabaseTypePostgreSQLFamily, "limit: offset=-1 count=1 option=ONLY"},
        {"SELECT a FROM t OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY", Oracle, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t FETCH NEXT 10 PERCENT ROWS WITH TIES", Oracle, "limit: offset=-1 count=10 percent option=WITH TIES"},
        {"SELECT a FROM t OFFSET 2 ROWS", Oracle, "limit: offset=2 count=-1 option=ONLY"},
        {"SELECT a FROM t LIMIT -1 OFFSET 3", SQLite, "limit: offset=3 count=-1 option=ONLY"},
        {"SELECT a FROM t LIMIT 3, 4", SQLite, "limit: offset=3 count=4 option=ONLY"},
        {"SELECT TOP 10 a FROM t", MSSQL, "limit: offset=-1 count=10 option=ONLY"},
        {"SELECT TOP (7) a FROM t", MSSQL, "limit: offset=-1 count=7 option=ONLY"},
        {"SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY", MSSQL, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT a FROM t LIMIT 5, 10", Dameng, "limit: offset=5 count=10 option=ONLY"},
        {"SELECT TOP 3 a FROM t", Dameng, "limit: offset=-1 count=3 option=ONLY"},
        // A number outside 32 bits reads as absent (so no limit shows); the parse goes on.
        {"SELECT a FROM t LIMIT 99999999999", MySQL, ""},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // SQL Server gets an explicit schema, so its trees contain s.t where the others have t;
        // the expected text is adapted to that below.
        ParseOutcome out = parseText(c.sql, c.kind, c.kind == MSSQL ? "s" : "");
        EXPECT_EQ(out.error, "");
        std::string expected = head;
        if (std::string(c.sql).find("ORDER BY") != std::string::npos)
            expected += ordered;
        expected += c.tail;
        // Removes the dangling " | ", three characters, that head left behind because nothing
        // follows it.
        if (c.tail.empty())
            expected.erase(expected.size() - 3);
        // Rewrites the shared text for schema s. The order matters: the first replace hits the
        // first F{t.a, which is the select item, and the ordering column is then found by its
        // "order: " prefix. The lengths 5, 4 and 12 are those of the searched texts, so they must
        // change along with them. The first two searches have no check for a miss, since head
        // always holds both texts.
        if (c.kind == MSSQL) {
            expected.replace(expected.find("F{t.a"), 5, "F{s.t.a");
            expected.replace(expected.find("T{t}"), 4, "T{s.t}");
            if (expected.find("order: F{t.a") != std::string::npos)
                expected.replace(expected.find("order: F{t.a"), 12, "order: F{s.t.a");
        }
        EXPECT_EQ(out.tree(), expected);
    }
}

// SQL Server's TOP before any select item, with or without DISTINCT or ALL;
// the SQL Server text written for each reads back to the same model, but
// for the offset of OFFSET 0 ROWS that it writes.
TEST(QueryParserBuild, SqlServerTopComesBeforeAnySelectItem)
{
    // Everything after the select list for the SQL Server rows, up to the count, which each row
    // appends. The Dameng row writes its tree in full because its table has no dbo.
    const std::string from = " | from: T{dbo.t} | order: F{dbo.t.a src=t dir=1} | limit: offset=-1 count=";
    // The items after TOP are chosen to be easy to misread as part of its number: in "TOP 5 *" the
    // star is not a multiplication, and "TOP 2 -1 AS x" is count 2 with the item -1, not count 1.
    // TOP 0 is a real limit of no rows, unlike the absent count -1. Each row has an ORDER BY,
    // which SQL Server requires before the OFFSET clause the writer produces.
    const std::vector<BuildCase> cases = {
        {"SELECT TOP 5 * FROM t ORDER BY a", MSSQL, "dbo", "select: inferred F{dbo.t.* src=t}" + from + "5 option=ONLY"},
        {"SELECT DISTINCT TOP 5 * FROM t ORDER BY a", MSSQL, "dbo",
         "select: inferred DISTINCT F{dbo.t.* src=t}" + from + "5 option=ONLY"},
        {"SELECT ALL TOP (5) * FROM t ORDER BY a", MSSQL, "dbo", "select: inferred F{dbo.t.* src=t}" + from + "5 option=ONLY"},
        {"SELECT TOP 5 t.* FROM t ORDER BY a", MSSQL, "dbo", "select: F{dbo.t.* src=t}" + from + "5 option=ONLY"},
        {"SELECT DISTINCT TOP (3) t.*, b FROM t ORDER BY a", MSSQL, "dbo",
         "select: inferred DISTINCT F{dbo.t.* src=t}, F{dbo.t.b src=t}" + from + "3 option=ONLY"},
        {"SELECT TOP ((7)) a FROM t ORDER BY a", MSSQL, "dbo", "select: inferred F{dbo.t.a src=t}" + from + "7 option=ONLY"},
        {"SELECT TOP 2 -1 AS x FROM t ORDER BY a", MSSQL, "dbo", "select: E{'-1' as=x}" + from + "2 option=ONLY"},
        {"SELECT TOP 0 * FROM t ORDER BY a", MSSQL, "dbo", "select: inferred F{dbo.t.* src=t}" + from + "0 option=ONLY"},
        {"SELECT TOP 5 * FROM t ORDER BY a", Dameng, "", "select: inferred F{t.* src=t} | from: T{t} | "
                                                         "order: F{t.a src=t dir=1} | limit: offset=-1 count=5 option=ONLY"},
    };
    // First checks the parse of the original texts; the loop below then uses the same trees as the
    // basis for the round trip.
    expectTrees(cases);
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.sql);
        ParseOutcome first = parseText(c.sql, c.kind, c.schema);
        std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({c.kind, 0}));
        // Set before the first write and equal to the schema of both parses, so that reading,
        // writing and reading again agree on the default schema.
        writer->setCurrentSchema(c.schema);
        const std::string text = writer->stringify(first.statement.get());
        ParseOutcome back = parseText(text, c.kind, c.schema);
        EXPECT_EQ(back.error, "") << text;
        std::string expected = c.tree;
        // The written OFFSET 0 ROWS is read as a real offset of 0 where TOP had left it absent.
        // Dameng is not adjusted: its text must read back with offset=-1.
        if (c.kind == MSSQL)
            expected.replace(expected.find("offset=-1"), 9, "offset=0");
        EXPECT_EQ(back.tree(), expected) << text;
        // The text must be stable after one round. For SQL Server this also shows that an absent
        // offset and an offset of 0 are written alike when there is a count.
        EXPECT_EQ(writer->stringify(back.statement.get()), text);
    }
}

// Each subquery is parsed with its own sources and aliases, and outside it only its alias can be
// referred to. With schema s, the inner table becomes s.u but the outer column stays q.b, since an
// alias takes no schema. An outer "ORDER BY k" does not find the inner alias k and therefore has
// no sel. A UNION in brackets or a function call is kept as text in X{...}, yet its alias still
// works as a source, so a bare x becomes q.x.
TEST(QueryParserBuild, SubqueriesHaveTheirOwnScope)
{
    expectTrees({
        {"SELECT q.b FROM (SELECT b FROM u) AS q", MySQL, "s",
         "select: F{q.b src=q} | from: Q{select: inferred F{s.u.b src=u} | from: T{s.u} as=q}"},
        // The subquery's sources are not visible outside it.
        {"SELECT u.b FROM (SELECT b FROM u) AS q", MySQL, "", "select: F{u.b} | from: Q{select: inferred F{u.b src=u} | from: T{u} as=q}"},
        {"SELECT b FROM (SELECT b FROM u) q", PG, "", "select: inferred F{q.b src=q} | from: Q{select: inferred F{u.b src=u} | from: T{u} as=q}"},
        // A subquery without alias is no key of the sources map.
        {"SELECT b FROM (SELECT b FROM u)", SQLite, "", "select: F{b} | from: Q{select: inferred F{u.b src=u} | from: T{u}}"},
        {"SELECT * FROM t JOIN (SELECT a AS k FROM u ORDER BY k) AS q ON t.a = q.k", MySQL, "",
         "select: F{*} | from: J{0 'JOIN' T{t}, Q{select: inferred F{u.a src=u as=k} | from: T{u} | order: F{k sel=0 dir=1} as=q} "
         "on=C{0 V{F{t.a src=t}} V{F{q.k src=q}}}}"},
        // The aliases of the subquery's select list are not visible outside it.
        {"SELECT q.k FROM (SELECT a AS k FROM u) AS q, v ORDER BY k", PG, "",
         "select: F{q.k src=q} | from: J{1 ',' Q{select: inferred F{u.a src=u as=k} | from: T{u} as=q}, T{v}} | order: F{k dir=1}"},
        {"SELECT x FROM (SELECT 1 UNION SELECT 2) AS q", PG, "",
         "select: inferred F{q.x src=q} | from: X{'(SELECT 1 UNION SELECT 2)' as=q}"},
        {"SELECT g FROM generate_series(1, 3) AS g", PG, "", "select: inferred F{g.g src=g} | from: X{'generate_series(1, 3)' as=g}"},
        {"SELECT q.b\nFROM (\n    SELECT b\n    FROM u\n    WHERE c = 1\n) AS q", MySQL, "",
         "select: F{q.b src=q} | from: Q{select: inferred F{u.b src=u} | from: T{u} | where: C{0 V{F{c}} V{E{'1'}}} as=q}"},
    });
}

// The range covers the statement alone: leading blanks and comments, the closing semicolon and the
// blanks around it stay outside, while start still counts from the beginning of the whole input.
// For "  SELECT a FROM t ;  " that is start 2 and length 15, so the blank before the semicolon is
// not counted either.
TEST(QueryParserBuild, RangeIsMeasuredInTheGivenText)
{
    struct RangeCase {
        const char* sql;
        int32_t start;
        int32_t length;
    };
    const RangeCase cases[] = {
        {"SELECT a FROM t", 0, 15},
        {"  SELECT a FROM t ;  ", 2, 15},
        {"-- note\nSELECT a FROM t;", 8, 15},
        {"/* x */ select 1", 8, 8},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        ParseOutcome out = parseText(c.sql, MySQL);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.range.start, c.start);
        EXPECT_EQ(out.range.length, c.length);
    }
}

} // namespace
} // namespace YX::Test
