// A statement and its clauses: the Scope of each statement, the select list,
// FROM with its tree walk, WHERE and HAVING, GROUP BY and ORDER BY.

#include <unordered_map>

#include "model/components.h"
#include "model/multiple_schema_check.h"
#include "model/source_tree_search.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;

namespace {

// Pops the Scope pushed for a statement however its writing ends.
struct ScopeGuard {
    std::vector<YXQueryComponentStringifier_SQL::Scope>& stack;
    ~ScopeGuard() { stack.pop_back(); }
};

} // namespace

const YXQueryComponentStringifier_SQL::Scope& YXQueryComponentStringifier_SQL::currentScope() const
{
    static const Scope empty;
    return scopeStack_.empty() ? empty : scopeStack_.back();
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLSelectStmtComponent(SQLSelectStmtComponent* statement,
                                                                                int32_t indent)
{
    Scope scope;
    if (statement->sourceExpr) {
        scope.sources = collectSourceTreeComponents(statement->sourceExpr->root);
        scope.multipleSchemasInvolved = Tools::checkMultipleSchemaInvolved(statement->sourceExpr);
    }
    if (!scopeStack_.empty())
        scope.qualifierInferred = scopeStack_.back().qualifierInferred;
    else if (statement->selectColumnExpr)
        scope.qualifierInferred = statement->selectColumnExpr->qualifierInferred;
    scopeStack_.push_back(std::move(scope));
    ScopeGuard pop{scopeStack_};

    Node node;
    if (statement->selectColumnExpr)
        add(node, stringifyExpr_ELEMSQLSelectColumnExpr(statement->selectColumnExpr, indent,
                                                        TopLevelQueryComponentElementSelectColumns));
    if (statement->sourceExpr)
        add(node, stringifyExpr_ELEMSQLSourceExpr(statement->sourceExpr, indent, TopLevelQueryComponentElementSource));
    if (statement->whereExpr)
        add(node, stringifyExpr_ELEMSQLConditionExpr(statement->whereExpr, indent, TopLevelQueryComponentElementWhere));
    if (statement->groupByExpr)
        add(node, stringifyExpr_ELEMSQLColumnExpr(statement->groupByExpr, indent, TopLevelQueryComponentElementGroupBy));
    if (statement->havingExpr)
        add(node, stringifyExpr_ELEMSQLConditionExpr(statement->havingExpr, indent, TopLevelQueryComponentElementHaving));
    if (statement->orderByExpr)
        add(node, stringifyExpr_ELEMSQLColumnExpr(statement->orderByExpr, indent, TopLevelQueryComponentElementOrderBy));
    if (statement->limitExpr)
        add(node, stringifyExpr_ELEMSQLLimitExpr(statement, statement->limitExpr, indent,
                                                 TopLevelQueryComponentElementLimit));
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLSelectColumnExpr(ELEMSQLSelectColumnExpr* element,
                                                                            int32_t indent,
                                                                            TopLevelQueryComponentElementEnum)
{
    Node node = textNode("SELECT");
    // The modifier is kept for an empty list too: SELECT DISTINCT * is not SELECT *.
    if (!element->modifier.empty())
        node.appendChild(" " + element->modifier);
    node.appendChild(newline(indent + 1));
    if (element->columns.empty()) {
        node.appendChild("*");
        return finished(std::move(node));
    }
    for (size_t i = 0; i < element->columns.size(); ++i) {
        if (i > 0)
            node.appendChild(", " + newline(indent + 1));
        add(node, stringifyComponent(element->columns[i], indent + 1, ChildFunction()));
    }
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLSourceExpr(ELEMSQLSourceExpr* element, int32_t indent,
                                                                      TopLevelQueryComponentElementEnum)
{
    if (!element->root || !element->root->value)
        return Node();

    // The texts of the nodes below a node are made first, from the bottom up
    // (a join's sides at its own indentation, a bracket's inside one deeper),
    // and picked up when the node above asks for them: a FROM tree of any
    // shape and depth is written without deep recursion.
    struct Made {
        int32_t indent;
        Node node;
    };
    std::unordered_map<const YXSourceTreeNode*, Made> made;

    std::function<Node(const YXSourceTreeNode*, int32_t)> walk;
    auto walkOne = [&](const YXSourceTreeNode* treeNode, int32_t at) {
        Node node;
        ChildFunction child = [&walk, treeNode](int32_t side, int32_t childIndent) {
            const YXSourceTreeNode* next = nullptr;
            if (side == 0 || side == 2)
                next = treeNode->first;
            else if (side == 1)
                next = treeNode->second;
            return walk(next, childIndent);
        };
        Node value = stringifyComponent(treeNode->value, at, std::move(child));
        if (!isEmpty(value))
            add(node, std::move(value));
        return finished(std::move(node));
    };
    walk = [&](const YXSourceTreeNode* treeNode, int32_t at) {
        if (!treeNode)
            return Node();
        auto found = made.find(treeNode);
        if (found != made.end() && found->second.indent == at) {
            Node node = std::move(found->second.node);
            made.erase(found);
            return node;
        }
        // The nodes below, parents before children; made in reverse order.
        std::vector<std::pair<const YXSourceTreeNode*, int32_t>> below;
        auto addChildren = [&below](const YXSourceTreeNode* n, int32_t nIndent) {
            if (dynamic_cast<SQLJoinSourceNodeComponent*>(n->value)) {
                if (n->first)
                    below.emplace_back(n->first, nIndent);
                if (n->second)
                    below.emplace_back(n->second, nIndent);
            } else if (dynamic_cast<SQLBracketedSourceNodeComponent*>(n->value) && n->first) {
                below.emplace_back(n->first, nIndent + 1);
            }
        };
        addChildren(treeNode, at);
        for (size_t k = 0; k < below.size(); ++k)
            addChildren(below[k].first, below[k].second);
        for (size_t k = below.size(); k-- > 0;)
            made[below[k].first] = {below[k].second, walkOne(below[k].first, below[k].second)};
        return walkOne(treeNode, at);
    };

    Node node = textNode(newline(indent) + "FROM" + newline(indent + 1));
    add(node, walk(element->root, indent + 1));
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLConditionExpr(ELEMSQLConditionExpr* element, int32_t indent,
                                                                         TopLevelQueryComponentElementEnum kind)
{
    if (!element->first)
        return Node();
    Node node = textNode(newline(indent) + (kind == TopLevelQueryComponentElementHaving ? "HAVING" : "WHERE"));
    Node head = stringifyComponent(element->first, indent + 1, ChildFunction());
    if (!isEmpty(head)) {
        node.appendChild(newline(indent + 1));
        add(node, std::move(head));
    }
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLColumnExpr(ELEMSQLColumnExpr* element, int32_t indent,
                                                                      TopLevelQueryComponentElementEnum kind)
{
    if (element->columns.empty())
        return Node();
    Node node = textNode(newline(indent) + (kind == TopLevelQueryComponentElementOrderBy ? "ORDER BY" : "GROUP BY") +
                         newline(indent + 1));
    for (size_t i = 0; i < element->columns.size(); ++i) {
        SQLAbstractColumnComponent* column = element->columns[i];
        if (i > 0)
            node.appendChild(", " + newline(indent + 1));
        add(node, stringifyComponent(column, indent + 1, ChildFunction()));
        auto* order = column ? dynamic_cast<SQLAbstractColumnComponent::ExtraDataOrderDirection*>(column->extraData)
                             : nullptr;
        if (order && order->direction == OrderDirectionAscending)
            node.appendChild(" ASC");
        else if (order && order->direction == OrderDirectionDescending)
            node.appendChild(" DESC");
    }
    return finished(std::move(node));
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*, ELEMSQLLimitExpr*,
                                                                     int32_t, TopLevelQueryComponentElementEnum)
{
    return Node();
}

} // namespace YX
