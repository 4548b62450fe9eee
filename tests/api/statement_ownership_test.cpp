// What a host holds of one statement while other statements are parsed
// again and deleted: a parse hands the blocks of the texts it tears down to
// the components it makes, and the registry takes the ids it releases back
// in runs, so these check through the exports alone that nothing of another
// statement, nor of a component taken out of the statement first, goes with
// them, and that the ids of what was torn down are dead once the call
// returns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/statement_host.h"

using YXTest::HostStatement;
using YXTest::isLive;
using YXTest::itemsOf;
using YXTest::TestHost;

namespace {

// Names past the length that a text holds inside itself, so that each has
// a heap block of its own that a teardown gives up.
std::string longName(const std::string& stem, int i)
{
    return stem + "_with_a_name_long_enough_for_the_heap_" + std::to_string(i);
}

std::string statementText(int i)
{
    return "SELECT " + longName("first_column", i) + " AS " + longName("first_alias", i) + ", " +
           longName("second_column", i) + " FROM " + longName("table", i) + " WHERE " + longName("third_column", i) +
           " = 'a value long enough to live on the heap " + std::to_string(i) + "'";
}

YXPointerList* selectColumns(const HostStatement& statement)
{
    YXELEMSQLSelectColumnExprData select{};
    yx_getELEMSQLSelectColumnExprData(statement.data().selectColumnExpr, &select);
    return select.columns;
}

SQLFieldColumnComponent* column(const HostStatement& statement, size_t index)
{
    return static_cast<SQLFieldColumnComponent*>(yx_getPointerListItem(selectColumns(statement), index));
}

YXSQLFieldColumnComponentData record(const SQLFieldColumnComponent* column)
{
    YXSQLFieldColumnComponentData data{};
    yx_getSQLFieldColumnComponentData(column, &data);
    return data;
}

int32_t idOf(const void* component)
{
    return yx_getComponentId(static_cast<const AbstractQueryComponent*>(component));
}

// Parses each text into the statement in turn, every parse tearing down
// what the one before made.
void parseAgain(HostStatement& statement, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(
            reinterpret_cast<AbstractTopLevelQueryComponent*>(statement.statement()), statementText(i).c_str(), 1,
            "", nullptr, nullptr));
}

class ParsedStatementOwnership : public ::testing::Test {
protected:
    void SetUp() override { TestHost::instance().install(); }
    void TearDown() override { EXPECT_TRUE(TestHost::instance().messages().empty()); }
};

TEST_F(ParsedStatementOwnership, RecordPointersIntoAStatementOutliveAnotherStatementsParsesAndDeletion)
{
    HostStatement kept(statementText(0));
    const YXSQLFieldColumnComponentData before = record(column(kept, 0));
    ASSERT_NE(before.fieldName, nullptr);
    ASSERT_NE(before.alias, nullptr);
    const std::string fieldName = before.fieldName, alias = before.alias;
    const int32_t keptId = idOf(column(kept, 0));

    {
        auto other = std::make_unique<HostStatement>(statementText(1));
        parseAgain(*other, 2, 20);
    } // deleted through its export

    // The pointers the host holds still read the statement's own texts, in
    // the same blocks, and a fresh read hands out the same pointers.
    EXPECT_EQ(before.fieldName, fieldName);
    EXPECT_EQ(before.alias, alias);
    const YXSQLFieldColumnComponentData after = record(column(kept, 0));
    EXPECT_EQ(after.fieldName, before.fieldName);
    EXPECT_EQ(after.alias, before.alias);
    EXPECT_TRUE(isLive(keptId));
}

TEST_F(ParsedStatementOwnership, AColumnMovedToAnotherStatementKeepsItsTextsAndIdThroughTheFirstOnesParse)
{
    HostStatement from(statementText(0));
    HostStatement to(statementText(1));
    SQLFieldColumnComponent* moved = column(from, 0);
    const int32_t movedId = idOf(moved);
    const int32_t leftId = idOf(column(from, 1));
    const std::vector<int32_t> toIds = {idOf(column(to, 0)), idOf(column(to, 1))};
    const std::string fieldName = record(moved).fieldName, alias = record(moved).alias;

    yx_removePointerListItemAt(selectColumns(from), 0);
    yx_appendPointerToList(selectColumns(to), moved);
    parseAgain(from, 2, 20);

    // The moved column is the second statement's, untouched by the first
    // one's teardowns; what stayed behind went with them.
    EXPECT_EQ(itemsOf(selectColumns(to)).back(), moved);
    EXPECT_EQ(record(moved).fieldName, fieldName);
    EXPECT_EQ(record(moved).alias, alias);
    EXPECT_TRUE(isLive(movedId));
    EXPECT_FALSE(isLive(leftId));
    for (int32_t id : toIds)
        EXPECT_TRUE(isLive(id));
}

TEST_F(ParsedStatementOwnership, IdsOfATeardownAreDeadWhenTheCallReturnsAndNewOnesLive)
{
    HostStatement statement(statementText(0));
    std::vector<int32_t> torn;
    for (size_t i = 0; i < 2; ++i)
        torn.push_back(idOf(column(statement, i)));
    parseAgain(statement, 1, 1);
    for (int32_t id : torn)
        EXPECT_FALSE(isLive(id)) << id;
    std::vector<int32_t> made;
    for (size_t i = 0; i < 2; ++i) {
        made.push_back(idOf(column(statement, i)));
        EXPECT_TRUE(isLive(made.back()));
        EXPECT_EQ(record(column(statement, i)).fieldName,
                  longName(i == 0 ? "first_column" : "second_column", 1));
    }
    // A column taken out before a parse and deleted by the host through its
    // export takes its id with it.
    SQLFieldColumnComponent* taken = column(statement, 0);
    yx_removePointerListItemAt(selectColumns(statement), 0);
    parseAgain(statement, 2, 1);
    EXPECT_TRUE(isLive(made[0]));
    EXPECT_FALSE(isLive(made[1]));
    yx_deleteSQLFieldColumnComponent(taken);
    EXPECT_FALSE(isLive(made[0]));
}

} // namespace
