/*
 * Checks model components as they stand right after construction: the instance ids they take,
 * their default field values, the element slots of a select statement and the column slot of a
 * value condition. Ids come from one counter shared by the whole process, so the id test reads a
 * base first and compares offsets from it, not absolute numbers. The other tests build their own
 * objects on the stack and look only at those, so they don't depend on what ran before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include "model/components.h"
#include "model/database_server.h"
#include "model/range.h"
#include "model/instance_registry.h"
#include "model/probes.h"

using namespace YX;
using namespace YX::Component;
using namespace YX::Component::SQL;
using yxtest::isLive;

// Components and direct registry calls draw on the same counter, so the two are interleaved here.
// Nothing else may register between `base` and `after`, or the expected offsets shift.
TEST(Components, IdsFollowCreationOrderAcrossComponentsAndHostRequests)
{
    int32_t base = YXInstanceRegistry::registerInstance();
    auto column = std::make_unique<SQLFieldColumnComponent>();
    auto source = std::make_unique<SQLIdentifierSourceComponent>();
    int32_t host = YXInstanceRegistry::registerInstance();
    auto condition = std::make_unique<SQLCompareConditionComponent>();
    // Elements carry no id: a statement takes exactly one.
    auto statement = std::make_unique<SQLSelectStmtComponent>();
    auto after = std::make_unique<SQLAbstractConditionComponent>();

    EXPECT_EQ(column->instanceId, base + 1);
    EXPECT_EQ(source->instanceId, base + 2);
    EXPECT_EQ(host, base + 3);
    EXPECT_EQ(condition->instanceId, base + 4);
    EXPECT_EQ(statement->instanceId, base + 5);
    EXPECT_EQ(after->instanceId, base + 6);

    // Copied out first, because the component holding it is gone after the reset.
    int32_t freed = column->instanceId;
    column.reset();
    EXPECT_FALSE(isLive(freed));
    auto again = std::make_unique<SQLAnyExpressionColumnComponent>();
    // The released id, base + 1, is not handed out again: six ids followed `base`, so the next one
    // is base + 7.
    EXPECT_EQ(again->instanceId, base + 7);
    // These two ids belong to no component, so no destructor gives them back.
    YXInstanceRegistry::unregisterInstance(base);
    YXInstanceRegistry::unregisterInstance(host);
}

TEST(Components, InitialValues)
{
    SQLFieldColumnComponent field;
    EXPECT_EQ(field.alias, "");
    EXPECT_EQ(field.extraData, nullptr);
    EXPECT_EQ(field.source, nullptr);
    EXPECT_TRUE(field.qualifierPath.empty());
    EXPECT_EQ(field.aliasedSelectColumn, nullptr);
    EXPECT_FALSE(field.allColumns);
    EXPECT_EQ(field.fieldName, "");
    EXPECT_EQ(field.functionName, "");

    SQLJoinSourceNodeComponent join;
    EXPECT_EQ(join.joinType, JoinTypeCustom);
    EXPECT_EQ(join.customJoinText, "");
    EXPECT_EQ(join.condition, nullptr);
    EXPECT_FALSE(join.usingClause);

    SQLSubquerySourceComponent subquery;
    EXPECT_EQ(subquery.statement, nullptr);

    SQLCompareConditionComponent compare;
    EXPECT_EQ(compare.connector, LogicalOpNone);
    EXPECT_FALSE(compare.negated);
    EXPECT_EQ(compare.next, nullptr);
    EXPECT_EQ(compare.left, nullptr);
    EXPECT_EQ(compare.right, nullptr);
    EXPECT_EQ(compare.compareOp, CompareOpNone);

    SQLBracketedConditionComponent bracketed;
    EXPECT_EQ(bracketed.inner, nullptr);

    SQLAbstractColumnComponent::ExtraDataOrderDirection direction;
    EXPECT_EQ(direction.direction, OrderDirectionNone);

    ELEMSQLLimitExpr limit;
    // -1 keeps an untouched limit distinct from a real offset or row count of 0.
    EXPECT_EQ(limit.offset, -1);
    EXPECT_EQ(limit.rowCount, -1);
    EXPECT_FALSE(limit.percent);
    EXPECT_EQ(limit.option, "ONLY");

    ELEMSQLSelectColumnExpr select;
    EXPECT_EQ(select.modifier, "");
    EXPECT_TRUE(select.columns.empty());
    EXPECT_FALSE(select.qualifierInferred);

    YXSourceTreeNode node;
    EXPECT_TRUE(node.ownsValue);
    EXPECT_EQ(node.value, nullptr);
    EXPECT_EQ(node.first, nullptr);
    EXPECT_EQ(node.second, nullptr);

    YXDatabaseServer server;
    EXPECT_EQ(server.databaseType, DatabaseTypeUnspecified);
    EXPECT_EQ(server.databaseVersion, 0u);
    YXRange range;
    EXPECT_EQ(range.start, -1);
    EXPECT_EQ(range.length, 0);
}

// Each row ties an element kind to the statement's field for it and to the concrete type expected
// there; lookup by kind and direct field access must lead to the same object.
TEST(Components, NewStatementHoldsSevenEmptyElementsOfTheirKinds)
{
    SQLSelectStmtComponent statement;
    struct Case {
        TopLevelQueryComponentElementEnum kind;
        // A reference, since std::type_info cannot be copied.
        const std::type_info& type;
        ELEMAbstractTopLevelQueryExpr* field;
    } cases[] = {
        {TopLevelQueryComponentElementSelectColumns, typeid(ELEMSQLSelectColumnExpr), statement.selectColumnExpr},
        {TopLevelQueryComponentElementSource, typeid(ELEMSQLSourceExpr), statement.sourceExpr},
        {TopLevelQueryComponentElementWhere, typeid(ELEMSQLConditionExpr), statement.whereExpr},
        {TopLevelQueryComponentElementGroupBy, typeid(ELEMSQLColumnExpr), statement.groupByExpr},
        {TopLevelQueryComponentElementHaving, typeid(ELEMSQLConditionExpr), statement.havingExpr},
        {TopLevelQueryComponentElementOrderBy, typeid(ELEMSQLColumnExpr), statement.orderByExpr},
        {TopLevelQueryComponentElementLimit, typeid(ELEMSQLLimitExpr), statement.limitExpr},
    };
    std::set<ELEMAbstractTopLevelQueryExpr*> distinct;
    for (const Case& c : cases) {
        ELEMAbstractTopLevelQueryExpr* element = statement.getElement(c.kind);
        // Has to stop the test on null: typeid on a dereferenced null pointer would throw
        // std::bad_typeid below.
        ASSERT_NE(element, nullptr) << c.kind;
        EXPECT_EQ(element, c.field) << c.kind;
        EXPECT_EQ(typeid(*element), c.type) << c.kind;
        distinct.insert(element);
    }
    // Where and having share a type, as do group-by and order-by, so the type check could not tell
    // one object standing in two slots. The count of distinct addresses can.
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_EQ(statement.sourceExpr->root, nullptr);
    EXPECT_EQ(statement.whereExpr->first, nullptr);
    EXPECT_EQ(statement.limitExpr->option, "ONLY");
}

TEST(Components, GetElementRejectsKindsOutsideTheTable)
{
    SQLSelectStmtComponent statement;
    // -1 is included because a check against the upper bound alone would let it through.
    for (int32_t kind : {7, -1, 1000}) {
        try {
            statement.getElement(static_cast<TopLevelQueryComponentElementEnum>(kind));
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the remaining kinds.
            ADD_FAILURE() << kind;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unexpected TopLevelQueryComponentElement");
        }
    }
}

TEST(Components, FirstColumnSlotMakesOneEntryOnlyWhenEmpty)
{
    SQLConditionValueComponent value;
    AbstractQueryComponent** slot = value.firstColumnSlot();
    // Asking an empty list for its slot appended one null entry for the caller to fill.
    ASSERT_EQ(value.values.size(), 1u);
    EXPECT_EQ(*slot, nullptr);
    *slot = new SQLAnyExpressionColumnComponent;
    value.values.push_back(new SQLAnyExpressionColumnComponent);
    // The push_back may have moved the vector's storage, so `slot` is stale by now. The address is
    // asked for again and compared with the current first entry.
    EXPECT_EQ(value.firstColumnSlot(), &value.values[0]);
    EXPECT_EQ(value.values.size(), 2u);
}
