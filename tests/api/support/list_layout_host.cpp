/*
 * Shows a list layout as one line of text and builds the components and selections that a test
 * edits it with. HostLayout owns the layout; its text method walks the rows in order, reads each
 * through rowData and gets a token from componentToken, which hands columns and the left side of
 * comparisons to operandToken. The builders create a component, fill its data record and return it
 * as the abstract type. Nothing here deletes such a component, so its fate is up to the caller.
 */
#include "support/list_layout_host.h"

#include <gtest/gtest.h>

#include "support/component_host.h"

namespace YXTest {

namespace {

// The text a parse keeps for a join of the type.
const char* joinText(int32_t joinType)
{
    // Types without a case, such as 3 or 4, get an empty text and not null.
    switch (joinType) {
    case 1: return ",";
    case 2: return "INNER JOIN";
    case 5: return "CROSS JOIN";
    default: return "";
    }
}

std::string operandToken(AbstractQueryComponent* operand)
{
    switch (yx_getComponentKind(operand)) {
    case YXComponentKindSQLFieldColumnComponent: {
        YXSQLFieldColumnComponentData record{};
        yx_getSQLFieldColumnComponentData(as<SQLFieldColumnComponent>(operand), &record);
        return record.fieldName;
    }
    case YXComponentKindSQLAnyExpressionColumnComponent: {
        YXSQLAnyExpressionColumnComponentData record{};
        yx_getSQLAnyExpressionColumnComponentData(as<SQLAnyExpressionColumnComponent>(operand), &record);
        return record.expression;
    }
    case YXComponentKindSQLConditionValueComponent: {
        // A parsed operand: its first value.
        YXSQLConditionValueComponentData record{};
        yx_getSQLConditionValueComponentData(as<SQLConditionValueComponent>(operand), &record);
        // Null entries are skipped and the value is read by a recursive call, so a parsed operand
        // shows like one made with newColumn; a list without a value ends at "~".
        for (void* value : itemsOf(record.values))
            if (value)
                return operandToken(static_cast<AbstractQueryComponent*>(value));
        return "~";
    }
    default: return "~";
    }
}

std::string componentToken(AbstractQueryComponent* component)
{
    switch (yx_getComponentKind(component)) {
    case YXComponentKindSQLIdentifierSourceComponent: {
        YXSQLIdentifierSourceComponentData record{};
        yx_getSQLIdentifierSourceComponentData(as<SQLIdentifierSourceComponent>(component), &record);
        return record.objectName;
    }
    case YXComponentKindSQLJoinSourceNodeComponent: {
        YXSQLJoinSourceNodeComponentData record{};
        yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(component), &record);
        return "J" + std::to_string(record.joinType);
    }
    case YXComponentKindSQLBracketedSourceNodeComponent:
    case YXComponentKindSQLBracketedConditionComponent: return "(";
    case YXComponentKindSQLCompareConditionComponent: {
        YXSQLCompareConditionComponentData record{};
        yx_getSQLCompareConditionComponentData(as<SQLCompareConditionComponent>(component), &record);
        // The operator and the right side are left out, so comparisons that differ only there give
        // the same token.
        return operandToken(record.left);
    }
    case YXComponentKindSQLFieldColumnComponent:
    case YXComponentKindSQLAnyExpressionColumnComponent: return operandToken(component);
    default: return "~";
    }
}

} // namespace

HostLayout::HostLayout() : layout_(yx_createComponentsListLayout()) {}

HostLayout::~HostLayout()
{
    yx_deleteComponentsListLayout(layout_);
}

std::string HostLayout::text() const
{
    std::string text;
    for (size_t i = 0; i < count(); ++i) {
        const YXComponentsListLayoutItemData data = rowData(row(i));
        // The component is looked at last, so it is not read for placeholders and closing
        // brackets; a closing bracket is known by its record having `opening` set.
        std::string token = data.placeholder ? "_" : data.opening ? ")" : componentToken(data.component);
        // Level 0 adds nothing: a bracket, table t, a join of type 2, table u and the closing
        // bracket, with the inner three at level 1, read "( t/1 J2/1 u/1 )".
        if (data.level > 0)
            token += "/" + std::to_string(data.level);
        text += (text.empty() ? "" : " ") + token;
    }
    return text;
}

YXComponentsListLayoutItemData rowData(const YXComponentsListLayoutItem* row)
{
    YXComponentsListLayoutItemData record{};
    yx_getListLayoutItemData(row, &record);
    return record;
}

Selection::Selection(const HostLayout& layout, std::initializer_list<size_t> rows) : list_(yx_createPointerList())
{
    // Indexes become row pointers once, here, so the selection keeps naming the same rows when a
    // later edit shifts the indexes.
    for (size_t i : rows)
        yx_appendPointerToList(list_, layout.row(i));
}

Selection::Selection(std::initializer_list<YXComponentsListLayoutItem*> rows) : list_(yx_createPointerList())
{
    for (YXComponentsListLayoutItem* row : rows)
        yx_appendPointerToList(list_, row);
}

Selection::~Selection()
{
    yx_deletePointerList(list_);
}

AbstractQueryComponent* newTable(const char* name, const char* schema)
{
    SQLIdentifierSourceComponent* table = yx_createSQLIdentifierSourceComponent();
    YXSQLIdentifierSourceComponentData record{};
    yx_getSQLIdentifierSourceComponentData(table, &record);
    record.objectName = name;
    yx_setSQLIdentifierSourceComponentData(table, &record);
    // The path is a list reached through the record read above, so the schema goes straight into
    // that list and the record is not set again.
    if (schema)
        yx_appendStringToList(record.qualifierPath, schema);
    return as<AbstractQueryComponent>(table);
}

AbstractQueryComponent* newBracketSource()
{
    return as<AbstractQueryComponent>(yx_createSQLBracketedSourceNodeComponent());
}

AbstractQueryComponent* newJoin(int32_t joinType)
{
    AbstractQueryComponent* join = as<AbstractQueryComponent>(yx_createSQLJoinSourceNodeComponent());
    setJoinType(join, joinType);
    return join;
}

void setJoinType(AbstractQueryComponent* join, int32_t joinType)
{
    // A fatal assertion returns from this void function at once, so a component of another kind is
    // reported and not read as a join.
    ASSERT_EQ(yx_getComponentKind(join), YXComponentKindSQLJoinSourceNodeComponent);
    YXSQLJoinSourceNodeComponentData record{};
    // Reading the current record first means that setting it back changes only the type and its
    // text.
    yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(join), &record);
    record.joinType = joinType;
    record.customJoinText = joinText(joinType);
    yx_setSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(join), &record);
}

AbstractQueryComponent* newColumn(const char* text)
{
    SQLAnyExpressionColumnComponent* column = yx_createSQLAnyExpressionColumnComponent();
    // Filled by position: the first two members stay null and the text comes third.
    YXSQLAnyExpressionColumnComponentData record{nullptr, nullptr, text};
    yx_setSQLAnyExpressionColumnComponentData(column, &record);
    return as<AbstractQueryComponent>(column);
}

// newComparison("a", 0) gives `a = 1` linked by OR; both sides are expression columns, so
// HostLayout::text shows it as "a".
AbstractQueryComponent* newComparison(const char* left, int32_t connector)
{
    SQLCompareConditionComponent* comparison = yx_createSQLCompareConditionComponent();
    YXSQLCompareConditionComponentData record{};
    yx_getSQLCompareConditionComponentData(comparison, &record);
    record.connector = connector;
    record.left = newColumn(left);
    record.right = newColumn("1");
    record.compareOp = 0;
    yx_setSQLCompareConditionComponentData(comparison, &record);
    return as<AbstractQueryComponent>(comparison);
}

AbstractQueryComponent* newBracketedCondition(int32_t connector)
{
    SQLBracketedConditionComponent* bracket = yx_createSQLBracketedConditionComponent();
    YXSQLBracketedConditionComponentData record{};
    yx_getSQLBracketedConditionComponentData(bracket, &record);
    record.connector = connector;
    yx_setSQLBracketedConditionComponentData(bracket, &record);
    return as<AbstractQueryComponent>(bracket);
}

std::vector<YXComponentsListLayoutItem*> takeRows(YXPointerList* list)
{
    std::vector<YXComponentsListLayoutItem*> rows;
    if (!list)
        return rows;
    // The pointers are copied out before the list is deleted; the rows themselves are not deleted
    // here.
    for (void* row : itemsOf(list))
        rows.push_back(static_cast<YXComponentsListLayoutItem*>(row));
    yx_deletePointerList(list);
    return rows;
}

} // namespace YXTest
