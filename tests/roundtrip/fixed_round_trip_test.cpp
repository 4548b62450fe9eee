// Fixed cases of the whole road: input text, kind and schema -> the exact
// text written and the exact range map, and the written text reads back to
// the same text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "roundtrip/model_compare.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"

using namespace YX;
using Component::SQL::SQLSelectStmtComponent;

namespace {

// What one write gives: the text, and its range map made into lines so that a mismatch shows as a
// readable text difference.
struct Written {
    std::string text;
    std::string ranges; // one line per range: start, length, part and the text it covers
};

// The range map in a stable order: by start, longer ranges first, then by part.
std::string renderRanges(const std::string& text, const ComponentRangeMap& map)
{
    // The length is negated so that an ascending sort puts longer ranges first: at start 30 the
    // rows (30,-5,0), (30,-5,11000) and (30,-1,0) come out in that order. The first half of the
    // key is not printed, so two entries with equal start, length and part give equal lines.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> rows;
    for (const auto& [key, range] : map)
        rows.emplace_back(range.start, -range.length, key.second);
    std::sort(rows.begin(), rows.end());
    std::string out;
    for (auto [start, minusLength, part] : rows)
        out += std::to_string(start) + "+" + std::to_string(-minusLength) + " " + std::to_string(part) + " " +
               text.substr(size_t(start), size_t(-minusLength)) + "|\n";
    return out;
}

// Fills the caller's model as well as returning the text, because the test later compares models.
// A parse error is reported with the SQL but does not stop the write, so one bad case can show
// both a parse and a text mismatch.
Written parseAndWrite(const std::string& sql, DatabaseType type, const std::string& schema,
                      SQLSelectStmtComponent& model)
{
    std::string error;
    YXQueryParser::parse(&model, sql, type, schema, nullptr, &error, nullptr);
    EXPECT_EQ(error, "") << sql;
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({type, 0}));
    writer->setCurrentSchema(schema);
    Written w;
    w.text = writer->stringify(&model);
    // Read after stringify from the same writer, since renderRanges cuts the covered pieces out of
    // w.text.
    w.ranges = renderRanges(w.text, writer->componentRanges());
    return w;
}

// Puts the test's quoting function into the global hook for each test and restores the earlier one
// afterwards, so that other tests in the same process keep theirs.
class FixedRoundTrip : public testing::Test {
protected:
    void SetUp() override { saved_ = YXHostServiceHooks::quoteIdentifier.exchange(&YX::Test::quoteNameForDialect); }
    void TearDown() override { YXHostServiceHooks::quoteIdentifier.store(saved_); }

private:
    YXHostServiceHooks::QuoteFn saved_ = nullptr;
};

struct Case {
    // Inside the initializers the inner name is the parameter and the outer one the member.
    Case(std::string sql, DatabaseType type, std::string schema, std::string text, std::string ranges,
         std::string second = "")
        : sql(std::move(sql)), type(type), schema(std::move(schema)), text(std::move(text)),
          ranges(std::move(ranges)), second(std::move(second))
    {
    }
    std::string sql;
    DatabaseType type;
    std::string schema;
    std::string text;
    std::string ranges; // empty: not checked
    std::string second; // the text written after reading the first back; empty: the first
};

} // namespace

TEST_F(FixedRoundTrip, TextsAndRanges)
{
    // Offsets count from the start of the written text. In the first case SELECT takes 0 to 5, the
    // newline 6 and the tab 7, so a is 8+1; x = 1 starts at 30 and runs to the end at 35, which
    // gives 30+5 for the condition and 34+1 for the literal.
    const std::vector<Case> cases = {
        {"SELECT a, b FROM t WHERE x = 1", DatabaseTypeMySQL, "yx",
         "SELECT\n\ta, \n\tb\nFROM\n\tt\nWHERE\n\tx = 1",
         "0+35 0 SELECT\n\ta, \n\tb\nFROM\n\tt\nWHERE\n\tx = 1|\n"
         "8+1 0 a|\n"
         "13+1 0 b|\n"
         "21+1 0 t|\n"
         "30+5 0 x = 1|\n"
         "30+5 11000 x = 1|\n"
         "30+1 0 x|\n" // the left operand's value list
         "30+1 0 x|\n" // and its column
         "34+1 0 1|\n"},
        {"SELECT DISTINCT * FROM t", DatabaseTypeMySQL, "yx", "SELECT DISTINCT\n\t*\nFROM\n\tt", ""},
        {"SELECT * FROM t1, t2 LIMIT 10 OFFSET 5", DatabaseTypeMySQL, "yx",
         "SELECT\n\t*\nFROM\n\tt1,\n\tt2\nLIMIT 5, 10", ""},
        {"SELECT * FROM t LIMIT 18446744073709551615 OFFSET 10", DatabaseTypeMariaDB, "yx",
         "SELECT\n\t*\nFROM\n\tt\nLIMIT 10, 18446744073709551615/* 2^64-1 */", ""},
        {"SELECT * FROM t OFFSET 3", DatabaseTypePostgreSQL, "public", "SELECT\n\t*\nFROM\n\tt\nOFFSET 3", ""},
        {"SELECT * FROM t LIMIT -1 OFFSET 3", DatabaseTypeSQLite, "main",
         "SELECT\n\t*\nFROM\n\tt\nLIMIT -1\nOFFSET 3", ""},
        {"SELECT a FROM t ORDER BY a OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY", DatabaseTypeSQLServer, "dbo",
         "SELECT\n\ta\nFROM\n\tdbo.t\nORDER BY\n\ta ASC\nOFFSET 0 ROWS\nFETCH NEXT 5 ROWS ONLY", ""},
        {"SELECT * FROM t FETCH FIRST 5 PERCENT ROWS WITH TIES", DatabaseTypeOracle, "YX",
         "SELECT\n\t*\nFROM\n\tt\nORDER BY ROWID\nFETCH FIRST 5 PERCENT ROWS WITH TIES", "",
         // ROWID read back is an ORDER BY column like any other.
         "SELECT\n\t*\nFROM\n\tt\nORDER BY\n\tROWID ASC\nFETCH FIRST 5 PERCENT ROWS WITH TIES"},
        {"SELECT * FROM t OFFSET 2 ROWS FETCH NEXT 5 ROWS ONLY", DatabaseTypeSQLServer, "dbo",
         "SELECT\n\t*\nFROM\n\tdbo.t\nORDER BY 1\nOFFSET 2 ROWS\nFETCH NEXT 5 ROWS ONLY", "",
         "SELECT\n\t*\nFROM\n\tdbo.t\nORDER BY\n\t1 ASC\nOFFSET 2 ROWS\nFETCH NEXT 5 ROWS ONLY"},
        {"SELECT t.a FROM s.t LEFT OUTER JOIN s.u ON t.a = u.a", DatabaseTypePostgreSQL, "s",
         "SELECT\n\tt.a\nFROM\n\tt\n\tLEFT JOIN\n\tu\n\tON \n\t\tt.a = u.a", ""},
        {"SELECT t.a FROM s.t, r.u", DatabaseTypePostgreSQL, "s", "SELECT\n\ts.t.a\nFROM\n\ts.t,\n\tr.u", ""},
        {"SELECT a AS \"order\" FROM t ORDER BY \"order\" DESC", DatabaseTypePostgreSQL, "public",
         "SELECT\n\ta AS \"order\"\nFROM\n\tt\nORDER BY\n\t\"order\" DESC", ""},
        {"SELECT a FROM t WHERE NOT a = 1 AND b IN (1, 2) OR c BETWEEN 1 AND 2", DatabaseTypeSQLite, "main",
         "SELECT\n\ta\nFROM\n\tt\nWHERE\n\tNOT a = 1 AND\n\tb IN (1,2) OR\n\tc BETWEEN 1 AND 2", ""},
        {"SELECT a n FROM t x", DatabaseTypeOracle, "YX", "SELECT\n\ta n\nFROM\n\tt x", ""},
        {"SELECT * FROM t LIMIT 3 OFFSET 3", DatabaseTypeDameng, "SYSDBA",
         "SELECT\n\t*\nFROM\n\tt\nLIMIT 3 OFFSET 3", ""},
    };
    // Each case is written three times: from the input, from the first text and from the second
    // text.
    for (const Case& c : cases) {
        SQLSelectStmtComponent model1, model2;
        Written first = parseAndWrite(c.sql, c.type, c.schema, model1);
        EXPECT_EQ(first.text, c.text) << c.sql;
        if (!c.ranges.empty()) {
            EXPECT_EQ(first.ranges, c.ranges) << c.sql;
        }
        // From the second write on the writer is a fixed point.
        SQLSelectStmtComponent model3;
        Written second = parseAndWrite(first.text, c.type, c.schema, model2);
        // The Oracle case without an ORDER BY shows why this can differ from the first text: the
        // writer adds ORDER BY ROWID on one line, and the reread column comes out on its own line
        // with ASC.
        EXPECT_EQ(second.text, c.second.empty() ? c.text : c.second) << c.sql;
        Written third = parseAndWrite(second.text, c.type, c.schema, model3);
        EXPECT_EQ(third.text, second.text) << c.sql;
        EXPECT_EQ(third.ranges, second.ranges) << c.sql;
        // model1 is left out, as the first write may add clauses the input lacked; model2 and
        // model3 come from texts that should match.
        EXPECT_EQ(YX::Test::compareStatements(model2, model3), "") << c.sql;
    }
}
