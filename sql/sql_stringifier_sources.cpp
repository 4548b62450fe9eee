// Sources of the FROM clause: tables, joins with their token ranges,
// subqueries, parenthesised groups and free expressions.

#include "model/components.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLIdentifierSourceComponent(
    SQLIdentifierSourceComponent* source, int32_t)
{
    const auto& path = source->qualifierPath;
    const bool dropSchema = databaseServer_.databaseType != DatabaseTypeSQLServer && path.size() == 1 &&
                            !scopeStack_.empty() && !currentScope().multipleSchemasInvolved &&
                            path.front() == currentSchema_;
    std::string text;
    if (!dropSchema)
        for (const std::string& part : path)
            text += quote(part) + ".";
    text += quote(source->objectName);
    Node node = textNode(std::move(text));
    addAliasPart(node, source->alias);
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLJoinSourceNodeComponent(SQLJoinSourceNodeComponent* join,
                                                                                    int32_t indent,
                                                                                    ChildFunction child)
{
    std::string keyword;
    if (join->joinType == JoinTypeComma) {
        keyword = ",";
    } else {
        keyword = newline(indent);
        const int32_t type = join->joinType;
        if (!join->condition && (type == JoinTypeLeft || type == JoinTypeRight || type == JoinTypeFullOuter))
            keyword += "NATURAL ";
        switch (type) {
        case JoinTypeInner: keyword += "INNER JOIN"; break;
        case JoinTypeLeft: keyword += "LEFT JOIN"; break;
        case JoinTypeRight: keyword += "RIGHT JOIN"; break;
        case JoinTypeCross: keyword += "CROSS JOIN"; break;
        case JoinTypeFullOuter: keyword += "FULL OUTER JOIN"; break;
        default: keyword += join->customJoinText; break;
        }
    }
    const int32_t keywordSize = static_cast<int32_t>(keyword.size());

    Node node;
    Node left = child(0, indent);
    const int32_t leftSize = sizeOf(left);
    add(node, std::move(left));
    node.tokenRanges[ComponentRangePartJoinLeft] = {0, leftSize};

    node.appendChild(keyword + newline(indent));
    node.tokenRanges[ComponentRangePartJoinKeyword] = {leftSize, keywordSize};

    Node right = child(1, indent);
    const int32_t rightStart = leftSize + keywordSize + indent + 1;
    const int32_t rightSize = sizeOf(right);
    add(node, std::move(right));
    node.tokenRanges[ComponentRangePartJoinRight] = {rightStart, rightSize};

    if (join->joinType != JoinTypeComma && join->joinType != JoinTypeCross && join->condition) {
        Node part;
        if (!join->usingClause) {
            part.appendChild(newline(indent) + "ON ");
            part.appendChild(newline(indent + 1));
            add(part, stringifyComponent(join->condition, indent + 1, ChildFunction()));
        } else {
            std::string columns;
            if (auto* values = dynamic_cast<SQLConditionValueComponent*>(join->condition)) {
                // Reading the first value gives an empty list its null entry.
                Component::AbstractQueryComponent* first = *values->firstColumnSlot();
                if (auto* expression = dynamic_cast<SQLAnyExpressionColumnComponent*>(first))
                    columns = expression->expression;
            }
            part.appendChild(newline(indent) + "USING ");
            part.appendChild("(" + columns + ")");
        }
        part = finished(std::move(part));
        node.tokenRanges[ComponentRangePartJoinCondition] = {rightStart + rightSize, sizeOf(part)};
        add(node, std::move(part));
    }
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLSubquerySourceComponent(SQLSubquerySourceComponent* source,
                                                                                    int32_t indent)
{
    Node node = textNode("(" + newline(indent + 1));
    if (source->statement)
        add(node, stringifyComponent(source->statement, indent + 1, ChildFunction()));
    node.appendChild(newline(indent) + ")");
    addAliasPart(node, source->alias);
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLBracketedSourceNodeComponent(
    SQLBracketedSourceNodeComponent* bracket, int32_t indent, ChildFunction child)
{
    Node node = textNode("(" + newline(indent + 1));
    add(node, child(2, indent + 1));
    node.appendChild(newline(indent) + ")");
    addAliasPart(node, bracket->alias);
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLAnyExpressionSourceComponent(
    SQLAnyExpressionSourceComponent* source, int32_t)
{
    Node node = textNode(source->expression);
    addAliasPart(node, source->alias);
    return finished(std::move(node));
}

} // namespace YX
