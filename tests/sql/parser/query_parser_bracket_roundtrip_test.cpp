// Bracketed FROM sources through parse -> write -> parse: the written text
// holds each alias once, the engine of the dialect takes it (SQLite also
// returns the same rows as for the input), and it reads back to the same tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/quoting.h"
#include "model/host_service_hooks.h"
#include "roundtrip/engines.h"
#include "sql/parser/parse_helpers.h"
#include "sql/stringifier.h"

namespace YX::Test {
namespace {

// Each test gets a new fixture object, and with it its own two engines. The quoting hook, by
// contrast, is shared by the whole program, so SetUp swaps it and TearDown must put the old one
// back.
class QueryParserBracketRoundTrip : public testing::Test {
protected:
    void SetUp() override
    {
        // Swapped before the assertion below: if the tables cannot be made, SetUp returns there,
        // GoogleTest still runs TearDown, and saved_ already holds the function to restore.
        saved_ = YXHostServiceHooks::quoteIdentifier.exchange(&quoteNameForDialect);
        std::string error;
        // The rows make a wrong join show: a and b share only x = 1, so the inner join gives one
        // row and the LEFT JOIN two, while t and u share only a = 2.
        ASSERT_TRUE(sqlite_->execute("CREATE TABLE a(x, y); CREATE TABLE b(x, z); CREATE TABLE c(k, w);"
                                     "CREATE TABLE t(a); CREATE TABLE u(a, v);"
                                     "INSERT INTO a VALUES (1, 10), (2, 20); INSERT INTO b VALUES (1, 100), (3, 300);"
                                     "INSERT INTO c VALUES (1, 'c1'), (2, 'c2'); INSERT INTO t VALUES (1), (2);"
                                     "INSERT INTO u VALUES (2, 'u2');",
                                     error))
            << error;
    }
    void TearDown() override { YXHostServiceHooks::quoteIdentifier.store(saved_); }

    std::unique_ptr<Engine> sqlite_ = openSQLite();
    std::unique_ptr<Engine> pgQuery_ = openPgQuery();

private:
    YXHostServiceHooks::QuoteFn saved_ = nullptr;
};

std::string write(Component::SQL::SQLSelectStmtComponent& statement, DatabaseType kind)
{
    // create hands back a plain pointer; the unique_ptr deletes it on return.
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({kind, 0}));
    return writer->stringify(&statement);
}

// Counts plain substrings, so " AS x" would also be found in " AS xy"; choose the aliases of the
// cases with that in mind.
size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string withoutInferred(std::string tree)
{
    const std::string flag = "inferred ";
    // The search resumes at the same position, since erase has moved the following text there.
    for (size_t at = tree.find(flag); at != std::string::npos; at = tree.find(flag, at))
        tree.erase(at, flag.size());
    return tree;
}

TEST_F(QueryParserBracketRoundTrip, AliasIsWrittenOnceWhereTheEngineTakesIt)
{
    struct Case {
        const char* sql;
        DatabaseType kind;
        const char* alias; // written exactly once
    };
    // The kind picks the checks: PostgreSQL texts are checked for syntax, SQLite texts are run,
    // and MySQL texts go only through the count and the second parse.
    const Case cases[] = {
        {"SELECT x.y FROM ((a JOIN b ON a.x = b.x)) AS x", DatabaseTypePostgreSQL, " AS x"},
        {"SELECT x.y FROM ((a JOIN b ON a.x = b.x)) AS x", DatabaseTypeSQLite, " AS x"},
        {"SELECT x.y FROM (((a JOIN b ON a.x = b.x))) AS x", DatabaseTypePostgreSQL, " AS x"},
        {"SELECT x.y FROM (a JOIN b ON a.x = b.x) AS x", DatabaseTypePostgreSQL, " AS x"},
        {"SELECT x.y FROM (a JOIN b ON a.x = b.x) AS x", DatabaseTypeSQLite, " AS x"},
        {"SELECT x.z FROM ((a LEFT JOIN b USING (x))) AS x", DatabaseTypePostgreSQL, " AS x"},
        {"SELECT x.z FROM ((a LEFT JOIN b USING (x))) AS x", DatabaseTypeSQLite, " AS x"},
        {"SELECT x.y, c.w FROM ((a JOIN b ON a.x = b.x)) AS x JOIN c ON x.y = c.k", DatabaseTypePostgreSQL, " AS x"},
        {"SELECT x.y, c.w FROM ((a JOIN b ON a.x = b.x)) AS x JOIN c ON x.x = c.k", DatabaseTypeSQLite, " AS x"},
        {"SELECT j.w FROM ((a JOIN b ON a.x = b.x) AS i JOIN c ON i.y = c.k) AS j", DatabaseTypePostgreSQL, " AS j"},
        {"SELECT x.y FROM ((a, b)) AS x", DatabaseTypeSQLite, " AS x"},
        {"SELECT y.a FROM (t AS y)", DatabaseTypeSQLite, " AS y"},
        {"SELECT y.a FROM ((t)) AS y", DatabaseTypeSQLite, " AS y"},
        {"SELECT y.a FROM ((t AS y))", DatabaseTypeMySQL, " AS y"},
        {"SELECT y.a, u.v FROM (t AS y JOIN u ON y.a = u.a)", DatabaseTypeMySQL, " AS y"},
        {"SELECT q.a FROM ((SELECT a FROM t)) AS q", DatabaseTypeSQLite, " AS q"},
        {"SELECT q.a FROM ((SELECT a FROM t) AS q)", DatabaseTypeMySQL, " AS q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + "  [kind " + std::to_string(c.kind) + "]");
        ParseOutcome first = parseText(c.sql, c.kind);
        // A fatal assertion here leaves the whole test, so the cases after it do not run; the
        // EXPECT checks let the loop go on.
        ASSERT_EQ(first.error, "");
        const std::string written = write(*first.statement, c.kind);
        SCOPED_TRACE(written);
        EXPECT_EQ(occurrences(written, c.alias), 1u);

        if (c.kind == DatabaseTypePostgreSQL) {
            // The input is checked first, so that a failure on the written text points at the
            // writer and not at a bad case.
            ASSERT_FALSE(pgQuery_->check(c.sql).syntaxError);
            EXPECT_FALSE(pgQuery_->check(written).syntaxError) << pgQuery_->check(written).message;
        } else if (c.kind == DatabaseTypeSQLite) {
            std::string error;
            const auto expected = sqlite_->rows(c.sql, error);
            ASSERT_TRUE(expected) << error;
            const auto got = sqlite_->rows(written, error);
            ASSERT_TRUE(got) << error;
            EXPECT_EQ(*got, *expected);
        }

        // The text written reads back to the tree of the input, but for the
        // qualifiers that the writer spells out inside a subquery; from then
        // on the writer is a fixed point.
        ParseOutcome second = parseText(written, c.kind);
        EXPECT_EQ(second.error, "");
        // For ((SELECT a FROM t)) AS q the first parse marks the subquery's a as inferred; the
        // writer spells out the qualifier, and the second parse then reads it without the mark.
        // Only that word is removed, so any other difference still fails.
        EXPECT_EQ(withoutInferred(second.tree()), withoutInferred(first.tree()));
        EXPECT_EQ(write(*second.statement, c.kind), written);
    }
}

} // namespace
} // namespace YX::Test
