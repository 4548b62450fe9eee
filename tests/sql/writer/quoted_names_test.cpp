// Names that the source text quoted: delimited again in the target's quotes
// where the hook leaves them unchanged, and through the hook alone once they
// are other names.

#include <gtest/gtest.h>

#include "statement_builder.h"

using namespace writer_test;

namespace {

// SELECT S.T.X AS A FROM S.T AS B, every name quoted in the source.
struct Quoted {
    SQLSelectStmtComponent statement;
    SQLFieldColumnComponent* column;
    SQLIdentifierSourceComponent* source;

    Quoted(const std::string& name, const std::string& alias)
    {
        source = table("T", {"S"}, "B");
        source->objectNameQuoted.mark(source->objectName);
        source->qualifierPathQuoted.mark(0, "S");
        source->aliasQuoted.mark(source->alias);
        column = field(name, {"S", "T"});
        column->fieldNameQuoted.mark(column->fieldName);
        column->qualifierPathQuoted.mark(0, "S");
        column->qualifierPathQuoted.mark(1, "T");
        column->alias = alias;
        column->aliasQuoted.mark(column->alias);
        statement.sourceExpr->root = leaf(source);
        statement.selectColumnExpr->columns = {column};
    }

    std::string write(DatabaseType type) { return writer(type)->stringify(&statement); }
};

} // namespace

TEST(WriterQuotedNames, DelimitedInTheTargetsQuotesWhereTheHookLeavesThemAlone)
{
    QuoteHook hook(&YXHostServiceHooks::quoteIdentifierUnchanged);
    struct Case {
        DatabaseType type;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {DatabaseTypeMySQL, "SELECT\n\t`S`.`T`.`X``]\"` AS `A`\nFROM\n\t`S`.`T` AS `B`"},
        {DatabaseTypeMariaDB, "SELECT\n\t`S`.`T`.`X``]\"` AS `A`\nFROM\n\t`S`.`T` AS `B`"},
        {DatabaseTypeSQLServer, "SELECT\n\t[S].[T].[X`]]\"] AS [A]\nFROM\n\t[S].[T] AS [B]"},
        {DatabaseTypePostgreSQL, "SELECT\n\t\"S\".\"T\".\"X`]\"\"\" AS \"A\"\nFROM\n\t\"S\".\"T\" AS \"B\""},
        {DatabaseTypePostgreSQLFamily, "SELECT\n\t\"S\".\"T\".\"X`]\"\"\" AS \"A\"\nFROM\n\t\"S\".\"T\" AS \"B\""},
        {DatabaseTypeSQLite, "SELECT\n\t\"S\".\"T\".\"X`]\"\"\" AS \"A\"\nFROM\n\t\"S\".\"T\" AS \"B\""},
        {DatabaseTypeDameng, "SELECT\n\t\"S\".\"T\".\"X`]\"\"\" AS \"A\"\nFROM\n\t\"S\".\"T\" AS \"B\""},
        {DatabaseTypeOracle, "SELECT\n\t\"S\".\"T\".\"X`]\"\"\" \"A\"\nFROM\n\t\"S\".\"T\" \"B\""},
    };
    for (const Case& c : cases) {
        Quoted q("X`]\"", "A");
        EXPECT_EQ(q.write(c.type), c.expected) << c.type;
    }
}

TEST(WriterQuotedNames, WhatTheHookReturnsForThemStands)
{
    QuoteHook hook(&bracketAll);
    Quoted q("X", "A");
    EXPECT_EQ(q.write(DatabaseTypePostgreSQL), "SELECT\n\t[S].[T].[X] AS [A]\nFROM\n\t[S].[T] AS [B]");
}

// A host that sets another name, or edits the path in place, gets the hook's
// text for it; the names it left alone stay quoted.
TEST(WriterQuotedNames, ANameChangedAfterReadingGoesThroughTheHookAlone)
{
    QuoteHook hook(&YXHostServiceHooks::quoteIdentifierUnchanged);
    Quoted q("X", "A");
    q.column->fieldName = "Y";
    q.column->alias = "N";
    q.source->objectName = "U";
    EXPECT_EQ(q.write(DatabaseTypePostgreSQL), "SELECT\n\t\"S\".\"T\".Y AS N\nFROM\n\t\"S\".U AS \"B\"");

    // A part put in front moves the others: none of them is the name quoted in its place.
    q.column->qualifierPath.insert(q.column->qualifierPath.begin(), "db");
    q.source->qualifierPath[0] = "R";
    EXPECT_EQ(q.write(DatabaseTypePostgreSQL), "SELECT\n\tdb.S.T.Y AS N\nFROM\n\tR.U AS \"B\"");

    // The very name read is that name again.
    q.column->fieldName = "X";
    EXPECT_EQ(q.write(DatabaseTypePostgreSQL), "SELECT\n\tdb.S.T.\"X\" AS N\nFROM\n\tR.U AS \"B\"");
}

// An ORDER BY entry that names a select column by its alias, and a column
// qualified by its source's alias, take the quoting of that alias.
TEST(WriterQuotedNames, ReferencesToAnAliasFollowTheAlias)
{
    QuoteHook hook(&YXHostServiceHooks::quoteIdentifierUnchanged);
    Quoted q("X", "A");
    q.column->source = q.source;
    auto* byAlias = new SQLFieldColumnComponent;
    byAlias->aliasedSelectColumn = q.column;
    q.statement.orderByExpr->columns = {byAlias};
    EXPECT_EQ(q.write(DatabaseTypeSQLite), "SELECT\n\t\"B\".\"X\" AS \"A\"\nFROM\n\t\"S\".\"T\" AS \"B\"\nORDER BY\n\t\"A\"");
}
