// Parsing again into a statement that holds a model: the old model's
// components go as the new ones are made, and their texts and vectors serve
// the new ones. The new model is the one a fresh statement gets; a component
// that the host took out of the statement, or moved into another one,
// before the parse keeps everything it holds, its id included.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/instance_registry.h"
#include "platform/ostra/corpus_statements.h"
#include "sql/parser/parse_helpers.h"

namespace YX::Test {
namespace {

using namespace Component::SQL;

bool isLive(int32_t id)
{
    bool live = false;
    YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
    return live;
}

void parseInto(SQLSelectStmtComponent& statement, const std::string& text, DatabaseType kind = DatabaseTypePostgreSQL)
{
    std::string error;
    YXQueryParser::parse(&statement, text, kind, "a_default_schema_name_longer_than_sixteen", nullptr, &error,
                         nullptr);
    ASSERT_TRUE(error.empty()) << text << "\n" << error;
}

std::string freshTree(const std::string& text, DatabaseType kind = DatabaseTypePostgreSQL)
{
    SQLSelectStmtComponent fresh;
    parseInto(fresh, text, kind);
    return dumpStatement(fresh);
}

// Statements with long names, long expressions, qualifier paths of every
// length and value lists, parsed one after another into one statement, each
// into the model of the one before.
TEST(QueryParserReparse, EachModelIsTheOneAFreshStatementGets)
{
    const std::vector<std::string> texts = {
        "SELECT customer_demographics_key, a_rather_long_column_name AS another_long_alias_name FROM "
        "a_long_schema_name_here.customer_demographics WHERE cd_education_status_of_the_customer IN "
        "('Advanced Degree', 'Unknown or Secondary') AND cd_gender = 'M'",
        "SELECT t.x FROM t",
        "SELECT SUM(ss_ext_sales_price_with_tax) AS total_of_sales_price, COUNT(*) FROM store_sales_of_the_year "
        "JOIN date_dimension_of_the_calendar d ON ss_sold_date_sk_of_the_sale = d.d_date_sk_of_the_date "
        "GROUP BY d.d_year_of_the_calendar ORDER BY total_of_sales_price DESC",
        "SELECT a FROM (SELECT b_column_with_a_long_name AS a FROM inner_table_with_a_long_name) AS q WHERE "
        "a BETWEEN 1 AND 1000000 OR a IS NULL",
        "SELECT catalog_name_of_it.schema_name_of_it.table_name_of_it.column_name_of_it FROM "
        "catalog_name_of_it.schema_name_of_it.table_name_of_it",
        "SELECT 1",
    };
    SQLSelectStmtComponent statement;
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : texts) {
            parseInto(statement, text);
            ASSERT_EQ(dumpStatement(statement), freshTree(text)) << text;
        }
}

TEST(QueryParserReparse, CorpusStatementsParsedOneIntoTheOther)
{
    const std::string folder = ostra_test::corpusDir();
    if (folder.empty())
        GTEST_SKIP() << ostra_test::missingCorpusNote();
    SQLSelectStmtComponent statement;
    int compared = 0;
    for (const char* file : {"/sqlglot/tpc-ds.sql", "/sqlglot/tpc-h.sql"}) {
        const std::string text = ostra_test::readCorpusFile(folder + file);
        for (const std::string& piece : ostra_test::statementsBySemicolon(text)) {
            const std::string sql = ostra_test::withoutLeadingCommentLines(piece);
            SQLSelectStmtComponent fresh;
            std::string error;
            YXQueryParser::parse(&fresh, sql, DatabaseTypePostgreSQL, "public", nullptr, &error, nullptr);
            std::string again;
            YXQueryParser::parse(&statement, sql, DatabaseTypePostgreSQL, "public", nullptr, &again, nullptr);
            ASSERT_EQ(again, error) << sql;
            ASSERT_EQ(dumpStatement(statement), dumpStatement(fresh)) << sql;
            ++compared;
        }
    }
    EXPECT_GT(compared, 200);
}

// A column taken out of the select list, and a condition moved into another
// statement's WHERE, before the statement is parsed again: both keep their
// texts, paths and ids, and go with their new owners.
TEST(QueryParserReparse, ComponentsTakenOutOrMovedBeforeTheParseKeepWhatTheyHold)
{
    const std::string text = "SELECT a_column_name_longer_than_sixteen, b FROM a_table_name_longer_than_sixteen "
                             "WHERE a_column_name_longer_than_sixteen = 'a value longer than sixteen bytes'";
    SQLSelectStmtComponent statement;
    parseInto(statement, text);
    auto& columns = statement.selectColumnExpr->columns;
    std::unique_ptr<SQLAbstractColumnComponent> taken(columns.front());
    columns.erase(columns.begin());
    SQLSelectStmtComponent other;
    other.whereExpr->first = statement.whereExpr->first;
    statement.whereExpr->first = nullptr;
    const int32_t takenId = taken->instanceId, movedId = other.whereExpr->first->instanceId;
    // Their sources stay in the statement, whose model goes: a host that
    // keeps such a component lets go of its source first.
    auto* field = dynamic_cast<SQLFieldColumnComponent*>(taken.get());
    ASSERT_NE(field, nullptr);
    field->source = nullptr;
    auto* compare = dynamic_cast<SQLCompareConditionComponent*>(other.whereExpr->first);
    ASSERT_NE(compare, nullptr);
    auto* left = dynamic_cast<SQLConditionValueComponent*>(compare->left);
    ASSERT_TRUE(left && left->values.size() == 1);
    auto* leftField = dynamic_cast<SQLFieldColumnComponent*>(left->values.front());
    ASSERT_NE(leftField, nullptr);
    leftField->source = nullptr;

    // Parsed again, twice, so that blocks given up by the first new model serve the second.
    parseInto(statement, "SELECT x_column_name_longer_than_sixteen FROM y_table_name_longer_than_sixteen");
    parseInto(statement, text);

    EXPECT_EQ(field->fieldName, "a_column_name_longer_than_sixteen");
    EXPECT_EQ(field->qualifierPath, (std::vector<std::string>{"a_default_schema_name_longer_than_sixteen",
                                                              "a_table_name_longer_than_sixteen"}));
    EXPECT_TRUE(isLive(takenId));
    SQLSelectStmtComponent onlyWhere;
    onlyWhere.whereExpr->first = other.whereExpr->first;
    EXPECT_EQ(dumpStatement(onlyWhere),
              "where: C{0 V{F{a_column_name_longer_than_sixteen}} V{E{''a value longer than sixteen bytes''}}}");
    onlyWhere.whereExpr->first = nullptr;
    EXPECT_TRUE(isLive(movedId));
    taken.reset();
    EXPECT_FALSE(isLive(takenId));
    delete other.whereExpr->first;
    other.whereExpr->first = nullptr;
    EXPECT_FALSE(isLive(movedId));
    EXPECT_EQ(dumpStatement(statement), freshTree(text));
}

// The statement keeps its seven element objects across a parse: each is
// emptied of the old model, whose ids are all released by the time the
// parse returns, and filled with the new one. A column retired from the
// select list goes with the old model, once, also when the host put it back
// into the list.
TEST(QueryParserReparse, ElementsAreEmptiedInPlaceAndTheOldModelIsReleased)
{
    SQLSelectStmtComponent statement;
    parseInto(statement, "SELECT a, b, c FROM t JOIN u ON t.k = u.k WHERE a > 1 GROUP BY a HAVING COUNT(*) > 1 "
                         "ORDER BY b LIMIT 3");
    std::vector<int32_t> oldIds;
    for (auto* column : statement.selectColumnExpr->columns)
        oldIds.push_back(column->instanceId);
    oldIds.push_back(statement.whereExpr->first->instanceId);
    oldIds.push_back(statement.havingExpr->first->instanceId);
    oldIds.push_back(statement.groupByExpr->columns.front()->instanceId);
    oldIds.push_back(statement.orderByExpr->columns.front()->instanceId);
    oldIds.push_back(statement.sourceExpr->root->value->instanceId);
    auto& list = statement.selectColumnExpr->columns;
    // One retired and left out, one retired and put back.
    SQLAbstractColumnComponent* retired = list[0];
    list.erase(list.begin());
    statement.selectColumnExpr->retireColumn(retired);
    statement.selectColumnExpr->retireColumn(list[0]);
    const void* elements[] = {statement.selectColumnExpr, statement.sourceExpr,  statement.whereExpr,
                              statement.groupByExpr,      statement.havingExpr,  statement.orderByExpr,
                              statement.limitExpr};

    parseInto(statement, "SELECT DISTINCT x FROM v");
    const void* after[] = {statement.selectColumnExpr, statement.sourceExpr,  statement.whereExpr,
                           statement.groupByExpr,      statement.havingExpr,  statement.orderByExpr,
                           statement.limitExpr};
    for (size_t i = 0; i < std::size(elements); ++i)
        EXPECT_EQ(after[i], elements[i]) << i;
    for (int32_t id : oldIds)
        EXPECT_FALSE(isLive(id)) << id;
    EXPECT_TRUE(statement.selectColumnExpr->retiredColumns.empty());
    EXPECT_EQ(dumpStatement(statement), freshTree("SELECT DISTINCT x FROM v"));
    EXPECT_EQ(statement.limitExpr->option, "ONLY");
    EXPECT_EQ(statement.limitExpr->rowCount, -1);

    // A select list of thousands of columns does not keep its block for the
    // statements parsed after it.
    std::string wide = "SELECT c0";
    for (int i = 1; i < 5000; ++i)
        wide += ", c" + std::to_string(i);
    parseInto(statement, wide + " FROM t");
    parseInto(statement, "SELECT 1");
    EXPECT_LE(statement.selectColumnExpr->columns.capacity(), 4096u);
    EXPECT_EQ(dumpStatement(statement), freshTree("SELECT 1"));
}

} // namespace
} // namespace YX::Test
