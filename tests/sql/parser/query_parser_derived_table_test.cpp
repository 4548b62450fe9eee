// Derived tables: whatever shortcut the parser takes, the result is what the
// two defined calls give: the text inside the brackets probed as it stands
// (a single SELECT or not), then its tidied form parsed as the subquery's
// statement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/components.h"
#include "platform/ostra/derived_reuse.h"
#include "platform/ostra/ostra.h"
#include "sql/parser/parse_helpers.h"
#include "sql/parser/subquery_text.h"
#include "sql/parser/tree_dump.h"

namespace YX::Test {
namespace {

using namespace Component::SQL;
using QueryParserDetail::tidySubqueryText;
using QueryParserDetail::tidyingKeepsTokens;

const DatabaseType kKinds[] = {DatabaseTypeMySQL,  DatabaseTypePostgreSQL, DatabaseTypeOracle,
                               DatabaseTypeSQLite, DatabaseTypeSQLServer,  DatabaseTypeMariaDB,
                               DatabaseTypePostgreSQLFamily, DatabaseTypeDameng};

struct Probe {
    bool select = false;
    bool multilineQuote = false; // a string or quoted name spans lines
};

Probe probe(DatabaseType kind, const std::string& inside)
{
    OstraHandle* h = ostra_create(YXQueryParser::dialectForDatabaseType(kind), inside.c_str(), 1);
    Probe p;
    p.select = h && !ostra_is_multi_stmts(h) && ostra_last_stmt_type(h) == 2;
    p.multilineQuote = ostra_has_multiline_quote(h) != 0;
    ostra_free(h);
    return p;
}

// The FROM leaf that the defined calls make of "(inside)" with alias x: the
// tidied text parsed, or the text as it stands where tidying would change a
// string or a quoted name.
std::string expectedLeaf(DatabaseType kind, const std::string& inside)
{
    const Probe p = probe(kind, inside);
    if (!p.select)
        return "X{'(" + inside + ")' as=x}";
    SQLSelectStmtComponent statement;
    std::string dropped;
    YXQueryParser::parse(&statement, p.multilineQuote ? inside : tidySubqueryText(inside), kind, "", nullptr,
                         &dropped, nullptr);
    return "Q{" + dumpStatement(statement) + " as=x}";
}

TEST(QueryParserDerivedTables, BuiltAsTheProbeAndTheParseOfTheTidiedTextWouldBuildThem)
{
    // Insides of "SELECT * FROM (...) x": tidying changes nothing, takes out
    // blanks between tokens only, or changes what lies inside a quoted run or
    // a comment; texts that are no single SELECT; texts that some dialects
    // read differently.
    const std::vector<std::string> insides = {
        "SELECT b FROM t",
        "\n    SELECT b\n    FROM t\n    WHERE c = 'one line'\n  ",
        "\n\tSELECT b,\n\t\t'x''\n\ty'\n\tFROM t\n",
        "\n    SELECT 'multi\n    line' AS s FROM t\n  ",
        "\n    SELECT \"quoted\n    name\" FROM t\n  ",
        "\n    SELECT b -- note\n    FROM t\n  ",
        "\n    SELECT b /* block\n    comment */ FROM t\n  ",
        "\n    SELECT b FROM t # hash\n    WHERE c = 1\n  ",
        "\n    SELECT `back\n    tick` FROM t\n  ",
        "\n    SELECT [br\n    acket] FROM t\n  ",
        "\n    SELECT $$dollar\n    quote$$ FROM t\n  ",
        "\n    SELECT q'[oracle\n    quote]' FROM t\n  ",
        "\n    SELECT 'it\\'s\n    here' FROM t\n  ",
        "\n    SELECT 'unterminated\n  ",
        "\n    SELECT b FROM t; SELECT 2\n  ",
        "\n    UPDATE t SET b = 1\n  ",
        "\n    SELECT b FROM\n  ",
        "\n    (SELECT b FROM t)\n  ",
        "(SELECT b FROM t)",
        "SELECT b FROM t UNION SELECT c FROM u",
        "SELECT FROM t",
        "SELECT b FROM t ORDER BY 1 LIMIT 2 OFFSET 1",
        "   ",
        "\n    SELECT b.\n    c FROM t\n  ",
        "\n    SELECT 1\n    .5 FROM t\n  ",
        "\n    SELECT b FROM t WHERE c = 1 --\n  ",
        "\n    SELECT b\n    FROM (\n        SELECT c\n        FROM (\n            SELECT d FROM u\n        ) z\n    ) y\n  ",
    };
    for (const std::string& inside : insides)
        for (DatabaseType kind : kKinds) {
            ParseOutcome out = parseText("SELECT * FROM (" + inside + ") x", kind);
            if (!out.error.empty())
                continue; // the outer text is not read alike by every dialect
            const std::string tree = out.tree();
            const size_t from = tree.find("| from: ");
            ASSERT_NE(from, std::string::npos) << tree;
            const std::string leaf = tree.substr(from + 8);
            if (leaf.rfind("B{", 0) == 0)
                continue; // a dialect that reads the outer brackets as a group
            EXPECT_EQ(leaf, expectedLeaf(kind, inside)) << "kind " << kind << ": \"" << inside << '"';
        }
}

TEST(QueryParserDerivedTables, KeptTreeThatIsNoSelectIsNotParsedAgain)
{
    // The view of the kept tree tells that the text is no single SELECT: no
    // second handle is made of the text (each handle made from a kept tree
    // counts once).
    for (const char* inside : {"SELECT b FROM t UNION SELECT c FROM u", "SELECT b FROM t"}) {
        const uint64_t before = ostra::derivedTablesReused();
        ParseOutcome out = parseText(std::string("SELECT * FROM (") + inside + ") x", DatabaseTypePostgreSQL);
        ASSERT_TRUE(out.error.empty()) << out.error;
        EXPECT_EQ(ostra::derivedTablesReused() - before, 1u) << inside;
        EXPECT_EQ(out.tree().substr(out.tree().find("| from: ") + 8), expectedLeaf(DatabaseTypePostgreSQL, inside));
    }
}

TEST(QueryParserDerivedTables, TidyingKeepsTokensOnlyWhereEveryDialectReadsTheBlanksAsSeparators)
{
    const std::pair<const char*, bool> cases[] = {
        {"SELECT b FROM t", true},
        {"\n  SELECT b\n  FROM t\n", true},
        {"SELECT 'a' || 'b''c'\n  FROM t", true},
        {"SELECT \"a\"\"b\"\n  FROM t", true},
        {"SELECT 'a\n  b'", false},        // a line break inside a string
        {"SELECT \"a\n  b\"", false},      // inside a quoted name
        {"SELECT 'a''\n  b'", false},      // a doubled quote does not end the run
        {"SELECT 'open", false},           // the end of the text inside a string
        {"SELECT b -- c\n  FROM t", false},
        {"SELECT b /* c */\n  FROM t", false},
        {"SELECT b # c\n  FROM t", false},
        {"SELECT 'a\\'\n  b'", false},     // a backslash reads differently by dialect
        {"SELECT `a`\n  FROM t", false},
        {"SELECT [a]\n  FROM t", false},
        {"SELECT $$a$$\n  FROM t", false},
        {"SELECT q'[a]'\n  FROM t", false},
        {"SELECT b - -1\n  FROM t", true},
        {"SELECT b / 2 * 3\n  FROM t", true},
    };
    for (auto [text, keeps] : cases)
        EXPECT_EQ(tidyingKeepsTokens(text), keeps) << '"' << text << '"';
}

TEST(QueryParserDerivedTables, TidyingChangesNothingExactlyWhenTheTidiedTextIsTheSame)
{
    const char* const texts[] = {"SELECT b FROM u", " SELECT b", "SELECT b ", "\nSELECT b", "SELECT b\n",
                                 "SELECT b\n    FROM u", "\n    SELECT b\n    FROM u\n", "x", " ", "",
                                 "\r\n\tSELECT b\r\n\tFROM u\r\n", "SELECT\tb\fFROM\vu"};
    for (const char* text : texts)
        EXPECT_EQ(QueryParserDetail::tidyingChangesNothing(text), tidySubqueryText(text) == text) << '"' << text << '"';
}

} // namespace
} // namespace YX::Test
