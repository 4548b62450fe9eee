// An engine's statement read and edited through component and element
// records alone, under the engine's lock, and then written by the engine:
// what the host changes in place is what the writer sees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/engine_host.h"

using YXTest::itemsOf;
using YXTest::take;
using YXTest::as;
using YXTest::TestHost;

namespace {

// Parses a short SELECT, changes or reads its parts through plain records, and compares the text
// written afterwards. parse() hands back a record of pointers to the statement's live elements, so
// a change made through them reaches the engine's own model. Texts, numbers and object pointers go
// back with a set call, while a list read from a record is the object's own and changes at once.
// The edits run between yx_lockEngine and yx_unlockEngine, and written() is called after the
// unlock.
class ComponentModelEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHost::instance().install();
        engine = yx_createEngine(&log);
        yx_setDatabaseServer(engine, 4, 0); // SQLite
        yx_registerIdentifierCandidateChildrenUpdater(engine, nullptr, false, nullptr);
    }
    void TearDown() override
    {
        // This applies to the whole fixture: a test that expects a message would have to clear it
        // before it ends.
        EXPECT_TRUE(TestHost::instance().messages().empty());
        YXTest::destroyEngine(engine);
    }

    // Parses the text and returns the record of the statement it makes.
    YXSQLSelectStmtComponentData parse(const char* sql)
    {
        yx_parseQuery(engine, nullptr, sql, nullptr);
        YXSQLSelectStmtComponentData statement{};
        // The cast takes the current layer to be a SELECT statement, so parse() is only for texts
        // that make one.
        yx_getSQLSelectStmtComponentData(as<SQLSelectStmtComponent>(yx_getCurrentLayerComponent(engine)), &statement);
        return statement;
    }
    // The text is built anew from the components at every call, so it shows edits made since the
    // parse.
    std::string written() { return take(yx_stringifyRootTopLevelQueryComponent(engine)); }

    YXTest::EngineLog log;
    YXEngine_WIN* engine = nullptr;
};

// Reads the new column's record before setting it, so that only the name changes and the remaining
// fields keep their initial values. The column belongs to no statement until the caller attaches
// it.
SQLFieldColumnComponent* fieldColumn(const char* name)
{
    SQLFieldColumnComponent* column = yx_createSQLFieldColumnComponent();
    YXSQLFieldColumnComponentData record{};
    yx_getSQLFieldColumnComponentData(column, &record);
    record.fieldName = name;
    yx_setSQLFieldColumnComponentData(column, &record);
    return column;
}

// Fills the whole record without reading it first, which works because this record has no list in
// it. A null alias counts as empty: "1" is written as 1, while "1 + 1" with "two" is written as 1
// + 1 AS two.
SQLAnyExpressionColumnComponent* expressionColumn(const char* text, const char* alias = nullptr)
{
    SQLAnyExpressionColumnComponent* column = yx_createSQLAnyExpressionColumnComponent();
    YXSQLAnyExpressionColumnComponentData record{alias, nullptr, text};
    yx_setSQLAnyExpressionColumnComponentData(column, &record);
    return column;
}

TEST_F(ComponentModelEdits, VectorsEditedInPlaceAndNewClausesAreWhatTheWriterSees)
{
    YXSQLSelectStmtComponentData s = parse("SELECT a FROM t");
    yx_lockEngine(engine);

    YXELEMSQLSelectColumnExprData select{};
    yx_getELEMSQLSelectColumnExprData(s.selectColumnExpr, &select);
    // The list is the element's own, so the column is in the statement from here on. The set call
    // below is needed for the modifier, not for the list.
    yx_appendPointerToList(select.columns, expressionColumn("1 + 1", "two"));
    select.modifier = "DISTINCT";
    yx_setELEMSQLSelectColumnExprData(s.selectColumnExpr, &select);

    // WHERE a IN (1, 2): the value list starts with the null entry that
    // reading its first value leaves, and the writer passes over it.
    SQLCompareConditionComponent* in = yx_createSQLCompareConditionComponent();
    SQLConditionValueComponent* values = yx_createSQLConditionValueComponent();
    EXPECT_EQ(yx_getConditionValueListFirst(values), nullptr);
    YXSQLConditionValueComponentData list{};
    yx_getSQLConditionValueComponentData(values, &list);
    yx_appendPointerToList(list.values, expressionColumn("1"));
    yx_appendPointerToList(list.values, expressionColumn("2"));
    YXSQLCompareConditionComponentData compare{};
    // The record is read first so that the fields not named here go back as they were.
    yx_getSQLCompareConditionComponentData(in, &compare);
    compare.left = as<AbstractQueryComponent>(fieldColumn("a"));
    compare.right = as<AbstractQueryComponent>(values);
    // The operator's number decides the word between the two sides; with 20 the expected text has
    // IN.
    compare.compareOp = 20;
    yx_setSQLCompareConditionComponentData(in, &compare);
    YXELEMSQLConditionExprData where{as<SQLAbstractConditionComponent>(in)};
    // The parsed text has no WHERE and no LIMIT, yet the statement already holds both elements. A
    // clause is added by filling its element, not by creating one.
    yx_setELEMSQLConditionExprData(s.whereExpr, &where);

    // The first number stays at -1, the value a new element has, and nothing is written for it;
    // the 5 comes out as LIMIT 5.
    YXELEMSQLLimitExprData limit{-1, 5};
    yx_setELEMSQLLimitExprData(s.limitExpr, &limit);
    yx_unlockEngine(engine);

    EXPECT_EQ(written(), "SELECT DISTINCT\n\ta, \n\t1 + 1 AS two\nFROM\n\tt\nWHERE\n\ta IN (1,2)\nLIMIT 5");
    // Three entries for two values: the null one, then 1 and 2. The null entry stays in the list
    // after writing, although the text shows only (1,2).
    ASSERT_EQ(itemsOf(list.values).size(), 3u);
    EXPECT_EQ(itemsOf(list.values)[0], nullptr);
}

TEST_F(ComponentModelEdits, OrderingDirectionsAreTheExtraDataOfGroupByAndOrderByColumns)
{
    YXSQLSelectStmtComponentData s = parse("SELECT a FROM t GROUP BY a ORDER BY a DESC");
    yx_lockEngine(engine);
    // Returns the direction of the element's first column and hands out the extra data object
    // itself, which the test later changes or deletes.
    auto directionOfFirst = [](ELEMSQLColumnExpr* element, ExtraDataBase** data) {
        YXELEMSQLColumnExprData columns{};
        yx_getELEMSQLColumnExprData(element, &columns);
        auto* column = static_cast<SQLAbstractColumnComponent*>(yx_getPointerListItem(columns.columns, 0));
        YXSQLAbstractColumnComponentData record{};
        yx_getSQLAbstractColumnComponentData(column, &record);
        *data = record.extraData;
        // Stays -1 if the extra data is of another kind, which then fails the comparisons with 0
        // and 2.
        int32_t direction = -1;
        if (yx_getExtraDataKind(record.extraData) == 0)
            yx_getExtraDataOrderDirection(as<ExtraDataOrderDirection>(record.extraData), &direction);
        return direction;
    };
    ExtraDataBase* groupData = nullptr;
    ExtraDataBase* orderData = nullptr;
    // A column without a direction word reads as 0, and one with DESC as 2.
    EXPECT_EQ(directionOfFirst(s.groupByExpr, &groupData), 0);
    EXPECT_EQ(directionOfFirst(s.orderByExpr, &orderData), 2);

    // Turned in place, and replaced by a new one: the old one is the host's
    // to delete.
    const int32_t ascending = 1;
    // groupData is the object the column holds, so no set call on the column is needed.
    yx_setExtraDataOrderDirection(as<ExtraDataOrderDirection>(groupData), &ascending);
    YXELEMSQLColumnExprData orderBy{};
    yx_getELEMSQLColumnExprData(s.orderByExpr, &orderBy);
    auto* column = static_cast<SQLAbstractColumnComponent*>(yx_getPointerListItem(orderBy.columns, 0));
    YXSQLAbstractColumnComponentData record{};
    yx_getSQLAbstractColumnComponentData(column, &record);
    ExtraDataOrderDirection* none = yx_createExtraDataOrderDirection();
    record.extraData = as<ExtraDataBase>(none);
    yx_setSQLAbstractColumnComponentData(column, &record);
    // Deleted only after the column has been given its replacement, so the column never points at
    // a deleted object.
    yx_deleteExtraData(orderData);
    yx_unlockEngine(engine);

    // Direction 1 is written as ASC, and a newly created direction adds no word, so DESC is gone.
    EXPECT_EQ(written(), "SELECT\n\ta\nFROM\n\tt\nGROUP BY\n\ta ASC\nORDER BY\n\ta");
}

TEST_F(ComponentModelEdits, FromTreeAndSourcesReadThroughRecords)
{
    YXSQLSelectStmtComponentData s = parse("SELECT x.a FROM main.t AS x INNER JOIN u ON x.a = u.b");
    yx_lockEngine(engine);
    YXELEMSQLSourceExprData from{};
    yx_getELEMSQLSourceExprData(s.sourceExpr, &from);
    YXBinaryTreeNodeData join{};
    yx_getBinaryTreeNodeData(from.root, &join);
    // The cast below is valid only for a join, hence an assertion that ends the test.
    ASSERT_EQ(yx_getComponentKind(as<AbstractQueryComponent>(join.value)), 4);
    YXSQLJoinSourceNodeComponentData joinRecord{};
    yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(join.value), &joinRecord);
    EXPECT_EQ(joinRecord.joinType, 2);
    EXPECT_EQ(yx_getComponentKind(as<AbstractQueryComponent>(joinRecord.condition)), 9);

    YXBinaryTreeNodeData left{};
    // The join node's first child is the left side of the join, here main.t AS x.
    yx_getBinaryTreeNodeData(join.first, &left);
    YXSQLIdentifierSourceComponentData table{};
    yx_getSQLIdentifierSourceComponentData(as<SQLIdentifierSourceComponent>(left.value), &table);
    EXPECT_EQ(std::string(table.alias), "x");
    EXPECT_EQ(std::string(table.objectName), "t");
    ASSERT_EQ(yx_getStringListCount(table.qualifierPath), 1u);
    EXPECT_EQ(std::string(yx_getStringListItem(table.qualifierPath, 0)), "main");

    // The select column names its source.
    YXELEMSQLSelectColumnExprData select{};
    yx_getELEMSQLSelectColumnExprData(s.selectColumnExpr, &select);
    YXSQLFieldColumnComponentData column{};
    yx_getSQLFieldColumnComponentData(static_cast<SQLFieldColumnComponent*>(yx_getPointerListItem(select.columns, 0)),
                                      &column);
    // The column refers to the very component in the FROM tree, not to a copy or a name.
    EXPECT_EQ(column.source, left.value);
    EXPECT_EQ(std::string(column.fieldName), "a");

    // The qualifier path edited in place: the table is written under its new name.
    yx_clearStringList(table.qualifierPath);
    // No set call follows: the path is the table's own list, so main has already become other when
    // the statement is written.
    yx_appendStringToList(table.qualifierPath, "other");
    yx_unlockEngine(engine);
    EXPECT_NE(written().find("other.t AS x"), std::string::npos) << written();
}

} // namespace
