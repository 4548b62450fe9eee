// Rejections, their texts, and what a parse leaves behind on each path.

#include <gtest/gtest.h>

#include "model/localized_texts.h"
#include "platform/ostra/ostra.h"
#include "sql/parser/parse_helpers.h"

namespace YX::Test {
namespace {

using Component::SQL::SQLSelectStmtComponent;

// The exact set expected from a parse that wrote to its statement, whether it filled it or emptied
// it. It is compared as a whole, so a missing kind fails as much as an extra one.
const YXQueryParser::ChangedSet kAllKinds = {
    TopLevelQueryComponentElementSelectColumns, TopLevelQueryComponentElementSource,
    TopLevelQueryComponentElementWhere,         TopLevelQueryComponentElementGroupBy,
    TopLevelQueryComponentElementHaving,        TopLevelQueryComponentElementOrderBy,
    TopLevelQueryComponentElementLimit,
};

// Has a part for each of the seven kinds above, so content left over from it shows up in a dump
// after a later parse.
const char* const kFilled = "SELECT a AS y FROM t WHERE a = 1 GROUP BY a HAVING a > 0 ORDER BY a LIMIT 3";

std::unique_ptr<SQLSelectStmtComponent> filledStatement()
{
    auto statement = std::make_unique<SQLSelectStmtComponent>();
    std::string error;
    YXQueryParser::parse(statement.get(), kFilled, DatabaseTypeMySQL, "", nullptr, &error, nullptr);
    // Not an ASSERT, because gtest's fatal checks need a function that returns void. After a
    // failure here the caller still gets a statement, though perhaps not a filled one.
    EXPECT_EQ(error, "");
    return statement;
}

// Asks ostra directly for the message that a syntax rejection should carry, so the expected texts
// need not be spelled out here. A null message becomes an empty string, as std::string must not be
// built from null, and the text is copied before the handle is freed.
std::string ostraMessage(int dialect, const char* sql)
{
    OstraHandle* handle = ostra_create(dialect, sql, 1);
    std::string message = ostra_last_error_msg(handle) ? ostra_last_error_msg(handle) : "";
    ostra_free(handle);
    return message;
}

TEST(QueryParserRejection, DatabaseKindsThatAreNotAcceptedTouchNothing)
{
    struct KindCase {
        uint32_t kind;
        const char* error;
    };
    // Kind 0 has a message of its own; the other values share one. The kinds are plain numbers, so
    // that values without a matching database can be cast and passed in too.
    const KindCase cases[] = {
        {0, "Unspecified database type"}, {8, "Unsupported database type"},  {7, "Unsupported database type"},
        {9, "Unsupported database type"}, {14, "Unsupported database type"}, {0xFFFFFFFFu, "Unsupported database type"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        auto statement = filledStatement();
        const std::string before = dumpStatement(*statement);
        YXQueryParser::ChangedSet changed;
        std::string error;
        // A marker that the parse cannot produce by accident: "SELECT 1" starts at 0 and is 8
        // long, so any write to the range would show.
        YXRange range{7, 9};
        YXQueryParser::parse(statement.get(), "SELECT 1", static_cast<DatabaseType>(c.kind), "", &changed, &error,
                             &range);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(dumpStatement(*statement), before);
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(range.start, 7);
        EXPECT_EQ(range.length, 9);
        // No error text to write: still nothing happens.
        YXQueryParser::parse(statement.get(), "SELECT 1", static_cast<DatabaseType>(c.kind), "", nullptr, nullptr,
                             nullptr);
        EXPECT_EQ(dumpStatement(*statement), before);
    }
}

TEST(QueryParserRejection, TextsThatAreNotOneSelectEmptyTheStatement)
{
    struct TextCase {
        const char* sql;
        DatabaseType kind;
        std::string error;
    };
    // The number given to ostraMessage must be the dialect of the row's kind, as in the table of
    // DialectTableAndUnexpectedKinds: 1 for MySQL, 2 for PostgreSQL, 4 for SQLite. Another dialect
    // could word its message differently. The UNION counts as a syntax rejection, not as a wrong
    // statement type.
    const TextCase cases[] = {
        {"SELEC a FROM t", DatabaseTypeMySQL,
         "Yorvex does not support this syntax:\n\n" + ostraMessage(1, "SELEC a FROM t")},
        {"SELECT a FROM", DatabaseTypePostgreSQL,
         "Yorvex does not support this syntax:\n\n" + ostraMessage(2, "SELECT a FROM")},
        {"SELECT 1 UNION SELECT 2", DatabaseTypeSQLite,
         "Yorvex does not support this syntax:\n\n" + ostraMessage(4, "SELECT 1 UNION SELECT 2")},
        {"SELECT 1; SELECT 2", DatabaseTypeMySQL, "Yorvex does not support multi-statement"},
        {"SELECT 1; SELECT 2;", DatabaseTypeOracle, "Yorvex does not support multi-statement"},
        {"UPDATE t SET a = 1", DatabaseTypeMySQL, "Yorvex only supports select-statement"},
        {"DELETE FROM t", DatabaseTypeSQLServer, "Yorvex only supports select-statement"},
        {"CREATE TABLE t (a int)", DatabaseTypeDameng, "Yorvex only supports select-statement"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.sql);
        auto statement = filledStatement();
        YXQueryParser::ChangedSet changed;
        std::string error;
        YXRange range{7, 9};
        YXQueryParser::parse(statement.get(), c.sql, c.kind, "s", &changed, &error, &range);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(dumpStatement(*statement), "<empty>");
        // A rejected text still reports all kinds, because emptying the filled statement changed
        // them. The range below keeps its old value, so a caller must look at the error before
        // using it.
        EXPECT_EQ(changed, kAllKinds);
        EXPECT_EQ(range.start, 7);
        EXPECT_EQ(range.length, 9);
    }
    // The syntax message really carries a message of ostra's.
    EXPECT_GT(ostraMessage(1, "SELEC a FROM t").size(), 0u);
}

// The row limit holds a count and an offset of 32 bits, and a percentage and
// WITH TIES for Oracle, whose writer writes them back. Every other form is
// refused with its name rather than read as a plain row count or as none.
TEST(QueryParserRejection, RowLimitsTheModelCannotHoldAreRefusedByName)
{
    struct LimitCase {
        const char* sql;
        DatabaseType kind;
        const char* what;
    };
    // Where PERCENT and WITH TIES stand together, PERCENT is the one named. The offsets sit on
    // both sides of the unsigned 32-bit range: 4294967296 is 2^32 and would become 0 if cut to 32
    // bits, while 3000000000 fits unsigned but exceeds the signed maximum of 2147483647.
    const LimitCase cases[] = {
        {"SELECT TOP 5 PERCENT * FROM t", DatabaseTypeSQLServer, "PERCENT"},
        {"SELECT TOP (10) PERCENT WITH TIES a FROM t ORDER BY a", DatabaseTypeSQLServer, "PERCENT"},
        {"SELECT DISTINCT TOP 5 WITH TIES * FROM t ORDER BY a", DatabaseTypeSQLServer, "WITH TIES"},
        {"SELECT TOP (@n) * FROM t", DatabaseTypeSQLServer, "a row limit that is not an integer literal"},
        {"SELECT TOP 10 PERCENT a FROM t", DatabaseTypeDameng, "PERCENT"},
        {"SELECT a FROM t ORDER BY a FETCH FIRST 5 PERCENT ROWS ONLY", DatabaseTypeDameng, "PERCENT"},
        {"SELECT a FROM t ORDER BY a FETCH FIRST 5 ROWS WITH TIES", DatabaseTypeDameng, "WITH TIES"},
        {"SELECT a FROM t ORDER BY a FETCH FIRST 5 ROWS WITH TIES", DatabaseTypePostgreSQL, "WITH TIES"},
        {"SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH NEXT 5 ROWS WITH TIES", DatabaseTypePostgreSQLFamily,
         "WITH TIES"},
        {"SELECT a FROM t LIMIT $1", DatabaseTypePostgreSQL, "a row limit that is not an integer literal"},
        {"SELECT a FROM t LIMIT 2 * 3", DatabaseTypeMySQL, "a row limit that is not an integer literal"},
        {"SELECT a FROM t LIMIT 5 OFFSET 4294967296", DatabaseTypeSQLite, "an offset beyond 2147483647 rows"},
        {"SELECT a FROM t ORDER BY a OFFSET 3000000000 ROWS", DatabaseTypeSQLServer, "an offset beyond 2147483647 rows"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.sql);
        ParseOutcome out = parseText(c.sql, c.kind);
        // Looks for the name followed by the fixed ending, for example "PERCENT is not supported",
        // wherever it stands in the message. A refusal for some other reason does not pass.
        EXPECT_NE(out.error.find(std::string(c.what) + " is not supported"), std::string::npos) << out.error;
        EXPECT_EQ(out.tree(), "<empty>");
    }
    // Oracle's percentage and WITH TIES are held and written back.
    ParseOutcome oracle = parseText("SELECT a FROM t ORDER BY a FETCH FIRST 5 PERCENT ROWS WITH TIES", DatabaseTypeOracle);
    EXPECT_EQ(oracle.error, "");
    // The text has no OFFSET, which the dump shows as -1.
    EXPECT_NE(oracle.tree().find("limit: offset=-1 count=5 percent option=WITH TIES"), std::string::npos);
}

TEST(QueryParserRejection, EmptyTextEmptiesTheStatementAndCountsAsSuccess)
{
    auto statement = filledStatement();
    YXQueryParser::ChangedSet changed;
    // Starts non-empty to tell an untouched error from a cleared one. Empty text does not reset
    // it, so a caller that reuses the string would still see the old error after this success.
    std::string error = "left alone";
    YXRange range{7, 9};
    YXQueryParser::parse(statement.get(), "", DatabaseTypeMySQL, "s", &changed, &error, &range);
    EXPECT_EQ(dumpStatement(*statement), "<empty>");
    EXPECT_EQ(changed, kAllKinds);
    EXPECT_EQ(error, "left alone");
    EXPECT_EQ(range.start, 7);
    EXPECT_EQ(range.length, 9);
    // Emptying leaves a limit expression in place with the option ONLY, so it can be read without
    // a null check here.
    EXPECT_EQ(statement->limitExpr->option, "ONLY");
}

TEST(QueryParserRejection, SuccessReplacesTheOldContentAndReportsAllKinds)
{
    auto statement = filledStatement();
    YXQueryParser::ChangedSet changed;
    std::string error;
    YXRange range;
    YXQueryParser::parse(statement.get(), "SELECT b FROM u", DatabaseTypeMySQL, "", &changed, &error, &range);
    EXPECT_EQ(error, "");
    // The dump has just a select list and a source, so the WHERE, GROUP BY, HAVING, ORDER BY and
    // LIMIT of the filled statement are gone. The bare column b is given to u, the one source.
    EXPECT_EQ(dumpStatement(*statement), "select: inferred F{u.b src=u} | from: T{u}");
    EXPECT_EQ(changed, kAllKinds);
}

// A target that is no statement: only the text is judged.
class OtherTopLevel : public Component::AbstractTopLevelQueryComponent {
public:
    // Returns null for every kind, so a parse has no element here that it could fill.
    ELEMAbstractTopLevelQueryExpr* getElement(TopLevelQueryComponentElementEnum) override { return nullptr; }
};

TEST(QueryParserRejection, NullOrOtherTargetsAreOnlyJudged)
{
    OtherTopLevel other;
    struct TargetCase {
        Component::AbstractTopLevelQueryComponent* target;
        const char* sql;
        const char* error;
    };
    // Null and other targets get the same errors as a statement would, and empty text succeeds for
    // null as well. These rows make the parser usable as a plain check of a text.
    const TargetCase cases[] = {
        {nullptr, "SELECT a FROM t", ""},
        {nullptr, "", ""},
        {nullptr, "UPDATE t SET a = 1", "Yorvex only supports select-statement"},
        {&other, "SELECT a FROM t", ""},
        {&other, "SELECT 1; SELECT 2", "Yorvex does not support multi-statement"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.sql);
        YXQueryParser::ChangedSet changed;
        std::string error;
        YXRange range{7, 9};
        YXQueryParser::parse(c.target, c.sql, DatabaseTypeMySQL, "", &changed, &error, &range);
        EXPECT_EQ(error, c.error);
        // Nothing was written, so nothing is reported, not even for a rejected text. With a real
        // statement the same rejection would report all kinds.
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(range.start, 7);
    }
}

TEST(QueryParserRejection, DialectTableAndUnexpectedKinds)
{
    // Pairs of kind and dialect. Several kinds may share one: 1 and 6 both give 1. Kind 0 gives 0
    // here without an error, although parse refuses it.
    const std::pair<uint32_t, int> table[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},  {4, 4},
                                              {5, 5}, {6, 1}, {12, 6}, {13, 7}};
    for (auto [kind, dialect] : table)
        EXPECT_EQ(YXQueryParser::dialectForDatabaseType(static_cast<DatabaseType>(kind)), dialect) << kind;
    // Here these kinds throw, whereas parse turns 7, 8 and 14 into an error text. Code that calls
    // this function directly has to rule them out or catch the exception.
    for (uint32_t kind : {7u, 8u, 11u, 14u, 0xFFFFFFFFu}) {
        try {
            YXQueryParser::dialectForDatabaseType(static_cast<DatabaseType>(kind));
            // Reached only if the call returned. It records a failure without throwing, so the
            // loop goes on to the next kind.
            ADD_FAILURE() << "no error for kind " << kind;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unexpected Database Type");
        }
    }
}

} // namespace
} // namespace YX::Test

namespace YX::Test {
namespace {

TEST(QueryParserRejection, MessagesFollowTheLocalizedTexts)
{
    using Key = YXLocalizedTexts::Key;
    struct TextCase {
        Key id;
        const char* key;
        const char* sql;
        std::string error;
    };
    // The syntax text is followed by a colon, a blank line and ostra's message, so "Syntaxe"
    // becomes "Syntaxe:\n\n" and the message. The other two are used whole, with nothing added.
    const TextCase cases[] = {
        {Key::MsgYXUnsupportSyntax, "MsgYXUnsupportSyntax", "SELEC 1", "Syntaxe:\n\n" + ostraMessage(1, "SELEC 1")},
        {Key::MsgYXUnsupportMultiStatement, "MsgYXUnsupportMultiStatement", "SELECT 1; SELECT 2", "Syntaxe"},
        {Key::MsgYXUnsupportStatementType, "MsgYXUnsupportStatementType", "UPDATE t SET a = 1", "Syntaxe"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Kept as a copy, so that the replacement below cannot change it before it is put back.
        const std::string before = YXLocalizedTexts::text(c.id);
        ASSERT_TRUE(YXLocalizedTexts::set(c.key, "Syntaxe"));
        ParseOutcome out = parseText(c.sql, DatabaseTypeMySQL);
        // The texts are shared by the whole process, so the old one is restored before the result
        // is checked. A fatal check between setting and restoring would leave "Syntaxe" behind for
        // later tests that compare the default messages.
        YXLocalizedTexts::set(c.key, before);
        EXPECT_EQ(out.error, c.error);
    }
}

} // namespace
} // namespace YX::Test
