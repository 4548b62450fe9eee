// The row-limit clause of each dialect.

#include <gtest/gtest.h>

#include "statement_builder.h"

using namespace writer_test;

namespace {

// The limit values of one case. In the cases, -1 means unset and {} writes nothing, while 0 is a
// real value: rowCount 0 gives LIMIT 0 in MySQL, and -2 is written as it stands. Designated
// initializers must name the members in the order declared here.
struct Limit {
    int32_t offset = -1;
    int32_t rowCount = -1;
    bool percent = false;
    const char* option = "ONLY"; // not a std::string: GCC 12 at -O3 warns, wrongly, that the cases leave one unset
    bool orderBy = false;
};

// The text after the statement's FROM clause.
std::string writeLimit(DatabaseType type, const Limit& l, int32_t indent = 0)
{
    SQLSelectStmtComponent statement;
    statement.sourceExpr->root = leaf(table("t"));
    statement.limitExpr->offset = l.offset;
    statement.limitExpr->rowCount = l.rowCount;
    statement.limitExpr->percent = l.percent;
    statement.limitExpr->option = l.option;
    if (l.orderBy)
        statement.orderByExpr->columns = {field("a")};
    auto w = writer(type);
    auto node = w->stringifyComponent(&statement, indent, {});
    std::string text;
    ComponentRangeMap ranges;
    node.flatten(text, ranges, 0);
    // With indent 1 this is SELECT, then two tabs and *, one tab and FROM, two tabs and t. SELECT
    // itself carries no tabs: the indentation starts with the second line.
    const std::string head = "SELECT\n" + std::string(size_t(indent) + 1, '\t') + "*\n" + std::string(size_t(indent), '\t') +
                             "FROM\n" + std::string(size_t(indent) + 1, '\t') + "t";
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns void.
    // After a mismatch the head is still cut off by its length.
    EXPECT_EQ(text.substr(0, head.size()), head);
    std::string rest = text.substr(head.size());
    if (l.orderBy) {
        // The statement's own ORDER BY is checked and cut off here. One that the writer adds for
        // the limit's sake stays in the result, so the cases can tell the two apart.
        const std::string order = "\n" + std::string(size_t(indent), '\t') + "ORDER BY\n" +
                                  std::string(size_t(indent) + 1, '\t') + "a";
        EXPECT_EQ(rest.substr(0, order.size()), order);
        rest = rest.substr(order.size());
    }
    return rest;
}

} // namespace

TEST(WriterLimit, EveryDialect)
{
    // MySQL and Dameng get this count when just an offset is set, since their expected form has no
    // offset without a count.
    const std::string max = "18446744073709551615/* 2^64-1 */";
    struct Case {
        DatabaseType type;
        Limit limit;
        std::string expected;
    };
    // SQLite takes -1 as the count for an offset alone, PostgreSQL needs none. Percent and option
    // show in Oracle alone: MariaDB with 3, percent and WITH TIES gives LIMIT 3. Without an order
    // of its own, a SQL Server statement gets ORDER BY 1, and an Oracle one gets ORDER BY ROWID if
    // the option is WITH TIES, in any letter case. The last case checks that upper-casing leaves
    // the bytes of a non-ASCII letter alone.
    const std::vector<Case> cases = {
        {DatabaseTypeMySQL, {}, ""},
        {DatabaseTypeMySQL, {.offset = 10}, "\nLIMIT 10, " + max},
        {DatabaseTypeMySQL, {.offset = 5, .rowCount = 10}, "\nLIMIT 5, 10"},
        {DatabaseTypeMySQL, {.rowCount = 0}, "\nLIMIT 0"},
        {DatabaseTypeMySQL, {.offset = -5, .rowCount = -2}, "\nLIMIT -5, -2"},
        {DatabaseTypeMariaDB, {.offset = 10}, "\nLIMIT 10, " + max},
        {DatabaseTypeMariaDB, {.rowCount = 3, .percent = true, .option = "WITH TIES"}, "\nLIMIT 3"},
        {DatabaseTypePostgreSQL, {}, ""},
        {DatabaseTypePostgreSQL, {.offset = 3}, "\nOFFSET 3"},
        {DatabaseTypePostgreSQL, {.offset = 3, .rowCount = 0}, "\nLIMIT 0\nOFFSET 3"},
        {DatabaseTypePostgreSQLFamily, {.rowCount = 7}, "\nLIMIT 7"},
        {DatabaseTypeSQLite, {}, ""},
        {DatabaseTypeSQLite, {.offset = 3}, "\nLIMIT -1\nOFFSET 3"},
        {DatabaseTypeSQLite, {.offset = 3, .rowCount = 4}, "\nLIMIT 4\nOFFSET 3"},
        {DatabaseTypeSQLite, {.rowCount = 4}, "\nLIMIT 4"},
        {DatabaseTypeDameng, {}, ""},
        {DatabaseTypeDameng, {.offset = 3}, "\nLIMIT " + max + " OFFSET 3"},
        {DatabaseTypeDameng, {.offset = 3, .rowCount = 4}, "\nLIMIT 4 OFFSET 3"},
        {DatabaseTypeDameng, {.rowCount = 0}, "\nLIMIT 0"},
        {DatabaseTypeSQLServer, {}, ""},
        {DatabaseTypeSQLServer, {.rowCount = 5}, "\nORDER BY 1\nOFFSET 0 ROWS\nFETCH NEXT 5 ROWS ONLY"},
        {DatabaseTypeSQLServer, {.rowCount = 5, .orderBy = true}, "\nOFFSET 0 ROWS\nFETCH NEXT 5 ROWS ONLY"},
        {DatabaseTypeSQLServer, {.offset = 2, .orderBy = true}, "\nOFFSET 2 ROWS"},
        {DatabaseTypeSQLServer, {.offset = 2, .rowCount = 0, .percent = true}, "\nORDER BY 1\nOFFSET 2 ROWS\nFETCH NEXT 0 ROWS ONLY"},
        {DatabaseTypeOracle, {}, ""},
        {DatabaseTypeOracle, {.rowCount = 5, .percent = true, .option = "with ties"},
         "\nORDER BY ROWID\nFETCH FIRST 5 PERCENT ROWS WITH TIES"},
        {DatabaseTypeOracle, {.rowCount = 5, .option = "With Ties", .orderBy = true}, "\nFETCH FIRST 5 ROWS WITH TIES"},
        {DatabaseTypeOracle, {.offset = 3, .rowCount = 5}, "\nOFFSET 3 ROWS\nFETCH NEXT 5 ROWS ONLY"},
        {DatabaseTypeOracle, {.offset = 3}, "\nOFFSET 3 ROWS"},
        {DatabaseTypeOracle, {.offset = 3, .option = "WITH TIES"}, "\nORDER BY ROWID\nOFFSET 3 ROWS"},
        {DatabaseTypeOracle, {.rowCount = 0, .option = ""}, "\nFETCH FIRST 0 ROWS "},
        {DatabaseTypeOracle, {.rowCount = 1, .option = "only\xc3\xa9"}, "\nFETCH FIRST 1 ROWS ONLY\xc3\xa9"},
    };
    // A failure prints the dialect and the expected text, as the line number is the same for all
    // cases.
    for (const Case& c : cases)
        EXPECT_EQ(writeLimit(c.type, c.limit), c.expected) << c.type << " " << c.expected;
}

TEST(WriterLimit, LinesStartAtTheStatementsIndentation)
{
    // The ORDER BY that the writer adds must be indented like the other lines of the clause.
    EXPECT_EQ(writeLimit(DatabaseTypeSQLServer, {.offset = 1, .rowCount = 2}, 2),
              "\n\t\tORDER BY 1\n\t\tOFFSET 1 ROWS\n\t\tFETCH NEXT 2 ROWS ONLY");
    EXPECT_EQ(writeLimit(DatabaseTypePostgreSQL, {.offset = 1, .rowCount = 2}, 1), "\n\tLIMIT 2\n\tOFFSET 1");
}

TEST(WriterLimit, ClosesANestedStatement)
{
    // The inner limit belongs before the closing bracket at the inner indentation, the outer one
    // after the alias. The inner statement has no source, so no FROM is expected in it.
    SQLSelectStmtComponent statement;
    auto* sub = new SQLSubquerySourceComponent;
    sub->statement = new SQLSelectStmtComponent;
    sub->statement->limitExpr->rowCount = 1;
    sub->alias = "q";
    statement.sourceExpr->root = leaf(sub);
    statement.limitExpr->rowCount = 2;
    EXPECT_EQ(writer(DatabaseTypeMySQL)->stringify(&statement),
              "SELECT\n\t*\nFROM\n\t(\n\t\tSELECT\n\t\t\t*\n\t\tLIMIT 1\n\t) AS q\nLIMIT 2");
}
