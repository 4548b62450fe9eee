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
        // Oracle and Dameng take '$' and '#' in unquoted names, which mean
        // their upper-case form: a legal one stays bare (quoted, a$b would be
        // another, lower-case name); one that must be quoted keeps its form
        // where it could never have been written bare.
        {DatabaseTypeOracle, "a$b", "a$b"},
        {DatabaseTypeDameng, "T#1", "T#1"},
        {DatabaseTypeOracle, "x$level", "x$level"},
        {DatabaseTypeOracle, "$a", "\"$a\""},
        {DatabaseTypeDameng, "#t", "\"#t\""},
        {DatabaseTypeOracle, "_x", "\"_x\""},
        {DatabaseTypeOracle, "a-b", "\"a-b\""},
        {DatabaseTypeSQLServer, "a$b", "[a$b]"},
        {DatabaseTypePostgreSQL, "a$b", "\"a$b\""},
        // Words a bare name reads as a value, and MySQL's select options.
        {DatabaseTypeOracle, "current_date", "\"CURRENT_DATE\""},
        {DatabaseTypeDameng, "True", "\"TRUE\""},
        {DatabaseTypeSQLite, "false", "\"false\""},
        {DatabaseTypeMariaDB, "sql_cache", "`sql_cache`"},
        {DatabaseTypeSQLServer, "true", "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoteNameForDialect(c.name, int32_t(c.type), 0), c.expected) << c.type << " " << c.name;
}
