// Conditions: chains with their connectives, comparisons, parenthesised
// conditions and value lists.

#include "model/component_type_test.h"
#include "model/components.h"
#include "sql/sql_text_nodes.h"
#include "sql/string_literal_escape.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;
using Component::as;

namespace {

constexpr const char* kValueListModeOption = "SQLConditionValueListMode";

// Drops what a chain's writing left among the made tails, however it ends.
struct TailsGuard {
    std::vector<std::pair<const SQLAbstractConditionComponent*, YXQueryComponentStringifier::StringifyResult>>& tails;
    size_t depth;
    ~TailsGuard()
    {
        while (tails.size() > depth)
            tails.pop_back();
    }
};

} // namespace

Node YXQueryComponentStringifier_SQL::stringifyConditionConnective(SQLAbstractConditionComponent* condition,
                                                                   int32_t indent)
{
    SQLAbstractConditionComponent* next = condition->next;
    if (!next)
        return Node();

    Node node;
    const char* word = next->connector == LogicalOpOr ? "OR" : next->connector == LogicalOpAnd ? "AND" : "";
    node.text = " ";
    node.text += word;
    node.tokenRanges[ComponentRangePartConnective] = {0, static_cast<int32_t>(node.text.size())};
    appendLine(node, indent);

    // The tail made last is the one the element being written asks for.
    if (!chainTails_.empty() && chainTails_.back().first == next) {
        add(node, std::move(chainTails_.back().second));
        chainTails_.pop_back();
    } else {
        // Write the conditions after `next` from the last one back, each one
        // finding the text of the one behind it already made: the recursion
        // stays one element deep however long the chain is. Each element is
        // written exactly as it would be when reached in order.
        std::vector<SQLAbstractConditionComponent*> chain;
        for (SQLAbstractConditionComponent* c = next->next; c; c = c->next)
            chain.push_back(c);
        TailsGuard guard{chainTails_, chainTails_.size()};
        for (size_t k = chain.size(); k-- > 0;) {
            Node element = stringifyComponent(chain[k], indent, ChildFunction());
            chainTails_.emplace_back(chain[k], std::move(element));
        }
        add(node, stringifyComponent(next, indent, ChildFunction()));
    }
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyCompareOperand(Component::AbstractQueryComponent* right, int32_t indent,
                                                              int32_t listMode)
{
    if (!right)
        return Node();
    if (auto* values = as<SQLConditionValueComponent>(right))
        return stringifyComponent_SQLConditionValueComponent(values, indent, listMode);
    return stringifyComponent(right, indent, ChildFunction());
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLCompareConditionComponent(
    SQLCompareConditionComponent* comparison, int32_t indent)
{
    const int32_t op = comparison->compareOp;
    Node node;
    // Left, operator, right, the text after it, the connective and the rest
    // of the chain: no more room than they take, as a long chain has one
    // node per comparison.
    const bool textAfter = (op >= CompareOpContains && op <= CompareOpNotEndsWith) || op == CompareOpIn ||
                           op == CompareOpNotIn;
    node.children.reserve(3 + (textAfter ? 1 : 0) + (comparison->next ? 2 : 0));
    if (comparison->negated)
        appendText(node, "NOT ");

    Node left = comparison->left ? stringifyComponent(comparison->left, indent, ChildFunction()) : Node();
    const int32_t mode = (op == CompareOpBetween || op == CompareOpNotBetween) ? 2
                         : (op == CompareOpIn || op == CompareOpNotIn)         ? 1
                                                                               : 0;
    Node right = stringifyCompareOperand(comparison->right, indent, mode);

    // The operand of the LIKE patterns stands inside a string literal: it
    // must not be able to end it.
    if (op >= CompareOpContains && op <= CompareOpNotEndsWith) {
        const auto type = databaseServer_.databaseType;
        escapeForStringLiteral(right, type == DatabaseTypeMySQL || type == DatabaseTypeMariaDB);
    }

    auto write = [&](const char* before, bool withRight, const char* after) {
        add(node, std::move(left));
        appendText(node, before);
        if (withRight)
            add(node, std::move(right));
        appendText(node, after);
    };
    switch (op) {
    case CompareOpNone: write(" ", true, ""); break;
    case CompareOpEqual: write(" = ", true, ""); break;
    case CompareOpNotEqual: write(" <> ", true, ""); break;
    case CompareOpLess: write(" < ", true, ""); break;
    case CompareOpLessOrEqual: write(" <= ", true, ""); break;
    case CompareOpGreater: write(" > ", true, ""); break;
    case CompareOpGreaterOrEqual: write(" >= ", true, ""); break;
    case CompareOpLike: write(" LIKE ", true, ""); break;
    case CompareOpNotLike: write(" NOT LIKE ", true, ""); break;
    case CompareOpContains: write(" LIKE '%", true, "%'"); break;
    case CompareOpNotContains: write(" NOT LIKE '%", true, "%'"); break;
    case CompareOpBeginsWith: write(" LIKE '", true, "%'"); break;
    case CompareOpNotBeginsWith: write(" NOT LIKE '", true, "%'"); break;
    case CompareOpEndsWith: write(" LIKE '%", true, "'"); break;
    case CompareOpNotEndsWith: write(" NOT LIKE '%", true, "'"); break;
    case CompareOpIsNull: write(" IS NULL", false, ""); break;
    case CompareOpIsNotNull: write(" IS NOT NULL", false, ""); break;
    // The empty string literal: "" would be read as an identifier by most dialects.
    case CompareOpIsEmpty: write(" = ''", false, ""); break;
    case CompareOpIsNotEmpty: write(" <> ''", false, ""); break;
    case CompareOpBetween: write(" BETWEEN ", true, ""); break;
    case CompareOpNotBetween: write(" NOT BETWEEN ", true, ""); break;
    case CompareOpIn: write(" IN (", true, ")"); break;
    case CompareOpNotIn: write(" NOT IN (", true, ")"); break;
    default: break;
    }
    node.updateLength();
    node.tokenRanges[ComponentRangePartComparison] = {0, node.length};

    add(node, stringifyConditionConnective(comparison, indent));
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLBracketedConditionComponent(
    SQLBracketedConditionComponent* condition, int32_t indent)
{
    Node node;
    if (condition->negated)
        appendText(node, "NOT ");
    appendText(node, "(");
    appendLine(node, indent + 1);
    add(node, stringifyComponent(condition->inner, indent + 1, ChildFunction()));
    appendLine(node, indent);
    appendText(node, ")");
    add(node, stringifyConditionConnective(condition, indent));
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLConditionValueComponent(
    SQLConditionValueComponent* condition, int32_t indent, int32_t listMode)
{
    Node node;
    if (condition->negated)
        appendText(node, "NOT ");

    int32_t mode = listMode;
    if (mode == -1) {
        auto option = options_.find(kValueListModeOption);
        mode = option != options_.end() ? option->second.toInteger() : 1;
    }
    size_t places = 1;
    std::string_view separator;
    if (mode == 1) {
        places = condition->values.size();
        separator = ",";
    } else if (mode == 2) {
        places = 2;
        separator = " AND ";
    }

    int64_t written = 0;
    for (size_t place = 0; place < places; ++place) {
        if (written > 0 && !separator.empty()) {
            appendText(node, separator);
            written += int64_t(separator.size());
        }
        if (place < condition->values.size() && condition->values[place]) {
            Node value = stringifyComponent(condition->values[place], indent, ChildFunction());
            written += sizeOf(value);
            add(node, std::move(value));
        }
    }

    add(node, stringifyConditionConnective(condition, indent));
    finish(node);
    return node;
}

} // namespace YX
