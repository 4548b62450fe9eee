// Every word the SQL parser knows, in every dialect and every place the
// writer puts a name: a name that the test host's quoting leaves bare must
// read back as the same name, and a bare word that the parser takes as a
// name must come back from the writer as text that reads the same.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/quoting.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "platform/ostra/keyword_lookup.h"
#include "sql/parser/parse_helpers.h"
#include "sql/stringifier.h"

namespace YX::Test {
namespace {

using namespace Component;
using namespace Component::SQL;

struct Dialect {
    DatabaseType type;
    const char* name;
};

const Dialect kDialects[] = {
    {DatabaseTypeMySQL, "mysql"},   {DatabaseTypeMariaDB, "mariadb"},     {DatabaseTypePostgreSQL, "postgresql"},
    {DatabaseTypeSQLite, "sqlite"}, {DatabaseTypeOracle, "oracle"},       {DatabaseTypeSQLServer, "sqlserver"},
    {DatabaseTypeDameng, "dameng"}, {DatabaseTypePostgreSQLFamily, "postgresql-family"},
};

// The words: the parser's keywords and the words it tells by their spelling.
std::vector<std::string> words()
{
    std::set<std::string> all;
    for (const auto& entry : ostra::keyword_lookup::kEntries)
        all.insert(std::string(entry.name));
    for (const char* w : {"ROLLUP", "GROUPS", "MATERIALIZED", "SEARCH", "CYCLE", "ORDINALITY", "AGAINST", "NOCYCLE",
                          "UNBOUNDED", "PRECEDING", "FOLLOWING", "EXCLUDE", "OTHERS", "REPEATABLE", "MERGE", "REPLACE",
                          "PRAGMA", "GO", "EXEC", "TRUNCATE", "SHOW", "EXPLAIN", "WHILE", "RETURN", "CALL"})
        all.insert(w);
    return {all.begin(), all.end()};
}

// The word as it stands for itself in a dialect that folds unquoted names.
std::string folded(const std::string& word, DatabaseType type)
{
    std::string out = word;
    if (type == DatabaseTypePostgreSQL || type == DatabaseTypePostgreSQLFamily)
        for (char& c : out)
            c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return out;
}

void renamePath(std::vector<std::string>& path, const std::string& from, const std::string& to)
{
    for (std::string& part : path)
        if (part == from)
            part = to;
}

void renameIn(AbstractQueryComponent* c, const std::string& from, const std::string& to);

void renameChain(SQLAbstractConditionComponent* c, const std::string& from, const std::string& to)
{
    for (; c; c = c->next) {
        if (auto* v = dynamic_cast<SQLConditionValueComponent*>(c))
            for (AbstractQueryComponent* value : v->values)
                renameIn(value, from, to);
        if (auto* k = dynamic_cast<SQLCompareConditionComponent*>(c)) {
            renameIn(k->left, from, to);
            renameIn(k->right, from, to);
        }
        if (auto* b = dynamic_cast<SQLBracketedConditionComponent*>(c))
            renameChain(b->inner, from, to);
    }
}

void renameIn(AbstractQueryComponent* c, const std::string& from, const std::string& to)
{
    if (auto* field = dynamic_cast<SQLFieldColumnComponent*>(c)) {
        renamePath(field->qualifierPath, from, to);
        if (field->fieldName == from)
            field->fieldName = to;
    }
    if (auto* column = dynamic_cast<SQLAbstractColumnComponent*>(c))
        if (column->alias == from)
            column->alias = to;
    if (auto* source = dynamic_cast<SQLAbstractSourceComponent*>(c))
        if (source->alias == from)
            source->alias = to;
    if (auto* table = dynamic_cast<SQLIdentifierSourceComponent*>(c)) {
        renamePath(table->qualifierPath, from, to);
        if (table->objectName == from)
            table->objectName = to;
    }
    if (auto* join = dynamic_cast<SQLJoinSourceNodeComponent*>(c))
        renameChain(join->condition, from, to);
    if (auto* condition = dynamic_cast<SQLAbstractConditionComponent*>(c))
        renameChain(condition, from, to);
}

void renameTree(YXSourceTreeNode* node, const std::string& from, const std::string& to)
{
    for (; node; node = node->second) {
        renameIn(node->value, from, to);
        renameTree(node->first, from, to);
    }
}

// Every name `from` of the statement becomes `to`, as a host would set it.
void rename(SQLSelectStmtComponent& s, const std::string& from, const std::string& to)
{
    for (auto* c : s.selectColumnExpr->columns)
        renameIn(c, from, to);
    for (auto* c : s.groupByExpr->columns)
        renameIn(c, from, to);
    for (auto* c : s.orderByExpr->columns)
        renameIn(c, from, to);
    renameChain(s.whereExpr->first, from, to);
    renameChain(s.havingExpr->first, from, to);
    renameTree(s.sourceExpr->root, from, to);
}

// The tree without the sources that columns resolve to: a column qualified
// with a schema and a table (SQL Server's dbo.t.a) names no source when read.
std::string withoutLinks(std::string tree)
{
    for (size_t at = tree.find(" src="); at != std::string::npos; at = tree.find(" src=", at)) {
        size_t end = at + 5;
        while (end < tree.size() && tree[end] != ' ' && tree[end] != '}')
            ++end;
        tree.erase(at, end - at);
    }
    return tree;
}

std::string write(SQLSelectStmtComponent& statement, DatabaseType type)
{
    std::unique_ptr<YXQueryComponentStringifier> writer(YXQueryComponentStringifier::create({type, 0}));
    return writer->stringify(&statement);
}

// Empty when the statement, written with the hook and read back, is the same
// and is written the same again (the sources that columns resolve to aside);
// otherwise the texts and trees.
std::string writtenAndReadBack(SQLSelectStmtComponent& statement, DatabaseType type)
{
    const std::string tree = dumpStatement(statement);
    const std::string text = write(statement, type);
    ParseOutcome back = parseText(text, type);
    if (back.error.empty() && withoutLinks(back.tree()) == withoutLinks(tree) && write(*back.statement, type) == text)
        return "";
    return text + "\n  " + back.error + "\n  wrote " + tree + "\n  read  " + back.tree();
}

class DialectKeywords : public ::testing::Test {
protected:
    void SetUp() override { saved_ = YXHostServiceHooks::quoteIdentifier.exchange(&quoteNameForDialect); }
    void TearDown() override { YXHostServiceHooks::quoteIdentifier.store(saved_); }

private:
    YXHostServiceHooks::QuoteFn saved_ = nullptr;
};

// Statements with the name zz in one place each; zz becomes the word.
const char* const kPlaces[] = {
    "SELECT zz FROM t, u",
    "SELECT zz.a, zz.zz FROM t AS zz",
    "SELECT a AS zz FROM t ORDER BY zz",
    "SELECT zz.a FROM zz, u",
    "SELECT a FROM zz.t",
    "SELECT a FROM t, u WHERE zz = 1 AND t.zz = 2 GROUP BY zz ORDER BY zz",
    "SELECT a FROM t JOIN u AS zz ON t.a = zz.a",
};

TEST_F(DialectKeywords, ANameTheHookLeavesBareReadsBackAsTheSameName)
{
    int failures = 0;
    for (const Dialect& d : kDialects)
        for (const std::string& upperWord : words()) {
            const std::string word = folded(upperWord, d.type);
            for (const char* place : kPlaces) {
                ParseOutcome built = parseText(place, d.type);
                ASSERT_EQ(built.error, "") << place;
                rename(*built.statement, "zz", word);
                const std::string failure = writtenAndReadBack(*built.statement, d.type);
                if (failure.empty())
                    continue;
                ++failures;
                ADD_FAILURE() << d.name << " " << word << ": " << failure;
            }
        }
    EXPECT_EQ(failures, 0);
}

// The word bare in the input: where the parser takes it, the written text reads the same.
const char* const kBarePlaces[] = {
    "SELECT zz FROM t",
    "SELECT a zz FROM t",
    "SELECT a AS zz FROM t",
    "SELECT a FROM t zz",
    "SELECT a FROM t AS zz",
    "SELECT zz.a FROM t zz",
    "SELECT a FROM zz",
    "SELECT a FROM zz.t",
    "SELECT a FROM t WHERE zz = 1",
    "SELECT a FROM t JOIN u zz ON t.a = zz.a",
    "SELECT a FROM t GROUP BY zz ORDER BY zz",
};

std::string replaced(std::string text, const std::string& word)
{
    for (size_t at = text.find("zz"); at != std::string::npos; at = text.find("zz", at + word.size()))
        text.replace(at, 2, word);
    return text;
}

TEST_F(DialectKeywords, ABareWordTheParserTakesComesBackReadingTheSame)
{
    int failures = 0;
    for (const Dialect& d : kDialects)
        for (const std::string& upperWord : words()) {
            const std::string word = folded(upperWord, d.type);
            for (const char* place : kBarePlaces) {
                const std::string input = replaced(place, word);
                ParseOutcome first = parseText(input, d.type);
                if (!first.error.empty())
                    continue;
                const std::string failure = writtenAndReadBack(*first.statement, d.type);
                if (failure.empty())
                    continue;
                ++failures;
                ADD_FAILURE() << d.name << " " << input << ": " << failure;
            }
        }
    EXPECT_EQ(failures, 0);
}

// Words whose standing differs between the dialects, and what each dialect
// makes of them: a word that must be quoted there (reserved, or read as a
// value) is quoted by the host and refused bare by the parser; any other is
// written bare and read as a name in every place.
enum : uint8_t { MY = 1, PG = 2, ORA = 4, LITE = 8, MS = 16, DM = 32 };
constexpr uint8_t kAll = MY | PG | ORA | LITE | MS | DM;

uint8_t bitOf(DatabaseType type)
{
    switch (type) {
    case DatabaseTypeMySQL:
    case DatabaseTypeMariaDB: return MY;
    case DatabaseTypePostgreSQL:
    case DatabaseTypePostgreSQLFamily: return PG;
    case DatabaseTypeOracle: return ORA;
    case DatabaseTypeSQLite: return LITE;
    case DatabaseTypeSQLServer: return MS;
    default: return DM;
    }
}

struct Standing {
    const char* word;
    uint8_t quotedIn;
    uint8_t columnIn; // read bare as a column
    uint8_t aliasIn;  // taken bare as a table alias after AS, and then as a qualifier
};

// A reserved word; SQLite's fallback reads some as names all the same where
// no keyword fits.
constexpr Standing reserved(const char* word, uint8_t quotedIn, uint8_t namedAnyway = 0)
{
    const uint8_t named = uint8_t((kAll & ~quotedIn) | namedAnyway);
    return {word, quotedIn, named, named};
}

// A value where the dialect defines it, and a name after a dot: it may name a
// table alias and qualify a column wherever it is no reserved word.
constexpr Standing value(const char* word, uint8_t quotedIn, uint8_t reservedIn = 0)
{
    return {word, quotedIn, uint8_t(kAll & ~quotedIn), uint8_t(kAll & ~reservedIn)};
}

const Standing kStandings[] = {
    // MySQL's select options, reserved by MySQL alone; SQL_CACHE is no
    // reserved word there, but a first select item of that name is the option.
    reserved("SQL_BIG_RESULT", MY),
    reserved("SQL_CALC_FOUND_ROWS", MY),
    reserved("SQL_CACHE", MY),
    reserved("STRAIGHT_JOIN", MY),
    reserved("DISTINCTROW", MY),
    // Operators of one family each.
    reserved("ILIKE", PG),
    reserved("SIMILAR", PG),
    reserved("GLOB", LITE),
    reserved("MATCH", MY | LITE, LITE),
    reserved("REGEXP", MY | LITE),
    reserved("RLIKE", MY),
    reserved("ESCAPE", LITE | MS),
    // Clauses that not every dialect has or reserves.
    reserved("CONNECT", ORA | DM),
    reserved("PIVOT", MS),
    reserved("UNPIVOT", MS),
    reserved("QUALIFY", 0),
    reserved("TABLESAMPLE", PG | MS),
    reserved("LATERAL", PG | ORA | DM),
    reserved("USING", kAll & ~MS),
    reserved("NATURAL", kAll & ~MS, LITE),
    reserved("LIMIT", kAll & ~MS),
    reserved("OFFSET", kAll & ~MS, LITE),
    reserved("WINDOW", kAll & ~MS),
    reserved("RETURNING", kAll & ~MS),
    reserved("FETCH", kAll & ~LITE),
    reserved("BY", kAll & ~PG),
    reserved("END", kAll & ~MY, LITE),
    reserved("FULL", kAll & ~MY, LITE),
    reserved("COLLATE", kAll & ~(ORA | DM)),
    // Values.
    value("UNKNOWN", 0),
    value("ROWID", ORA | DM),
    value("ROWNUM", ORA | DM),
    value("SYSDATE", ORA | DM),
    value("CURRENT_TIMESTAMP", kAll),
    value("CURRENT_SCHEMA", PG),
    value("TRUE", kAll & ~MS, MY | PG),
};

TEST_F(DialectKeywords, EachDialectQuotesWhatItReservesAndReadsTheRestAsNames)
{
    for (const Standing& s : kStandings)
        for (const Dialect& d : kDialects) {
            const std::string word = folded(s.word, d.type);
            SCOPED_TRACE(std::string(d.name) + " " + word);
            const uint8_t bit = bitOf(d.type);
            const bool quoted = (s.quotedIn & bit) != 0;
            EXPECT_EQ(isReservedWord(word, d.type), quoted);
            // Bare, as a column, and as a table alias that qualifies a column.
            ParseOutcome column = parseText("SELECT " + word + " FROM t, u", d.type);
            const bool readAsName = column.error.empty() && column.tree().find("F{" + word + "}") != std::string::npos;
            EXPECT_EQ(readAsName, (s.columnIn & bit) != 0) << column.error << column.tree();
            ParseOutcome alias = parseText("SELECT " + word + ".a FROM t AS " + word, d.type);
            EXPECT_EQ(alias.error.empty(), (s.aliasIn & bit) != 0) << alias.tree();
            if (alias.error.empty()) {
                EXPECT_NE(alias.tree().find("F{" + word + ".a src=" + word + "}"), std::string::npos) << alias.tree();
            }
            // Written with the hook in every place and read back.
            for (const char* place : kPlaces) {
                ParseOutcome built = parseText(place, d.type);
                rename(*built.statement, "zz", word);
                // Every other name of the statement is plain.
                const std::string text = write(*built.statement, d.type);
                EXPECT_EQ(text.find_first_of("\"`[") != std::string::npos, quoted) << text;
                EXPECT_EQ(writtenAndReadBack(*built.statement, d.type), "");
            }
        }
}

} // namespace
} // namespace YX::Test

namespace YX::Test {
namespace {

// Oracle and Dameng names with '$' and '#' are written bare, so that they
// keep meaning their upper-case form, and read back the same.
TEST_F(DialectKeywords, OracleNamesWithDollarAndHashStayBare)
{
    for (DatabaseType type : {DatabaseTypeOracle, DatabaseTypeDameng}) {
        ParseOutcome first = parseText("SELECT a$b, x#.c$ FROM s$1.t#1 x#", type);
        ASSERT_EQ(first.error, "");
        const std::string text = write(*first.statement, type);
        EXPECT_EQ(text.find('"'), std::string::npos) << text;
        ParseOutcome back = parseText(text, type);
        EXPECT_EQ(back.error, "") << text;
        EXPECT_EQ(back.tree(), first.tree());
    }
}

} // namespace
} // namespace YX::Test
