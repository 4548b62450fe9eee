// A statement and its clauses: the Scope of each statement, the select list,
// FROM with its tree walk, WHERE and HAVING, GROUP BY and ORDER BY.

#include <string>
#include <vector>

#include "model/components.h"
#include "sql/sql_stringifier_types.h"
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

// The tree walk of a FROM clause. The texts of the nodes below a node are
// made first, from the bottom up (a join's sides at its own indentation, a
// bracket's inside one deeper), and picked up when the node above asks for
// them through its child function: a FROM tree of any shape and depth is
// written without deep recursion. A text waits in a slot of its own only
// until it is taken, so the slots in use stay few however large the tree.
class SourceTreeWriter {
public:
    SourceTreeWriter(YXQueryComponentStringifier_SQL& writer, const YXSourceTreeNode* root, int32_t indent)
        : writer_(writer)
    {
        // Parents before children; the sides of entry k are the entries side[0] and side[1] of it.
        entries_.push_back(Entry{root, indent});
        for (size_t k = 0; k < entries_.size(); ++k) {
            const YXSourceTreeNode* n = entries_[k].node;
            const int32_t at = entries_[k].indent;
            if (as<SQLJoinSourceNodeComponent>(n->value)) {
                if (n->first)
                    addBelow(k, 0, n->first, at);
                if (n->second)
                    addBelow(k, 1, n->second, at);
            } else if (n->first && as<SQLBracketedSourceNodeComponent>(n->value)) {
                addBelow(k, 0, n->first, at + 1);
            }
        }
    }

    Node write()
    {
        for (size_t k = entries_.size(); k-- > 1;) {
            Node made = writeOne(k);
            entries_[k].slot = keep(std::move(made));
        }
        return writeOne(0);
    }

private:
    struct Entry {
        const YXSourceTreeNode* node;
        int32_t indent;
        int32_t side[2] = {-1, -1};
        int32_t slot = -1; // where its text waits, until taken
    };

    void addBelow(size_t parent, int which, const YXSourceTreeNode* node, int32_t indent)
    {
        entries_[parent].side[which] = static_cast<int32_t>(entries_.size());
        entries_.push_back(Entry{node, indent});
    }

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
        const YXSourceTreeNode* n = entries_[k].node;
        const YXSourceTreeNode* next = which == 0 || which == 2 ? n->first : which == 1 ? n->second : nullptr;
        if (!next)
            return Node();
        const int32_t at = entries_[k].side[which == 1 ? 1 : 0];
        if (at >= 0) {
            Entry& e = entries_[size_t(at)];
            if (e.slot >= 0 && e.node == next && e.indent == indent) {
                Node made = std::move(slots_[size_t(e.slot)]);
                freeSlots_.push_back(e.slot);
                e.slot = -1;
                return made;
            }
        }
        return SourceTreeWriter(writer_, next, indent).write();
    }

    Node writeOne(size_t k)
    {
        // Two words of capture: the function keeps them without allocating.
        ChildFunction child = [self = this, k](int32_t which, int32_t childIndent) {
            return self->side(k, which, childIndent);
        };
        // The walk's own node would hold nothing but a non-empty value.
        Node value = writer_.stringifyComponent(entries_[k].node->value, entries_[k].indent, std::move(child));
        if (isEmpty(value))
            return Node();
        return value;
    }

    using ChildFunction = YXQueryComponentStringifier::ChildFunction;
    YXQueryComponentStringifier_SQL& writer_;
    std::vector<Entry> entries_;
    std::vector<Node> slots_;
    std::vector<int32_t> freeSlots_;
};

// What a statement's Scope knows of its FROM tree, in one pass over it with
// the writer's cheap type tests (a large tree is read from memory once, not
// once per question): every source in the model's walk order (pre-order, a
// join's `first` then `second`, a bracket's `first`; other values end the
// descent, a node without value yields nothing) and whether the tables name
// more than one schema.
void scanSources(const YXSourceTreeNode* root, YXQueryComponentStringifier_SQL::Scope& scope)
{
    const std::string* schema = nullptr; // the first one named
    std::vector<const YXSourceTreeNode*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        const YXSourceTreeNode* n = pending.back();
        pending.pop_back();
        if (!n || !n->value)
            continue;
        scope.sources.push_back(n->value);
        const TypeTest type(n->value);
        if (auto* identifier = type.as<SQLIdentifierSourceComponent>()) {
            if (!identifier->qualifierPath.empty()) {
                const std::string& named = identifier->qualifierPath.back();
                if (!schema)
                    schema = &named;
                else if (*schema != named)
                    scope.multipleSchemasInvolved = true;
            }
        }
        if (type.as<SQLJoinSourceNodeComponent>()) {
            pending.push_back(n->second);
            pending.push_back(n->first);
        } else if (type.as<SQLBracketedSourceNodeComponent>()) {
            pending.push_back(n->first);
        }
    }
}

Node writeSourceTree(YXQueryComponentStringifier_SQL& writer, const YXSourceTreeNode* root, int32_t indent)
{
    if (!root)
        return Node();
    return SourceTreeWriter(writer, root, indent).write();
}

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
        scanSources(statement->sourceExpr->root, scope);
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
    add(node, writeSourceTree(*this, element->root, indent + 1));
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
