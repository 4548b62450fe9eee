/*
 * Runs a table of dialect, name and expected text through quoteNameForDialect and compares the
 * results exactly, so each row pins both whether a name gets quotes and which ones.
 */
#include <gtest/gtest.h>

#include "host/quoting.h"
#include "model/database_server.h"

using YX::Test::quoteNameForDialect;
using namespace YX;

TEST(TestHostQuoting, QuotesOnlyWhereTheDialectNeedsIt)
{
    struct Case {
        DatabaseType type;
        std::string name;
        std::string expected;
    };
    // Inside a quoted name the closing quote character is doubled, so x]y becomes [x]]y]. Quoting
    // can also fold case: User turns into "user" for PostgreSQL and level into "LEVEL" for Oracle,
    // while Orders, left unquoted, keeps its spelling.
    const std::vector<Case> cases = {
        {DatabaseTypeMySQL, "orders", "orders"},
        {DatabaseTypeMySQL, "order", "`order`"},
        {DatabaseTypeMariaDB, "a b", "`a b`"},
        {DatabaseTypeMariaDB, "x`y", "`x``y`"},
        {DatabaseTypePostgreSQL, "Orders", "Orders"},
        {DatabaseTypePostgreSQL, "User", "\"user\""},
        {DatabaseTypePostgreSQL, "a\"b", "\"a\"\"b\""},
        {DatabaseTypePostgreSQL, "1st", "\"1st\""},
        {DatabaseTypePostgreSQLFamily, "select", "\"select\""},
        {DatabaseTypeSQLite, "group", "\"group\""},
        {DatabaseTypeSQLite, "lineitem", "lineitem"},
        {DatabaseTypeSQLServer, "x]y", "[x]]y]"},
        {DatabaseTypeSQLServer, "top", "[top]"},
        {DatabaseTypeOracle, "level", "\"LEVEL\""},
        {DatabaseTypeDameng, "limit", "\"LIMIT\""},
        {DatabaseTypeOracle, "", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoteNameForDialect(c.name, int32_t(c.type), 0), c.expected) << c.type << " " << c.name;
}
