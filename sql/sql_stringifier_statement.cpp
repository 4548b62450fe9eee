// A statement and its clauses: the Scope of each statement, the select list,
// FROM with its tree walk, WHERE and HAVING, GROUP BY and ORDER BY.

#include <string>
#include <utility>
#include <vector>

#include "model/component_type_test.h"
#include "model/components.h"
#include "model/multiple_schema_check.h"
#include "model/source_tree_search.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;
using Component::TypeTest;

namespace {

// Pops what was pushed for a statement however its writing ends.
template <typename T> struct PopGuard {
    std::vector<T>& stack;
    ~PopGuard() { stack.pop_back(); }
};

SourceWalkEntry entryOf(const YXSourceTreeNode* node, int32_t depth)
{
    return SourceWalkEntry{node, node->value, node->first, node->second, depth, {-1, -1}};
}

// The walk of a FROM tree that its writing follows, parents before children
// (breadth first): a join's sides at its own depth, a bracket's inside one
// deeper.
std::vector<SourceWalkEntry> walkFromTree(const YXSourceTreeNode* root)
{
    std::vector<SourceWalkEntry> entries;
    if (!root)
        return entries;
    entries.push_back(entryOf(root, 0));
    for (size_t k = 0; k < entries.size(); ++k) {
        const TypeTest type(entries[k].value);
        auto below = [&](int which, const YXSourceTreeNode* node, int32_t depth) {
            entries[k].side[which] = static_cast<int32_t>(entries.size());
            entries.push_back(entryOf(node, depth));
        };
        const int32_t depth = entries[k].depth;
        if (type.as<SQLJoinSourceNodeComponent>()) {
            if (const YXSourceTreeNode* first = entries[k].first)
                below(0, first, depth);
            if (const YXSourceTreeNode* second = entries[k].second)
                below(1, second, depth);
        } else if (entries[k].first && type.as<SQLBracketedSourceNodeComponent>()) {
            below(0, entries[k].first, depth + 1);
        }
    }
    return entries;
}

// The writing of a FROM tree from its walk. The texts of the nodes below a
// node are made first, from the bottom up, and picked up when the node above
// asks for them through its child function: a FROM tree of any shape and
// depth is written without deep recursion. A text waits in a slot of its own
// only until it is taken, so the slots in use stay few however large the
// tree.
class SourceTreeWriter {
public:
    SourceTreeWriter(YXQueryComponentStringifier_SQL& writer, std::vector<SourceWalkEntry> entries, int32_t indent)
        : writer_(writer), entries_(std::move(entries)), indent_(indent), slotOf_(entries_.size(), -1)
    {
    }

    Node write()
    {
        if (entries_.empty())
            return Node();
        for (size_t k = entries_.size(); k-- > 1;) {
            Node made = writeOne(k);
            slotOf_[k] = keep(std::move(made));
        }
        return writeOne(0);
    }

private:
    int32_t indentOf(size_t k) const { return indent_ + entries_[k].depth; }

    int32_t keep(Node&& made)
    {
        if (freeSlots_.empty()) {
            slots_.push_back(std::move(made));
            return static_cast<int32_t>(slots_.size() - 1);
        }
        const int32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[size_t(slot)] = std::move(made);
        return slot;
    }

    // A side as the child function hands it out: the text made for it when it
    // was made at the indentation asked for, else written afresh.
    Node side(size_t k, int32_t which, int32_t indent)
    {
        const SourceWalkEntry& e = entries_[k];
        const YXSourceTreeNode* next = which == 0 || which == 2 ? e.first : which == 1 ? e.second : nullptr;
        if (!next)
            return Node();
        const int32_t at = e.side[which == 1 ? 1 : 0];
        if (at >= 0 && slotOf_[size_t(at)] >= 0 && entries_[size_t(at)].node == next &&
            indentOf(size_t(at)) == indent) {
            const int32_t slot = std::exchange(slotOf_[size_t(at)], -1);
            Node made = std::move(slots_[size_t(slot)]);
            freeSlots_.push_back(slot);
            return made;
        }
        return SourceTreeWriter(writer_, walkFromTree(next), indent).write();
    }

    Node writeOne(size_t k)
    {
        // Two words of capture: the function keeps them without allocating.
        ChildFunction child = [self = this, k](int32_t which, int32_t childIndent) {
            return self->side(k, which, childIndent);
        };
        // The walk's own node would hold nothing but a non-empty value.
        Node value = writer_.stringifyComponent(entries_[k].value, indentOf(k), std::move(child));
        if (isEmpty(value))
            return Node();
        return value;
    }

    using ChildFunction = YXQueryComponentStringifier::ChildFunction;
    YXQueryComponentStringifier_SQL& writer_;
    std::vector<SourceWalkEntry> entries_;
    int32_t indent_;
    std::vector<int32_t> slotOf_; // where the text made for each entry waits, until taken
    std::vector<Node> slots_;
    std::vector<int32_t> freeSlots_;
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
    SourceWalk walk;
    if (statement->sourceExpr) {
        walk.root = statement->sourceExpr->root;
        walk.entries = walkFromTree(walk.root);
        scope.sources = collectSourceTreeComponents<SQLAbstractSourceComponent>(walk.root);
        scope.multipleSchemasInvolved = Tools::checkMultipleSchemaInvolved(statement->sourceExpr);
    }
    if (!scopeStack_.empty())
        scope.qualifierInferred = scopeStack_.back().qualifierInferred;
    else if (statement->selectColumnExpr)
        scope.qualifierInferred = statement->selectColumnExpr->qualifierInferred;
    scopeStack_.push_back(std::move(scope));
    PopGuard<Scope> pop{scopeStack_};
    sourceWalks_.push_back(std::move(walk));
    PopGuard<SourceWalk> popWalk{sourceWalks_};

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
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLSelectColumnExpr(ELEMSQLSelectColumnExpr* element,
                                                                            int32_t indent,
                                                                            TopLevelQueryComponentElementEnum)
{
    Node node;
    node.text = "SELECT";
    // The modifier is kept for an empty list too: SELECT DISTINCT * is not SELECT *.
    if (!element->modifier.empty()) {
        node.text += ' ';
        node.text += element->modifier;
    }
    appendNewline(node.text, indent + 1);
    if (element->columns.empty()) {
        node.text += '*';
        finish(node);
        return node;
    }
    node.children.reserve(2 * element->columns.size());
    for (size_t i = 0; i < element->columns.size(); ++i) {
        if (i > 0) {
            appendText(node, ", ");
            appendLine(node, indent + 1);
        }
        add(node, stringifyComponent(element->columns[i], indent + 1, ChildFunction()));
    }
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLSourceExpr(ELEMSQLSourceExpr* element, int32_t indent,
                                                                      TopLevelQueryComponentElementEnum)
{
    if (!element->root || !element->root->value)
        return Node();

    Node node;
    appendNewline(node.text, indent);
    node.text += "FROM";
    appendNewline(node.text, indent + 1);
    // The walk made with the statement's Scope, unless this tree is another.
    std::vector<SourceWalkEntry> walk;
    if (!sourceWalks_.empty() && sourceWalks_.back().root == element->root && !sourceWalks_.back().entries.empty()) {
        walk = std::move(sourceWalks_.back().entries);
        sourceWalks_.back().entries.clear();
    } else {
        walk = walkFromTree(element->root);
    }
    add(node, SourceTreeWriter(*this, std::move(walk), indent + 1).write());
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLConditionExpr(ELEMSQLConditionExpr* element, int32_t indent,
                                                                         TopLevelQueryComponentElementEnum kind)
{
    if (!element->first)
        return Node();
    Node node;
    appendNewline(node.text, indent);
    node.text += kind == TopLevelQueryComponentElementHaving ? "HAVING" : "WHERE";
    Node head = stringifyComponent(element->first, indent + 1, ChildFunction());
    if (!isEmpty(head)) {
        appendLine(node, indent + 1);
        add(node, std::move(head));
    }
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLColumnExpr(ELEMSQLColumnExpr* element, int32_t indent,
                                                                      TopLevelQueryComponentElementEnum kind)
{
    if (element->columns.empty())
        return Node();
    Node node;
    appendNewline(node.text, indent);
    node.text += kind == TopLevelQueryComponentElementOrderBy ? "ORDER BY" : "GROUP BY";
    appendNewline(node.text, indent + 1);
    node.children.reserve(2 * element->columns.size());
    for (size_t i = 0; i < element->columns.size(); ++i) {
        SQLAbstractColumnComponent* column = element->columns[i];
        if (i > 0) {
            appendText(node, ", ");
            appendLine(node, indent + 1);
        }
        add(node, stringifyComponent(column, indent + 1, ChildFunction()));
        auto* order = column ? dynamic_cast<SQLAbstractColumnComponent::ExtraDataOrderDirection*>(column->extraData)
                             : nullptr;
        if (order && order->direction == OrderDirectionAscending)
            appendText(node, " ASC");
        else if (order && order->direction == OrderDirectionDescending)
            appendText(node, " DESC");
    }
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyExpr_ELEMSQLLimitExpr(SQLSelectStmtComponent*, ELEMSQLLimitExpr*,
                                                                     int32_t, TopLevelQueryComponentElementEnum)
{
    return Node();
}

} // namespace YX
