// Texts that users do not mean to write, or that tools write without limits:
// each is read as a statement or rejected with the parser's syntax message,
// and what is read writes back and reads again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#ifdef YX_HOST_QUOTING
#include "host/quoting.h"
#endif
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/query_parser.h"
#include "sql/stringifier.h"

namespace YX::Test {
namespace {

using Component::SQL::SQLSelectStmtComponent;

const char* const kSyntaxPrefix = "Yorvex does not support this syntax:\n\n";

// The sanitizer builds run the texts that cost most in time at a sixteenth
// of their size; the normal build at full size.
#ifdef YX_UNDER_ASAN
constexpr size_t kBigShare = 16;
#else
constexpr size_t kBigShare = 1;
#endif

const DatabaseType kAllKinds[] = {DatabaseTypeMySQL,     DatabaseTypeMariaDB,   DatabaseTypePostgreSQL,
                                  DatabaseTypeSQLite,    DatabaseTypeOracle,    DatabaseTypeSQLServer,
                                  DatabaseTypeDameng,    DatabaseTypePostgreSQLFamily};

struct Outcome {
    std::unique_ptr<SQLSelectStmtComponent> statement = std::make_unique<SQLSelectStmtComponent>();
    std::string error;
};

Outcome parse(const std::string& text, DatabaseType kind)
{
    Outcome out;
    YXQueryParser::parse(out.statement.get(), text, kind, "s", nullptr, &out.error, nullptr);
    return out;
}

std::string write(SQLSelectStmtComponent& statement, DatabaseType kind)
{
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({kind, 0}));
    writer->setCurrentSchema("s");
    return writer->stringify(&statement);
}

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef YX_HOST_QUOTING
        YXHostServiceHooks::quoteIdentifier.store(&quoteNameForDialect);
#endif
    }
    void TearDown() override { YXHostServiceHooks::quoteIdentifier.store(nullptr); }
};

// A rejection carries the syntax message with the parser's own reason after it.
void expectSyntaxRejection(const Outcome& out, const std::string& reasonPart = "")
{
    ASSERT_EQ(out.error.rfind(kSyntaxPrefix, 0), 0u) << out.error.substr(0, 200);
    const std::string reason = out.error.substr(std::string(kSyntaxPrefix).size());
    EXPECT_FALSE(reason.empty());
    EXPECT_LT(reason.size(), 1000u) << "the message should not echo the whole text";
    if (!reasonPart.empty()) {
        EXPECT_NE(reason.find(reasonPart), std::string::npos) << reason;
    }
    EXPECT_EQ(out.statement->selectColumnExpr->columns.size(), 0u);
}

// What was read is written, read again and written again to the same text.
void expectRoundTrip(SQLSelectStmtComponent& statement, DatabaseType kind)
{
    const std::string text1 = write(statement, kind);
    Outcome again = parse(text1, kind);
    ASSERT_EQ(again.error, "") << text1.substr(0, 300);
    const std::string text2 = write(*again.statement, kind);
    Outcome third = parse(text2, kind);
    ASSERT_EQ(third.error, "");
    EXPECT_EQ(write(*third.statement, kind), text2);
}

std::string repeated(const std::string& piece, size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST_F(HostileInput, SixteenMegabyteStringLiteral)
{
    const std::string literal(16u << 20, 'x');
    Outcome out = parse("SELECT a FROM t WHERE b = '" + literal + "'", DatabaseTypePostgreSQL);
    ASSERT_EQ(out.error, "");
    const std::string text = write(*out.statement, DatabaseTypePostgreSQL);
    EXPECT_NE(text.find("'" + literal + "'"), std::string::npos);
    EXPECT_GT(text.size(), 16u << 20);
}

TEST_F(HostileInput, SixteenMegabytesOfSelectColumns)
{
    // "c0000000, " ten bytes a column: 1,677,722 columns.
    const size_t columns = (16u << 20) / kBigShare / 10 + 1;
    std::string sql = "SELECT ";
    sql.reserve(columns * 10 + 16);
    char name[16];
    for (size_t i = 0; i < columns; ++i) {
        std::snprintf(name, sizeof name, i ? ", c%07zu" : "c%07zu", i);
        sql += name;
    }
    sql += " FROM t";
    ASSERT_GT(sql.size(), (16u << 20) / kBigShare);
    Outcome out = parse(sql, DatabaseTypeMySQL);
    ASSERT_EQ(out.error, "");
    ASSERT_EQ(out.statement->selectColumnExpr->columns.size(), columns);
    const std::string text = write(*out.statement, DatabaseTypeMySQL);
    std::snprintf(name, sizeof name, "c%07zu", columns - 1);
    EXPECT_NE(text.find(name), std::string::npos);
}

TEST_F(HostileInput, HundredThousandNestedParenthesesAreRejectedByTheNestingLimit)
{
    const size_t depth = 100000;
    const std::string open = repeated("(", depth), close = repeated(")", depth);
    const std::string texts[] = {
        "SELECT a FROM t WHERE " + open + "a = 1" + close,
        "SELECT " + open + "1" + close + " FROM t",
        "SELECT a FROM " + open + "t" + close,
        "SELECT a FROM t WHERE a IN " + open + "1" + close,
        "SELECT a FROM t WHERE " + open, // never closed
    };
    for (const std::string& sql : texts) {
        SCOPED_TRACE(sql.substr(0, 40));
        for (DatabaseType kind : {DatabaseTypeMySQL, DatabaseTypeSQLServer}) {
            Outcome out = parse(sql, kind);
            expectSyntaxRejection(out);
        }
    }
    expectSyntaxRejection(parse("SELECT a FROM t WHERE " + open + "a = 1" + close, DatabaseTypePostgreSQL),
                          "nesting");
}

TEST_F(HostileInput, HundredThousandAndsRoundTrip)
{
    std::string sql = "SELECT a FROM t WHERE ";
    for (int i = 0; i < 100000; ++i)
        sql += (i ? " AND c" : "c") + std::to_string(i) + " = " + std::to_string(i);
    Outcome out = parse(sql, DatabaseTypePostgreSQL);
    ASSERT_EQ(out.error, "");
    int length = 0;
    for (auto* c = out.statement->whereExpr->first; c; c = c->next)
        ++length;
    EXPECT_EQ(length, 100000);
    const std::string text1 = write(*out.statement, DatabaseTypePostgreSQL);
    Outcome again = parse(text1, DatabaseTypePostgreSQL);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(write(*again.statement, DatabaseTypePostgreSQL), text1);
}

TEST_F(HostileInput, TenThousandJoinsRoundTrip)
{
    std::string sql = "SELECT t0.a FROM t0";
    for (int i = 1; i <= 10000; ++i)
        sql += " LEFT JOIN t" + std::to_string(i) + " ON t" + std::to_string(i - 1) + ".a = t" +
               std::to_string(i) + ".a AND t" + std::to_string(i) + ".b > 0";
    Outcome out = parse(sql, DatabaseTypeMySQL);
    ASSERT_EQ(out.error, "");
    const std::string text1 = write(*out.statement, DatabaseTypeMySQL);
    Outcome again = parse(text1, DatabaseTypeMySQL);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(write(*again.statement, DatabaseTypeMySQL), text1);
}

// The parser hands ostra a NUL-terminated text, so a NUL byte ends what is
// read: the text before it is parsed, or rejected with a message, and the
// bytes after it never change the outcome.
TEST_F(HostileInput, NulBytesInsideTheText)
{
    using namespace std::string_literals;
    const std::string texts[] = {
        "SELECT a FROM t\0 WHERE b = 1"s,
        "SELECT a FROM t\0 garbage ' /* ("s,
        "SELECT a FROM t WHERE b = '\0'"s,
        "SELECT a\0b FROM t"s,
        "\0SELECT a FROM t"s,
        "SELECT a FROM t\0"s,
    };
    for (const std::string& sql : texts)
        for (DatabaseType kind : kAllKinds) {
            SCOPED_TRACE(testing::PrintToString(sql) + " kind " + std::to_string(kind));
            Outcome out = parse(sql, kind);
            Outcome prefix = parse(sql.substr(0, sql.find('\0')), kind);
            if (prefix.statement->selectColumnExpr->columns.empty() && prefix.error.empty()) {
                // An empty prefix: ostra sees no statement at all.
                EXPECT_EQ(out.error, "Yorvex only supports select-statement");
                continue;
            }
            EXPECT_EQ(out.error, prefix.error);
            if (out.error.empty()) {
                EXPECT_EQ(write(*out.statement, kind), write(*prefix.statement, kind));
                expectRoundTrip(*out.statement, kind);
            } else {
                expectSyntaxRejection(out);
            }
        }
}

TEST_F(HostileInput, InvalidUtf8)
{
    const std::string texts[] = {
        "SELECT '\xff\xfe' FROM t",         // bytes that never occur in UTF-8
        "SELECT a\xc3 FROM t",              // a lead byte without its continuation
        "SELECT \xc0\xaf FROM t",           // an overlong form
        "SELECT a FROM \xed\xa0\x80",       // a surrogate
        "SELECT \"\x80\x80\" FROM t",       // lone continuation bytes, quoted
        "SELECT a FROM t WHERE b = '\xf4\x90\x80\x80'", // above U+10FFFF
        "SELECT a FROM t -- \xff\n WHERE b = 1",
    };
    for (const std::string& sql : texts)
        for (DatabaseType kind : kAllKinds) {
            SCOPED_TRACE(testing::PrintToString(sql) + " kind " + std::to_string(kind));
            Outcome out = parse(sql, kind);
            if (out.error.empty())
                expectRoundTrip(*out.statement, kind);
            else
                expectSyntaxRejection(out);
        }
}

TEST_F(HostileInput, UnterminatedStringOrCommentAtTheEnd)
{
    const std::string texts[] = {
        "SELECT a FROM t WHERE b = 'abc",
        "SELECT a FROM t WHERE b = '",
        "SELECT a FROM t WHERE b = 'it''s",
        "SELECT \"abc FROM t",
        "SELECT `abc FROM t",
        "SELECT [abc FROM t",
        "SELECT a FROM t /* never closed",
        "SELECT a FROM t /* /* nested */",
        "SELECT a FROM t WHERE b = $$abc",
        "SELECT a FROM t WHERE b = 'abc\\",
    };
    for (const std::string& sql : texts)
        for (DatabaseType kind : kAllKinds) {
            SCOPED_TRACE(sql + " kind " + std::to_string(kind));
            Outcome out = parse(sql, kind);
            if (out.error.empty())
                expectRoundTrip(*out.statement, kind);
            else
                expectSyntaxRejection(out);
        }
    // An unterminated string is never read as a statement.
    for (DatabaseType kind : kAllKinds)
        expectSyntaxRejection(parse("SELECT a FROM t WHERE b = 'abc", kind));
    // A line comment at the very end is fine.
    Outcome out = parse("SELECT a FROM t -- the end", DatabaseTypeMySQL);
    EXPECT_EQ(out.error, "");
}

// The same broken tails, 16 MB into the text (1 MB under the sanitizers):
// the message stays short and the parse ends.
TEST_F(HostileInput, UnterminatedTailAfterALongText)
{
    const std::string head = "SELECT a FROM t WHERE " + repeated("a = 1 OR ", (16u << 20) / kBigShare / 9) + "b = ";
    for (const char* tail : {"'abc", "/* never closed", "\"abc"}) {
        SCOPED_TRACE(tail);
        expectSyntaxRejection(parse(head + tail, DatabaseTypePostgreSQL));
    }
}

} // namespace
} // namespace YX::Test
