// Sources of the FROM clause: tables, joins with their token ranges,
// subqueries, parenthesised groups and free expressions.

#include "model/component_type_test.h"
#include "model/components.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;
using Component::as;

// Writes each kind of FROM source as a text node, with its alias where it has one. Joins and
// brackets do not descend into their children: they ask the child function for side 0, 1 or 2 at a
// given indentation, and the FROM tree writer hands back text it made beforehand, bottom up. That
// text is reused only if the indentation matches the walk's depth, so a join asks at its own level
// and a bracket one deeper. Table names also depend on the current Scope and schema.
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLIdentifierSourceComponent(
    SQLIdentifierSourceComponent* source, int32_t)
{
    const auto& path = source->qualifierPath;
    // The path here excludes the table name, so one part is enough to drop, unlike in a column's
    // path. With no Scope pushed the schema is kept.
    const bool dropSchema = databaseServer_.databaseType != DatabaseTypeSQLServer && path.size() == 1 &&
                            !scopeStack_.empty() && !currentScope().multipleSchemasInvolved &&
                            path.front() == currentSchema_;
    Node node;
    std::string& text = node.text;
    if (!dropSchema)
        for (size_t i = 0; i < path.size(); ++i) {
            appendQuoted(text, path[i], source->qualifierPathQuoted.holds(i, path[i]));
            text += '.';
        }
    appendQuoted(text, source->objectName, source->objectNameQuoted.holds(source->objectName));
    addAliasPart(node, source->alias, source->aliasQuoted);
    finish(node);
    return node;
}

// The token ranges count from the start of this node, so each part's size is added up in the order
// the parts are written.
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLJoinSourceNodeComponent(SQLJoinSourceNodeComponent* join,
                                                                                    int32_t indent,
                                                                                    ChildFunction child)
{
    std::string keyword;
    if (join->joinType == JoinTypeComma) {
        keyword = ",";
    } else {
        appendNewline(keyword, indent);
        const int32_t type = join->joinType;
        // An outer join without a condition becomes NATURAL, whereas an inner join without one
        // stays a plain INNER JOIN.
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
    // The line break and indentation put before the keyword count as part of its range; a comma
    // has neither, so its size is 1.
    const int32_t keywordSize = static_cast<int32_t>(keyword.size());

    Node node;
    node.children.reserve(5); // left, keyword, right, condition part, its chain
    Node left = child(0, indent);
    // The size is read before the move, which gives the node's content away.
    const int32_t leftSize = sizeOf(left);
    add(node, std::move(left));
    node.tokenRanges[ComponentRangePartJoinLeft] = {0, leftSize};

    appendText(node, keyword);
    appendLine(node, indent);
    node.tokenRanges[ComponentRangePartJoinKeyword] = {leftSize, keywordSize};

    Node right = child(1, indent);
    // The last two terms stand for the line break and indentation after the keyword. With a left
    // side of 6, a keyword of 12 and indent 1, the right side starts at 6 + 12 + 1 + 1 = 20.
    const int32_t rightStart = leftSize + keywordSize + indent + 1;
    const int32_t rightSize = sizeOf(right);
    add(node, std::move(right));
    node.tokenRanges[ComponentRangePartJoinRight] = {rightStart, rightSize};

    // Comma and cross joins write no condition even if one is set, and then no condition range is
    // recorded.
    if (join->joinType != JoinTypeComma && join->joinType != JoinTypeCross && join->condition) {
        // The condition part's size is what it adds to the node.
        node.updateLength();
        const int32_t before = node.length;
        if (!join->usingClause) {
            appendLine(node, indent);
            appendText(node, "ON ");
            appendLine(node, indent + 1);
            add(node, stringifyComponent(join->condition, indent + 1, ChildFunction()));
        } else {
            std::string columns;
            if (auto* values = as<SQLConditionValueComponent>(join->condition)) {
                // Reading the first value gives an empty list its null entry.
                Component::AbstractQueryComponent* first = *values->firstColumnSlot();
                // Only the first value is read and its text is copied unquoted, so several columns
                // must stand together in that one expression. Any other kind of value leaves the
                // parentheses empty.
                if (auto* expression = as<SQLAnyExpressionColumnComponent>(first))
                    columns = expression->expression;
            }
            appendLine(node, indent);
            appendText(node, "USING ");
            appendText(node, "(");
            appendText(node, columns);
            appendText(node, ")");
        }
        node.updateLength();
        node.tokenRanges[ComponentRangePartJoinCondition] = {rightStart + rightSize, node.length - before};
    }
    finish(node);
    return node;
}

// A select statement written inside pushes its own Scope, so its columns are qualified by its own
// sources and not by those outside. The alias is written after that Scope is popped.
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLSubquerySourceComponent(SQLSubquerySourceComponent* source,
                                                                                    int32_t indent)
{
    Node node;
    node.text = "(";
    appendNewline(node.text, indent + 1);
    if (source->statement)
        add(node, stringifyComponent(source->statement, indent + 1, ChildFunction()));
    appendLine(node, indent);
    appendText(node, ")");
    addAliasPart(node, source->alias, source->aliasQuoted);
    finish(node);
    return node;
}

// Side 2 is the bracket's inner tree, which the walk stores one level deeper. Asking at another
// indentation would have the whole inner tree written again.
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLBracketedSourceNodeComponent(
    SQLBracketedSourceNodeComponent* bracket, int32_t indent, ChildFunction child)
{
    Node node;
    node.text = "(";
    appendNewline(node.text, indent + 1);
    add(node, child(2, indent + 1));
    appendLine(node, indent);
    appendText(node, ")");
    addAliasPart(node, bracket->alias, bracket->aliasQuoted);
    finish(node);
    return node;
}

// The expression is copied as it is; only the alias goes through quoting.
Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLAnyExpressionSourceComponent(
    SQLAnyExpressionSourceComponent* source, int32_t)
{
    Node node;
    node.text = source->expression;
    addAliasPart(node, source->alias, source->aliasQuoted);
    finish(node);
    return node;
}

} // namespace YX
