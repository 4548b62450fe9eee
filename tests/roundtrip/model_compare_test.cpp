// The structural comparison that the round trip relies on: equal models
// compare equal, and each kind of difference is found and named.

#include <gtest/gtest.h>

#include "model/components.h"
#include "roundtrip/model_compare.h"
#include "sql/query_parser.h"

using namespace YX;
using Component::SQL::SQLSelectStmtComponent;

namespace {

// Parses both texts as PostgreSQL and returns the comparison's description, empty when the models
// are equal. The parse errors are checked with EXPECT and not ASSERT, because a fatal assertion
// needs a function that returns void; after a failed parse the comparison therefore still runs.
std::string differenceOf(const std::string& a, const std::string& b)
{
    SQLSelectStmtComponent first, second;
    std::string error;
    YXQueryParser::parse(&first, a, DatabaseTypePostgreSQL, "public", nullptr, &error, nullptr);
    EXPECT_EQ(error, "") << a;
    YXQueryParser::parse(&second, b, DatabaseTypePostgreSQL, "public", nullptr, &error, nullptr);
    EXPECT_EQ(error, "") << b;
    return YX::Test::compareStatements(first, second);
}

} // namespace

// Apart from the alias case, which needs the new name in ORDER BY as well, each case changes the
// base statement in one place. That case still expects the select list to be named, so the select
// list has to be compared before the ordering.
TEST(ModelCompare, FindsEachKindOfDifference)
{
    const std::string base =
        "SELECT DISTINCT x.a AS n, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b "
        "WHERE x.a > 1 AND q.b IN (1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 3 OFFSET 2";
    // Both sides are parsed separately, so the two models share no components: this passes only
    // when the comparison goes by content and not by address.
    EXPECT_EQ(differenceOf(base, base), "");
    // Layout and letter case of keywords are no part of the model.
    EXPECT_EQ(differenceOf("SELECT a FROM t WHERE a = 1", "select a\nfrom t\nwhere a = 1"), "");

    struct Case {
        std::string other;
        std::string where; // the start of the difference's description
    };
    // Places count from 0. In the WHERE clause x.a > 1 is #0 and the IN condition is #1, so
    // changing (1, 2) to (1, 3) has to be reported as #1 right.
    const std::vector<Case> cases = {
        {"SELECT x.a AS n, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 AND q.b IN (1, 2) "
         "GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 3 OFFSET 2",
         "statement modifier"},
        {"SELECT DISTINCT x.a AS m, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 AND q.b IN "
         "(1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY m DESC LIMIT 3 OFFSET 2",
         "statement select[0] alias"},
        {"SELECT DISTINCT x.a AS n, COUNT(*) FROM t x LEFT JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 AND "
         "q.b IN (1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 3 OFFSET 2",
         "statement from joinType"},
        {"SELECT DISTINCT x.a AS n, COUNT(*) FROM t x JOIN (SELECT c FROM u) q ON x.a = q.b WHERE x.a > 1 AND q.b IN "
         "(1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 3 OFFSET 2",
         "statement from subquery select[0] fieldName"},
        {"SELECT DISTINCT x.a AS n, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 OR q.b IN "
         "(1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 3 OFFSET 2",
         "statement where #0 connector"}, // the parser gives the head the connector too
        {"SELECT DISTINCT x.a AS n, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 AND q.b IN "
         "(1, 3) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 3 OFFSET 2",
         "statement where #1 right"},
        {"SELECT DISTINCT x.a AS n, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 AND q.b IN "
         "(1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n ASC LIMIT 3 OFFSET 2",
         "statement order by[0] direction"},
        {"SELECT DISTINCT x.a AS n, COUNT(*) FROM t x JOIN (SELECT b FROM u) q ON x.a = q.b WHERE x.a > 1 AND q.b IN "
         "(1, 2) GROUP BY x.a HAVING COUNT(*) > 1 ORDER BY n DESC LIMIT 4 OFFSET 2",
         "statement row count"},
    };
    for (const Case& c : cases) {
        const std::string difference = differenceOf(base, c.other);
        // Only the start is compared, so the values that follow the place may be worded freely. A
        // description that is shorter or empty makes substr return what there is, and the case
        // fails instead of throwing.
        EXPECT_EQ(difference.substr(0, c.where.size()), c.where) << c.other << "\n-> " << difference;
    }
}

TEST(ModelCompare, ColumnsAreLinkedToTheirSourcesByPlace)
{
    // Same names, but the column belongs to the other source.
    EXPECT_NE(differenceOf("SELECT x.a FROM t x, t y", "SELECT y.a FROM t x, t y"), "");
    // The counterpart of the check above: with the same two sources and the same column nothing
    // differs, so the difference found there comes from the column's source.
    EXPECT_EQ(differenceOf("SELECT y.a FROM t x, t y", "SELECT y.a FROM t x, t y"), "");
}
