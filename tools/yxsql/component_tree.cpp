#include "tools/yxsql/component_tree.h"

#include <cstdint>
#include <vector>

#include "model/components.h"

namespace YX::Tool {

namespace {

using namespace Component::SQL;
using Component::AbstractQueryComponent;

const char* const kCompareOps[] = {"=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "contains",
                                   "does not contain", "begins with", "does not begin with", "ends with",
                                   "does not end with", "IS NULL", "IS NOT NULL", "= ''", "<> ''", "BETWEEN",
                                   "NOT BETWEEN", "IN", "NOT IN"};
const char* const kJoinTypes[] = {"custom", "comma", "INNER", "LEFT", "RIGHT", "CROSS", "FULL OUTER"};

std::string joined(const std::vector<std::string>& parts, const std::string& last)
{
    std::string out;
    for (const std::string& p : parts)
        out += p + ".";
    return out + last;
}

std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

// One thing to print: a clause heading (no component) or a component, with
// the FROM-tree node that holds it, if any.
struct Entry {
    int depth;
    std::string label;
    const AbstractQueryComponent* component = nullptr;
    const YXSourceTreeNode* node = nullptr;
};

class Printer {
public:
    Printer(const std::string& text, const ComponentRangeMap& ranges) : text_(text), ranges_(ranges) {}

    std::string print(const SQLSelectStmtComponent& statement)
    {
        pending_.push_back({0, "", &statement});
        while (!pending_.empty()) {
            Entry e = pending_.back();
            pending_.pop_back();
            line(e);
            children(e);
        }
        return out_;
    }

private:
    const std::string& text_;
    const ComponentRangeMap& ranges_;
    std::vector<Entry> pending_;
    std::string out_;

    std::string range(const AbstractQueryComponent* c) const
    {
        auto it = ranges_.find({const_cast<AbstractQueryComponent*>(c), ComponentRangePartWhole});
        if (it == ranges_.end())
            return "  (no range)";
        std::string piece = text_.substr(size_t(it->second.start), size_t(it->second.length));
        const size_t lineEnd = piece.find('\n');
        if (lineEnd != std::string::npos)
            piece = piece.substr(0, lineEnd) + " ...";
        // Half open, from its first byte to one past its last.
        return "  [" + std::to_string(it->second.start) + ", " +
               std::to_string(int64_t(it->second.start) + it->second.length) + ") " + quoted(piece);
    }

    static std::string describe(const AbstractQueryComponent* c)
    {
        if (!c)
            return "(none)";
        std::string alias;
        if (auto* column = dynamic_cast<const SQLAbstractColumnComponent*>(c); column && !column->alias.empty())
            alias = " AS " + column->alias;
        if (auto* source = dynamic_cast<const SQLAbstractSourceComponent*>(c); source && !source->alias.empty())
            alias = " AS " + source->alias;
        std::string negated;
        if (auto* condition = dynamic_cast<const SQLAbstractConditionComponent*>(c); condition && condition->negated)
            negated = "NOT ";
        if (dynamic_cast<const SQLSelectStmtComponent*>(c))
            return "statement";
        if (auto* f = dynamic_cast<const SQLFieldColumnComponent*>(c)) {
            std::string name = joined(f->qualifierPath, f->allColumns ? "*" : f->fieldName);
            if (!f->functionName.empty())
                name = f->functionName + "(" + name + ")";
            return "field " + name + alias + (f->aliasedSelectColumn ? " (names a select-list alias)" : "");
        }
        if (auto* e = dynamic_cast<const SQLAnyExpressionColumnComponent*>(c))
            return "expression " + quoted(e->expression) + alias;
        if (auto* t = dynamic_cast<const SQLIdentifierSourceComponent*>(c))
            return "table " + joined(t->qualifierPath, t->objectName) + alias;
        if (auto* j = dynamic_cast<const SQLJoinSourceNodeComponent*>(c)) {
            std::string kind = j->joinType >= 1 && j->joinType <= 6 ? kJoinTypes[j->joinType]
                                                                    : "custom " + quoted(j->customJoinText);
            return "join " + kind + (j->usingClause ? " USING" : "") + alias;
        }
        if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(c))
            return "parenthesised sources" + alias;
        if (dynamic_cast<const SQLSubquerySourceComponent*>(c))
            return "subquery" + alias;
        if (auto* x = dynamic_cast<const SQLAnyExpressionSourceComponent*>(c))
            return "source expression " + quoted(x->expression) + alias;
        if (dynamic_cast<const SQLConditionValueComponent*>(c))
            return negated + "values";
        if (auto* k = dynamic_cast<const SQLCompareConditionComponent*>(c)) {
            const int32_t op = k->compareOp;
            return negated + "comparison " + (op >= 0 && op <= 21 ? kCompareOps[op] : "(none)");
        }
        if (dynamic_cast<const SQLBracketedConditionComponent*>(c))
            return negated + "parenthesised conditions";
        return "component";
    }

    void line(const Entry& e)
    {
        out_ += std::string(size_t(e.depth) * 2, ' ');
        if (!e.component && !e.node) {
            out_ += e.label + "\n";
            return;
        }
        out_ += (e.label.empty() ? "" : e.label + ": ") + describe(e.component) +
                (e.component ? range(e.component) : "") + "\n";
    }

    // Children are pushed in reverse, so that they print in order.
    void children(const Entry& e)
    {
        std::vector<Entry> kids;
        const int d = e.depth + 1;
        // The connective of each later element of a chain stands before it.
        auto chain = [&](const SQLAbstractConditionComponent* c, int depth) {
            for (bool head = true; c; c = c->next, head = false) {
                const char* word = head ? "" : c->connector == LogicalOpAnd ? "AND" : c->connector == LogicalOpOr ? "OR" : "?";
                kids.push_back({depth, word, c});
            }
        };
        const AbstractQueryComponent* c = e.component;
        if (!c && !e.node)
            return;
        if (auto* s = dynamic_cast<const SQLSelectStmtComponent*>(c)) {
            auto heading = [&](const std::string& label, bool present) {
                if (present)
                    kids.push_back({d, label});
            };
            auto& select = *s->selectColumnExpr;
            heading("SELECT" + (select.modifier.empty() ? "" : " " + select.modifier), true);
            for (auto* column : select.columns)
                kids.push_back({d + 1, "", column});
            heading("FROM", s->sourceExpr->root != nullptr);
            if (s->sourceExpr->root)
                kids.push_back({d + 1, "", s->sourceExpr->root->value, s->sourceExpr->root});
            heading("WHERE", s->whereExpr->first != nullptr);
            chain(s->whereExpr->first, d + 1);
            heading("GROUP BY", !s->groupByExpr->columns.empty());
            for (auto* column : s->groupByExpr->columns)
                kids.push_back({d + 1, "", column});
            heading("HAVING", s->havingExpr->first != nullptr);
            chain(s->havingExpr->first, d + 1);
            heading("ORDER BY", !s->orderByExpr->columns.empty());
            for (auto* column : s->orderByExpr->columns)
                kids.push_back({d + 1, "", column});
            const ELEMSQLLimitExpr& limit = *s->limitExpr;
            if (limit.offset != -1 || limit.rowCount != -1)
                heading("LIMIT offset " + std::to_string(limit.offset) + ", row count " +
                            std::to_string(limit.rowCount) + (limit.percent ? " PERCENT" : "") + " " + limit.option,
                        true);
        } else if (e.node) {
            if (e.node->first)
                kids.push_back({d, dynamic_cast<const SQLJoinSourceNodeComponent*>(c) ? "left" : "inside",
                                e.node->first->value, e.node->first});
            if (e.node->second)
                kids.push_back({d, "right", e.node->second->value, e.node->second});
            if (auto* j = dynamic_cast<const SQLJoinSourceNodeComponent*>(c); j && j->condition) {
                kids.push_back({d, j->usingClause ? "USING" : "ON"});
                chain(j->condition, d + 1);
            }
            if (auto* q = dynamic_cast<const SQLSubquerySourceComponent*>(c); q && q->statement)
                kids.push_back({d, "", q->statement});
        } else if (auto* k = dynamic_cast<const SQLCompareConditionComponent*>(c)) {
            kids.push_back({d, "left", k->left});
            if (k->right)
                kids.push_back({d, "right", k->right});
        } else if (auto* v = dynamic_cast<const SQLConditionValueComponent*>(c)) {
            for (auto* value : v->values)
                kids.push_back({d, "", value});
        } else if (auto* b = dynamic_cast<const SQLBracketedConditionComponent*>(c)) {
            chain(b->inner, d);
        }
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            pending_.push_back(*it);
    }
};

} // namespace

std::string describeTree(const SQLSelectStmtComponent& statement, const std::string& text,
                         const ComponentRangeMap& ranges)
{
    return Printer(text, ranges).print(statement);
}

} // namespace YX::Tool
