// Real SQL read and written faithfully: the common constructs of each dialect
// are read, written in the same dialect and read back to the same model; and
// the written texts that once meant something else than what was read are
// judged by the engines that run them.

#include <gtest/gtest.h>
#include <pg_query.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "roundtrip/engines.h"
#include "roundtrip/model_compare.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"
#include "sql/writer/statement_builder.h"

using namespace YX;
using Component::SQL::SQLAnyExpressionColumnComponent;
using Component::SQL::SQLSelectStmtComponent;

namespace {

// Both parseInto and write take the schema from here, so a statement is read and written with the
// same one current. The SQL Server texts expected below depend on it: FROM t is written as FROM
// dbo.t.
std::string defaultSchemaOf(DatabaseType type)
{
    return type == DatabaseTypeSQLServer ? "dbo" : "";
}

// The message is the only sign of failure handed back, so callers compare it with an empty text
// before they use the model.
std::string parseInto(SQLSelectStmtComponent& model, const std::string& sql, DatabaseType type)
{
    std::string error;
    YXQueryParser::parse(&model, sql, type, defaultSchemaOf(type), nullptr, &error, nullptr);
    return error;
}

// Each call makes its own writer, so nothing carries over from one text to the next. The current
// schema has to be set before stringify, as it decides how tables are qualified.
std::string write(SQLSelectStmtComponent& model, DatabaseType type)
{
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({type, 0}));
    writer->setCurrentSchema(defaultSchemaOf(type));
    return writer->stringify(&model);
}

using writer_test::QuoteHook;

// One statement and the exact text expected for it, whitespace included: clauses and items stand
// on tabbed lines, and a comma in the select list is followed by a space and then the newline.
struct Form {
    DatabaseType type;
    std::string sql;
    std::string written; // in the same dialect
};

// Read, written, read back: the written text as expected and the model the same.
void checkForms(const std::vector<Form>& forms)
{
    // A failed ASSERT returns from checkForms, so the forms after it are not run, while a failed
    // EXPECT lets them go on. The caller continues in either case, so a test that loops over
    // dialects still reaches the next one.
    for (const Form& f : forms) {
        SCOPED_TRACE(f.sql);
        // The second model is filled from the written text alone, so whatever the writer lost is
        // missing there and shows in the comparison with the first.
        SQLSelectStmtComponent first, second;
        ASSERT_EQ(parseInto(first, f.sql, f.type), "");
        const std::string text = write(first, f.type);
        EXPECT_EQ(text, f.written);
        ASSERT_EQ(parseInto(second, text, f.type), "") << text;
        EXPECT_EQ(YX::Test::compareStatements(first, second), "") << text;
        // Writing has to be stable: the model read back gives the same text again. It is compared
        // with `text` and not with f.written, so a text that is merely different from the expected
        // one is not reported twice.
        EXPECT_EQ(write(second, f.type), text);
    }
}

// The names that PostgreSQL reads in a text (columns, tables, schemas,
// aliases, as it folds or keeps them), from its parse tree.
std::set<std::string> pgNames(const std::string& sql)
{
    // The parse tree comes as JSON text, which is searched for names instead of being walked node
    // by node.
    PgQueryParseResult result = pg_query_parse(sql.c_str());
    std::set<std::string> names;
    // A text that does not parse gives a set with one "error: " entry. When the original did
    // parse, that entry is not among its names, so the subset test of the caller fails and the
    // message is there to be seen.
    if (result.error) {
        names.insert("error: " + std::string(result.error->message));
    } else {
        // Group 2 is the value of the key. Its alternation takes a backslash together with the
        // character after it, so the name a"b, which JSON holds as a\"b, is captured whole and
        // does not end at the inner quote. Escapes stay in the result, which is harmless because
        // both sets compared are made in this way. The delimiter "re" is needed since the pattern
        // itself contains )" and would end a plain raw string.
        static const std::regex name(R"re("(sval|relname|schemaname|aliasname|name)":"((\\.|[^"\\])*)")re");
        // The iterator keeps references into the string it searches, so the tree is held in a
        // named string that outlives the loop.
        const std::string tree = result.parse_tree;
        for (auto it = std::sregex_iterator(tree.begin(), tree.end(), name); it != std::sregex_iterator(); ++it)
            names.insert((*it)[2]);
    }
    // Reached on both branches, and only after the message or the names have been copied, since
    // both belong to the result.
    pg_query_free_parse_result(result);
    return names;
}

} // namespace

// Names unchanged by the hook, so that the text shows how each form is held.
class ConstructsOfEachDialect : public testing::Test {
protected:
    // A member, so that it exists before the test body runs and until the body is done; googletest
    // builds a new fixture for each test.
    QuoteHook hook_{&YXHostServiceHooks::quoteIdentifierUnchanged};
};

// A plain table gains the schema, t becoming dbo.t, while the variable @t and a table with FOR
// SYSTEM_TIME are expected without it. Join hints have to survive with the exact join words around
// them: LEFT LOOP JOIN does not turn into LEFT OUTER LOOP JOIN, nor does LEFT OUTER MERGE JOIN
// lose its OUTER.
TEST_F(ConstructsOfEachDialect, SQLServer)
{
    const DatabaseType s = DatabaseTypeSQLServer;
    checkForms({
        {s, "SELECT ISNULL(a, b) FROM t", "SELECT\n\tISNULL(a, b)\nFROM\n\tdbo.t"},
        {s, "SELECT x.a FROM @t AS x WHERE x.b = 1", "SELECT\n\tx.a\nFROM\n\t@t AS x\nWHERE\n\tx.b = 1"},
        {s, "SELECT NEXT VALUE FOR dbo.seq AS id, NEXT VALUE FOR s OVER (ORDER BY a)",
         "SELECT\n\tNEXT VALUE FOR dbo.seq AS id, \n\tNEXT VALUE FOR s OVER (ORDER BY a)"},
        {s, "SELECT x.ToString(), t.col.value('(/a)[1]', 'int') AS v FROM t WHERE x.ToString() = 'a'",
         "SELECT\n\tx.ToString(), \n\tt.col.value('(/a)[1]', 'int') AS v\nFROM\n\tdbo.t\nWHERE\n\tx.ToString() = 'a'"},
        {s, "SELECT t.a FROM t INNER HASH JOIN u ON t.a = u.a LEFT OUTER MERGE JOIN v ON v.a = t.a",
         "SELECT\n\tt.a\nFROM\n\tdbo.t\n\tINNER HASH JOIN\n\tdbo.u\n\tON \n\t\tt.a = u.a\n\tLEFT OUTER MERGE JOIN\n\t"
         "dbo.v\n\tON \n\t\tv.a = t.a"},
        {s, "SELECT a FROM t LEFT LOOP JOIN u ON t.a = u.a FULL REMOTE JOIN v ON v.a = t.a",
         "SELECT\n\ta\nFROM\n\tdbo.t\n\tLEFT LOOP JOIN\n\tdbo.u\n\tON \n\t\tt.a = u.a\n\tFULL REMOTE JOIN\n\tdbo.v\n\t"
         "ON \n\t\tv.a = t.a"},
        {s, "SELECT PARSE('1' AS int), TRY_PARSE(x AS datetime2 USING 'en-US') FROM t",
         "SELECT\n\tPARSE('1' AS int), \n\tTRY_PARSE(x AS datetime2 USING 'en-US')\nFROM\n\tdbo.t"},
        {s, "SELECT h.a FROM t FOR SYSTEM_TIME AS OF '2020-01-01' AS h",
         "SELECT\n\th.a\nFROM\n\tt FOR SYSTEM_TIME AS OF '2020-01-01' AS h"},
        {s, "SELECT a FROM t FOR SYSTEM_TIME BETWEEN @a AND @b",
         "SELECT\n\ta\nFROM\n\tt FOR SYSTEM_TIME BETWEEN @a AND @b"},
        {s, "SELECT a FROM t FOR SYSTEM_TIME CONTAINED IN ('2020-01-01', '2021-01-01')",
         "SELECT\n\ta\nFROM\n\tt FOR SYSTEM_TIME CONTAINED IN ('2020-01-01', '2021-01-01')"},
        {s, "SELECT JSON_OBJECT('k' : v ABSENT ON NULL), USER FROM t",
         "SELECT\n\tJSON_OBJECT('k' : v ABSENT ON NULL), \n\tUSER\nFROM\n\tdbo.t"},
    });
}

// Both dialects are held to the same texts. UTC_DATE without brackets and UTC_TIMESTAMP() with
// them each keep the form they were read in, and the USING inside CHAR and CONVERT stays part of
// the call.
TEST_F(ConstructsOfEachDialect, MySQLAndMariaDB)
{
    for (DatabaseType m : {DatabaseTypeMySQL, DatabaseTypeMariaDB})
        checkForms({
            {m, "SELECT CHAR(65 USING binary), CHAR(65, 66 USING utf8mb4) AS c FROM t",
             "SELECT\n\tCHAR(65 USING binary), \n\tCHAR(65, 66 USING utf8mb4) AS c\nFROM\n\tt"},
            {m, "SELECT a FROM t WHERE CONVERT(x USING utf8mb4) = 'a'",
             "SELECT\n\ta\nFROM\n\tt\nWHERE\n\tCONVERT(x USING utf8mb4) = 'a'"},
            {m, "SELECT jt.id FROM JSON_TABLE(j, '$[*]' COLUMNS (id INT PATH '$.id')) AS jt",
             "SELECT\n\tjt.id\nFROM\n\tJSON_TABLE(j, '$[*]' COLUMNS (id INT PATH '$.id')) AS jt"},
            {m, "SELECT UTC_DATE, UTC_TIMESTAMP(), NEXT VALUE FOR s FROM t",
             "SELECT\n\tUTC_DATE, \n\tUTC_TIMESTAMP(), \n\tNEXT VALUE FOR s\nFROM\n\tt"},
            {m, "SELECT a FROM t FOR SYSTEM_TIME AS OF TIMESTAMP '2016-10-09 08:07:06'",
             "SELECT\n\ta\nFROM\n\tt FOR SYSTEM_TIME AS OF TIMESTAMP '2016-10-09 08:07:06'"},
            {m, "SELECT LAG(a) RESPECT NULLS OVER (ORDER BY b) FROM t",
             "SELECT\n\tLAG(a) RESPECT NULLS OVER (ORDER BY b)\nFROM\n\tt"},
        });
}

// Spellings of one meaning are not unified: x NOT NULL and y NOTNULL both stay as they are. The
// last form has match as a column and MATCH as an operator in one WHERE, so the parser has to tell
// them apart by position. Its t.match is written without the qualifier, there being one table
// only.
TEST_F(ConstructsOfEachDialect, SQLite)
{
    const DatabaseType l = DatabaseTypeSQLite;
    checkForms({
        {l, "SELECT a FROM t WHERE x NOT NULL AND y NOTNULL", "SELECT\n\ta\nFROM\n\tt\nWHERE\n\tx NOT NULL AND\n\ty NOTNULL"},
        {l, "SELECT LIKE('a%', b), GLOB('a*', b) FROM t", "SELECT\n\tLIKE('a%', b), \n\tGLOB('a*', b)\nFROM\n\tt"},
        {l, "SELECT t.match, match FROM t WHERE match = 1 AND b MATCH 'x'",
         "SELECT\n\tmatch, \n\tmatch\nFROM\n\tt\nWHERE\n\tmatch = 1 AND\n\tb MATCH 'x'"},
    });
}

// The NAME and PASSING parts are no ordinary arguments, so these calls have to be kept whole. USER
// stands in a condition here, where it must come out bare and not as a quoted column.
TEST_F(ConstructsOfEachDialect, PostgreSQL)
{
    for (DatabaseType p : {DatabaseTypePostgreSQL, DatabaseTypePostgreSQLFamily})
        checkForms({
            {p, "SELECT XMLELEMENT(NAME x, XMLATTRIBUTES(a AS b), c) FROM t",
             "SELECT\n\tXMLELEMENT(NAME x, XMLATTRIBUTES(a AS b), c)\nFROM\n\tt"},
            {p, "SELECT xt.a FROM XMLTABLE('/r' PASSING x COLUMNS a int PATH 'a') AS xt",
             "SELECT\n\txt.a\nFROM\n\tXMLTABLE('/r' PASSING x COLUMNS a int PATH 'a') AS xt"},
            {p, "SELECT a FROM t WHERE USER = 'x'", "SELECT\n\ta\nFROM\n\tt\nWHERE\n\tUSER = 'x'"},
        });
}

// Several forms carry words that could be mistaken for a clause of the statement: the FROM FIRST
// after NTH_VALUE comes before the real FROM, and the ORDER BY inside XMLAGG belongs to the call.
// The interval qualifiers, such as DAY(9) TO SECOND, follow a bracketed expression and must not be
// read as its alias.
TEST_F(ConstructsOfEachDialect, OracleAndDameng)
{
    for (DatabaseType o : {DatabaseTypeOracle, DatabaseTypeDameng}) {
        // Oracle writes an alias without AS.
        const std::string as = o == DatabaseTypeOracle ? " " : " AS ";
        // The sources give their aliases without AS for both dialects, so only the written side
        // varies: the x after XMLTABLE(...) comes out as " x" for Oracle and as " AS x" for
        // Dameng.
        checkForms({
            {o, "SELECT JSON_OBJECT('k' : v), JSON_OBJECT(KEY 'k' VALUE v FORMAT JSON ABSENT ON NULL) FROM t",
             "SELECT\n\tJSON_OBJECT('k' : v), \n\tJSON_OBJECT(KEY 'k' VALUE v FORMAT JSON ABSENT ON NULL)\nFROM\n\tt"},
            {o, "SELECT JSON_VALUE(j, '$.a' RETURNING NUMBER DEFAULT 0 ON ERROR) FROM t",
             "SELECT\n\tJSON_VALUE(j, '$.a' RETURNING NUMBER DEFAULT 0 ON ERROR)\nFROM\n\tt"},
            {o, "SELECT jt.id FROM JSON_TABLE(j, '$' COLUMNS (id NUMBER PATH '$.id', n FOR ORDINALITY)) jt",
             "SELECT\n\tjt.id\nFROM\n\tJSON_TABLE(j, '$' COLUMNS (id NUMBER PATH '$.id', n FOR ORDINALITY))" + as + "jt"},
            {o, "SELECT XMLELEMENT(NAME x, a), XMLAGG(XMLELEMENT(NAME y, b) ORDER BY b) FROM t",
             "SELECT\n\tXMLELEMENT(NAME x, a), \n\tXMLAGG(XMLELEMENT(NAME y, b) ORDER BY b)\nFROM\n\tt"},
            {o, "SELECT x.a FROM XMLTABLE('/r' PASSING d COLUMNS a NUMBER PATH 'a') x",
             "SELECT\n\tx.a\nFROM\n\tXMLTABLE('/r' PASSING d COLUMNS a NUMBER PATH 'a')" + as + "x"},
            {o, "SELECT LISTAGG(a, ',' ON OVERFLOW TRUNCATE '...' WITH COUNT) WITHIN GROUP (ORDER BY a) FROM t",
             "SELECT\n\tLISTAGG(a, ',' ON OVERFLOW TRUNCATE '...' WITH COUNT) WITHIN GROUP (ORDER BY a)\nFROM\n\tt"},
            {o, "SELECT LAG(a) IGNORE NULLS OVER (ORDER BY b), FIRST_VALUE(a RESPECT NULLS) OVER (ORDER BY b) FROM t",
             "SELECT\n\tLAG(a) IGNORE NULLS OVER (ORDER BY b), \n\tFIRST_VALUE(a RESPECT NULLS) OVER (ORDER BY b)\nFROM\n\tt"},
            {o, "SELECT NTH_VALUE(a, 2) FROM FIRST IGNORE NULLS OVER (ORDER BY a) FROM t",
             "SELECT\n\tNTH_VALUE(a, 2) FROM FIRST IGNORE NULLS OVER (ORDER BY a)\nFROM\n\tt"},
            {o, "SELECT (a - b) DAY(9) TO SECOND, (SYSTIMESTAMP - b) YEAR TO MONTH n FROM t WHERE (a - b) DAY TO SECOND(3) > c",
             "SELECT\n\t(a - b) DAY(9) TO SECOND, \n\t(SYSTIMESTAMP - b) YEAR TO MONTH" + as +
                 "n\nFROM\n\tt\nWHERE\n\t(a - b) DAY TO SECOND(3) > c"},
            {o, "SELECT USER, UID FROM t", "SELECT\n\tUSER, \n\tUID\nFROM\n\tt"},
        });
    }
}

// Where a dialect has no such form, the rejection names it.
TEST(FaithfulRejections, NameTheConstruct)
{
    // `construct` is a part of the message that must occur in it, not the whole message.
    struct Case {
        DatabaseType type;
        std::string sql;
        std::string construct;
    };
    // The function name is expected in the case the source used, hence JSON_OBJECT in one message
    // and json_object in another.
    const std::vector<Case> cases = {
        {DatabaseTypePostgreSQL, "SELECT JSON_OBJECT('k' : v) FROM t", "JSON_OBJECT with ':' is not supported"},
        {DatabaseTypePostgreSQL, "SELECT lag(a) IGNORE NULLS OVER () FROM t", "IGNORE NULLS is not supported"},
        {DatabaseTypePostgreSQL, "SELECT NTH_VALUE(a, 2) FROM FIRST OVER () FROM t",
         "NTH_VALUE ... FROM FIRST is not supported"},
        {DatabaseTypeSQLite, "SELECT json_object('a' VALUE 1) FROM t", "json_object with 'VALUE' is not supported"},
        {DatabaseTypeSQLite, "SELECT lag(a) RESPECT NULLS OVER () FROM t", "RESPECT NULLS is not supported"},
    };
    for (const Case& c : cases) {
        SQLSelectStmtComponent model;
        const std::string error = parseInto(model, c.sql, c.type);
        // This also fails when the statement is accepted, as the message then lacks the construct.
        EXPECT_NE(error.find(c.construct), std::string::npos) << c.sql << "\n" << error;
        // A general complaint that some other token was expected would not tell the user which
        // construct is unsupported, so that word must not appear.
        EXPECT_EQ(error.find("expected"), std::string::npos) << error;
    }
}

// Runs with the quoting function that adds quotes where the dialect needs them, so the texts
// expected here also show which names were taken for identifiers.
class FaithfulWrites : public testing::Test {
protected:
    QuoteHook hook_{&YX::Test::quoteNameForDialect};
};

// * stays *: beside a FROM item kept as text (or a second table of the same
// name) the only named table is not the only source of the columns.
TEST_F(FaithfulWrites, StarIsNotNarrowedToOneTable)
{
    // Were the star narrowed, the first form would be written with t.* and lose the columns of
    // f(1). Tables with a hint, such as u WITH (NOLOCK), are expected without dbo., unlike the
    // plain t beside them.
    checkForms({
        {DatabaseTypeSQLServer, "SELECT * FROM t, f(1)", "SELECT\n\t*\nFROM\n\tdbo.t,\n\tf(1)"},
        {DatabaseTypeSQLServer, "SELECT * FROM t CROSS APPLY f(t.id)",
         "SELECT\n\t*\nFROM\n\tdbo.t\n\tCROSS APPLY\n\tf(t.id)"},
        {DatabaseTypeSQLServer, "SELECT * FROM t JOIN u WITH (NOLOCK) ON t.a = u.a",
         "SELECT\n\t*\nFROM\n\tdbo.t\n\tJOIN\n\tu WITH (NOLOCK)\n\tON \n\t\tt.a = u.a"},
        {DatabaseTypeSQLServer, "SELECT * FROM t JOIN u (nolock) ON t.a = u.a",
         "SELECT\n\t*\nFROM\n\tdbo.t\n\tJOIN\n\tu (nolock)\n\tON \n\t\tt.a = u.a"},
        {DatabaseTypeOracle, "SELECT * FROM t, TABLE(f(1))", "SELECT\n\t*\nFROM\n\tt,\n\tTABLE(f(1))"},
        {DatabaseTypePostgreSQL, "SELECT * FROM t, generate_series(1, 3)",
         "SELECT\n\t*\nFROM\n\tt,\n\tgenerate_series(1, 3)"},
        {DatabaseTypeSQLite, "SELECT * FROM t NATURAL JOIN t", "SELECT\n\t*\nFROM\n\tt\n\tNATURAL JOIN\n\tt"},
        // the same for a bare column: it may be the other source's
        {DatabaseTypeSQLite, "SELECT value FROM t, json_each(t.j)", "SELECT\n\tvalue\nFROM\n\tt,\n\tjson_each(t.j)"},
        // with one source only, the qualifier is inferred and not written, as before
        {DatabaseTypeSQLite, "SELECT * FROM t", "SELECT\n\t*\nFROM\n\tt"},
    });

    // SQLite runs the original and the written text: same rows.
    std::unique_ptr<YX::Test::Engine> sqlite = YX::Test::openSQLite();
    std::string error;
    // With these rows json_each yields 10 and 20 for the first row and 30 for the second, so the
    // joins with it return three rows. A star narrowed to t would still return three, but without
    // the columns of json_each, which the comparison of the joined values reveals. The natural
    // join of t with itself matches on both columns and returns two.
    ASSERT_TRUE(sqlite->execute("CREATE TABLE t(a, j); INSERT INTO t VALUES (1, '[10, 20]'), (2, '[30]');", error))
        << error;
    for (const std::string sql : {"SELECT * FROM t, json_each(t.j)", "SELECT value FROM t, json_each(t.j)",
                                  "SELECT * FROM t NATURAL JOIN t"}) {
        SQLSelectStmtComponent model;
        ASSERT_EQ(parseInto(model, sql, DatabaseTypeSQLite), "");
        const std::string written = write(model, DatabaseTypeSQLite);
        std::string originalError, writtenError;
        const auto original = sqlite->rows(sql, originalError);
        const auto again = sqlite->rows(written, writtenError);
        // Both results are optionals that are dereferenced below, so a failed query has to stop
        // the test here.
        ASSERT_TRUE(original) << originalError;
        ASSERT_TRUE(again) << written << "\n" << writtenError;
        // The order of the rows counts as well, though these queries have no ORDER BY: the written
        // text is expected to be run in the same way.
        EXPECT_EQ(*again, *original) << written;
    }
}

// A name the source quoted is written quoted: every name that PostgreSQL
// reads in the written text is one it read in the original (the writer may
// leave out a qualifier), with the library's default hook and with the
// host's, which quotes only where the dialect needs it.
TEST_F(FaithfulWrites, QuotedNamesKeepTheirMeaningInPostgreSQL)
{
    struct Case {
        std::string sql;
        std::string written;
    };
    // Qualifiers may go or come: "O"."Id" in the WHERE is written as "Id", and the "Col" of the
    // derived table gains "Up". The added one passes the name check because FROM "Up" already has
    // that name in the original. A quote inside a name stays doubled, as in "a""b".
    const std::vector<Case> cases = {
        {"SELECT t.\"X\" FROM t", "SELECT\n\tt.\"X\"\nFROM\n\tt"},
        {"SELECT \"Id\", \"Name\" AS \"Full Name\" FROM \"Sales\".\"Orders\" AS \"O\" WHERE \"O\".\"Id\" = 1 "
         "ORDER BY \"Full Name\"",
         "SELECT\n\t\"Id\", \n\t\"Name\" AS \"Full Name\"\nFROM\n\t\"Sales\".\"Orders\" AS \"O\"\nWHERE\n\t"
         "\"Id\" = 1\nORDER BY\n\t\"Full Name\" ASC"},
        {"SELECT \"a\"\"b\", \"T\".c FROM \"T\", u", "SELECT\n\t\"a\"\"b\", \n\t\"T\".c\nFROM\n\t\"T\",\n\tu"},
        {"SELECT \"Q\".\"Col\" FROM (SELECT \"Col\" FROM \"Up\") AS \"Q\"",
         "SELECT\n\t\"Q\".\"Col\"\nFROM\n\t(\n\t\tSELECT\n\t\t\t\"Up\".\"Col\"\n\t\tFROM\n\t\t\t\"Up\"\n\t) AS \"Q\""},
        {"SELECT a FROM t WHERE \"B\" IN (\"C\", 1) AND t.\"D\" IS NULL",
         "SELECT\n\ta\nFROM\n\tt\nWHERE\n\t\"B\" IN (\"C\",1) AND\n\t\"D\" IS NULL"},
        {"SELECT a FROM \"S\".t JOIN u ON t.a = u.\"A\"",
         "SELECT\n\ta\nFROM\n\t\"S\".t\n\tJOIN\n\tu\n\tON \n\t\tt.a = u.\"A\""},
    };
    // The expected text is the same for both functions, so the quotes must neither get lost when
    // the function returns names unchanged nor be doubled when it adds its own.
    for (YXHostServiceHooks::QuoteFn fn : {&YXHostServiceHooks::quoteIdentifierUnchanged, &YX::Test::quoteNameForDialect}) {
        // Stands in for the fixture's function during this pass, and has to be in place before the
        // statement is read and written.
        QuoteHook hook(fn);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sql);
            SQLSelectStmtComponent model;
            ASSERT_EQ(parseInto(model, c.sql, DatabaseTypePostgreSQL), "");
            const std::string written = write(model, DatabaseTypePostgreSQL);
            EXPECT_EQ(written, c.written);
            const std::set<std::string> read = pgNames(c.sql), again = pgNames(written);
            // PostgreSQL folds an unquoted name to lower case. If t."X" lost its quotes, the
            // written text would give {t, x} against {X, t} of the original, and x would be
            // missing. std::includes needs sorted ranges, which std::set provides, and it asks
            // only that `again` lies within `read`, so a dropped qualifier is no failure.
            EXPECT_TRUE(std::includes(read.begin(), read.end(), again.begin(), again.end())) << written;
            // An empty set lies within any other, so without this line a text in which no names
            // were found would pass.
            EXPECT_FALSE(again.empty());
        }
    }
}

// SQLite reads a double-quoted name that names no column as a string: the
// written text keeps it double-quoted, so it means the same on a table that
// has the column and on one that has not.
TEST_F(FaithfulWrites, SQLitesDoubleQuotedFallbackKeepsItsMeaning)
{
    const std::string sql = "SELECT id FROM t WHERE c != \"Russia\" ORDER BY id";
    SQLSelectStmtComponent model;
    ASSERT_EQ(parseInto(model, sql, DatabaseTypeSQLite), "");
    const std::string written = write(model, DatabaseTypeSQLite);
    // The writer has its own spelling for some things, <> for != and an explicit ASC; what matters
    // here is that "Russia" keeps its double quotes.
    EXPECT_EQ(written, "SELECT\n\tid\nFROM\n\tt\nWHERE\n\tc <> \"Russia\"\nORDER BY\n\tid ASC");

    // On the first table the name is no column, so c is compared with the string and ids 2 and 3
    // remain. On the second it is a column: row 1 compares 'Russia' with 'Chile' and stays, rows 2
    // and 3 hold equal values and go, leaving id 1. Single quotes in the written text would give 2
    // and 3 on both tables, and no quotes would fail on the first.
    const char* tables[] = {
        "CREATE TABLE t(id, c); INSERT INTO t VALUES (1, 'Russia'), (2, 'Chile'), (3, 'Peru');",
        "CREATE TABLE t(id, c, Russia); INSERT INTO t VALUES (1, 'Russia', 'Chile'), (2, 'Chile', 'Chile'), "
        "(3, 'Peru', 'Peru');",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        // A new in-memory database for each table, since both scripts create a table named t.
        std::unique_ptr<YX::Test::Engine> sqlite = YX::Test::openSQLite();
        std::string error;
        ASSERT_TRUE(sqlite->execute(table, error)) << error;
        const auto original = sqlite->rows(sql, error);
        ASSERT_TRUE(original) << error;
        const auto again = sqlite->rows(written, error);
        ASSERT_TRUE(again) << written << "\n" << error;
        EXPECT_EQ(*again, *original);
        // Two empty results would be equal too and prove nothing.
        EXPECT_FALSE(original->empty());
    }
}

// Quoted in one dialect, delimited in the other's quotes.
TEST_F(FaithfulWrites, QuotedNamesAcrossDialects)
{
    struct Case {
        DatabaseType from, to;
        std::string sql, written;
    };
    // The quotes are not part of the name the model has to carry across: `Id` read from MySQL
    // becomes "Id" for PostgreSQL, and [Id] becomes `Id`. The last case also gains the AS that its
    // Oracle source leaves out.
    const std::vector<Case> cases = {
        {DatabaseTypeMySQL, DatabaseTypePostgreSQL, "SELECT `Id` FROM `Orders`", "SELECT\n\t\"Id\"\nFROM\n\t\"Orders\""},
        {DatabaseTypeSQLServer, DatabaseTypeMySQL, "SELECT [Id] AS [N] FROM [dbo].[Orders]",
         "SELECT\n\t`Id` AS `N`\nFROM\n\t`dbo`.`Orders`"},
        {DatabaseTypePostgreSQL, DatabaseTypeSQLServer, "SELECT \"Id\" FROM \"Orders\"",
         "SELECT\n\t[Id]\nFROM\n\t[Orders]"},
        {DatabaseTypeOracle, DatabaseTypeSQLite, "SELECT \"Id\" FROM \"Orders\" \"O\"",
         "SELECT\n\t\"Id\"\nFROM\n\t\"Orders\" AS \"O\""},
    };
    for (const Case& c : cases) {
        SQLSelectStmtComponent model;
        ASSERT_EQ(parseInto(model, c.sql, c.from), "") << c.sql;
        // Only the text is compared, with no reading back. The schema current while writing is
        // that of the target dialect, not of the source.
        EXPECT_EQ(write(model, c.to), c.written) << c.sql;
    }
}

// A function that its dialect calls without brackets is an expression, not
// a column: the host's hook, which quotes the reserved word of a column,
// leaves it alone.
TEST_F(FaithfulWrites, NiladicFunctionsAreNoColumns)
{
    // If USER were held as a column, the quoting function would delimit it as a reserved word, and
    // the text would then ask for a column of that name instead of calling the function.
    checkForms({
        {DatabaseTypeSQLServer, "SELECT USER", "SELECT\n\tUSER"},
        {DatabaseTypeSQLServer, "SELECT a FROM t WHERE b = USER", "SELECT\n\ta\nFROM\n\tdbo.t\nWHERE\n\tb = USER"},
        {DatabaseTypeDameng, "SELECT USER, UID FROM t", "SELECT\n\tUSER, \n\tUID\nFROM\n\tt"},
        {DatabaseTypeOracle, "SELECT USER, UID FROM t", "SELECT\n\tUSER, \n\tUID\nFROM\n\tt"},
        {DatabaseTypePostgreSQL, "SELECT USER FROM t", "SELECT\n\tUSER\nFROM\n\tt"},
        {DatabaseTypeMySQL, "SELECT UTC_DATE, UTC_TIME, UTC_TIMESTAMP FROM t",
         "SELECT\n\tUTC_DATE, \n\tUTC_TIME, \n\tUTC_TIMESTAMP\nFROM\n\tt"},
    });
    // The text alone does not show how the model holds USER, so its type is looked at directly.
    SQLSelectStmtComponent model;
    ASSERT_EQ(parseInto(model, "SELECT USER", DatabaseTypeSQLServer), "");
    ASSERT_EQ(model.selectColumnExpr->columns.size(), 1u);
    // The cast gives null for a column of another type, and the assertion after it stops the test
    // before the pointer is used.
    auto* user = dynamic_cast<SQLAnyExpressionColumnComponent*>(model.selectColumnExpr->columns[0]);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->expression, "USER");
}

// A string literal that spans lines inside a derived table keeps its value
// through every round trip: the indent of the derived table's lines is not
// taken out of it.
TEST_F(FaithfulWrites, MultilineStringsInADerivedTableKeepTheirValue)
{
    std::unique_ptr<YX::Test::Engine> sqlite = YX::Test::openSQLite();
    // The value is a, a newline, three tabs and b. The second line of the literal begins with tabs
    // just as the indented lines of the derived table do, so removing an indent of two tabs from
    // each line would leave one before the b and change the value.
    std::string text = "SELECT d.s FROM (\n\t\tSELECT 'a\n\t\t\tb' AS s\n\t) AS d";
    std::string error;
    const auto original = sqlite->rows(text, error);
    ASSERT_TRUE(original) << error;
    // Each round reads what the previous one wrote, so an indent added or removed per round would
    // add up. The rows are compared with those of the first text, not of the round before, which
    // keeps a small drift from passing unnoticed.
    for (int round = 0; round < 3; ++round) {
        SQLSelectStmtComponent model;
        ASSERT_EQ(parseInto(model, text, DatabaseTypeSQLite), "");
        text = write(model, DatabaseTypeSQLite);
        const auto again = sqlite->rows(text, error);
        ASSERT_TRUE(again) << text << "\n" << error;
        EXPECT_EQ(*again, *original) << text;
    }
}
