/*
 * Turns a parsed select statement into one line of text that a test can compare with an expected
 * string. dumpStatement collects the clauses that are present, in the order select, from, where,
 * group, having, order, limit, and joins them with bars. Dumper finds the type of each component
 * by dynamic casts and prints a marker starting with a question mark for a type it doesn't know.
 * Its methods call one another: tree prints join conditions through chain, chain goes through
 * condition and operand down to column, and a subquery source calls dumpStatement again.
 */
#include "sql/parser/tree_dump.h"

#include <sstream>
#include <vector>

#include "model/components.h"

namespace YX::Test {

using namespace Component;
using namespace Component::SQL;

namespace {

struct Dumper {
    // Set by dumpStatement for one statement; a nested subquery gets a Dumper of its own, so its
    // sel= numbers count within its own select list.
    const ELEMSQLSelectColumnExpr* selectList = nullptr;

    static std::string join(const std::vector<std::string>& parts, const char* separator)
    {
        std::string out;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i)
                out += separator;
            out += parts[i];
        }
        return out;
    }

    // An alias wins over the table name, and qualifiers are left out; a source without alias that
    // is no identifier gives a question mark. The source must not be null.
    static std::string sourceKey(const SQLAbstractSourceComponent* source)
    {
        if (!source->alias.empty())
            return source->alias;
        if (auto* identifier = dynamic_cast<const SQLIdentifierSourceComponent*>(source))
            return identifier->objectName;
        return "?";
    }

    // A field b with qualifier t, source t and direction 1 becomes F{t.b src=t dir=1}.
    std::string column(const AbstractQueryComponent* component) const
    {
        if (!component)
            return "null";
        std::string out;
        if (auto* field = dynamic_cast<const SQLFieldColumnComponent*>(component)) {
            std::vector<std::string> parts = field->qualifierPath;
            // A field that is named "*" (quoted in SQL) is told from all columns.
            parts.push_back(field->allColumns ? "*" : field->fieldName == "*" ? "\"*\"" : field->fieldName);
            out = "F{" + join(parts, ".");
            if (field->source)
                out += " src=" + sourceKey(field->source);
            if (!field->functionName.empty())
                out += " fn=" + field->functionName;
            if (field->aliasedSelectColumn) {
                out += " sel=";
                // Finds the column by address, not by name, so two columns that look the same are
                // told apart. The second one in the list gives sel=1, and one outside the list
                // gives sel=?.
                size_t i = 0;
                while (selectList && i < selectList->columns.size() &&
                       selectList->columns[i] != field->aliasedSelectColumn)
                    ++i;
                out += selectList && i < selectList->columns.size() ? std::to_string(i) : "?";
            }
        } else if (auto* expression = dynamic_cast<const SQLAnyExpressionColumnComponent*>(component)) {
            out = "E{'" + expression->expression + "'";
        } else {
            return "?column";
        }
        auto* columnBase = static_cast<const SQLAbstractColumnComponent*>(component);
        if (!columnBase->alias.empty())
            out += " as=" + columnBase->alias;
        // A null extraData or one of another type fails the cast and prints no dir, which differs
        // from dir=0.
        if (auto* direction =
                dynamic_cast<const SQLAbstractColumnComponent::ExtraDataOrderDirection*>(columnBase->extraData))
            out += " dir=" + std::to_string(direction->direction);
        return out + "}";
    }

    std::string columns(const std::vector<SQLAbstractColumnComponent*>& list) const
    {
        std::vector<std::string> parts;
        for (auto* c : list)
            parts.push_back(column(c));
        return join(parts, ", ");
    }

    std::string chain(const SQLAbstractConditionComponent* head) const
    {
        std::vector<std::string> parts;
        for (auto* c = head; c; c = c->next)
            parts.push_back(condition(c));
        return join(parts, " ");
    }

    // The connector is printed on the condition that holds it, before the negation, so both
    // together give AND:NOT: in front of the body.
    std::string condition(const SQLAbstractConditionComponent* c) const
    {
        std::string out;
        if (c->connector == LogicalOpAnd)
            out += "AND:";
        else if (c->connector == LogicalOpOr)
            out += "OR:";
        else if (c->connector != LogicalOpNone)
            out += std::to_string(c->connector) + ":";
        if (c->negated)
            out += "NOT:";
        if (auto* value = dynamic_cast<const SQLConditionValueComponent*>(c)) {
            std::vector<std::string> parts;
            for (auto* v : value->values)
                parts.push_back(column(v));
            out += "V{" + join(parts, ", ") + "}";
        } else if (auto* compare = dynamic_cast<const SQLCompareConditionComponent*>(c)) {
            out += "C{" + std::to_string(compare->compareOp) + " " + operand(compare->left) + " " +
                   operand(compare->right) + "}";
        } else if (auto* bracket = dynamic_cast<const SQLBracketedConditionComponent*>(c)) {
            out += "(" + chain(bracket->inner) + ")";
        } else {
            out += "?condition";
        }
        return out;
    }

    // Square brackets mark an operand that is a chain of several conditions, as in [V{F{a}}
    // AND:V{F{b}}]; without them the end of the operand would not show.
    std::string operand(const AbstractQueryComponent* component) const
    {
        if (!component)
            return "null";
        if (auto* c = dynamic_cast<const SQLAbstractConditionComponent*>(component)) {
            if (!c->next)
                return chain(c);
            return "[" + chain(c) + "]";
        }
        return column(component);
    }

    std::string tree(const YXSourceTreeNode* node) const
    {
        if (!node)
            return "-";
        // A null value matches none of the casts and ends as ?source, so value->alias below is
        // reached only with a component.
        const SQLAbstractSourceComponent* value = node->value;
        std::string out;
        if (auto* identifier = dynamic_cast<const SQLIdentifierSourceComponent*>(value)) {
            std::vector<std::string> parts = identifier->qualifierPath;
            parts.push_back(identifier->objectName);
            out = "T{" + join(parts, ".");
        } else if (auto* join = dynamic_cast<const SQLJoinSourceNodeComponent*>(value)) {
            out = "J{" + std::to_string(join->joinType) + " '" + join->customJoinText + "' " + tree(node->first) +
                  ", " + tree(node->second);
            if (join->condition)
                out += (join->usingClause ? " using=" : " on=") + chain(join->condition);
        } else if (dynamic_cast<const SQLBracketedSourceNodeComponent*>(value)) {
            out = "B{" + tree(node->first);
        } else if (auto* expression = dynamic_cast<const SQLAnyExpressionSourceComponent*>(value)) {
            out = "X{'" + expression->expression + "'";
        } else if (auto* subquery = dynamic_cast<const SQLSubquerySourceComponent*>(value)) {
            out = "Q{" + (subquery->statement ? dumpStatement(*subquery->statement) : std::string("null"));
        } else {
            return "?source";
        }
        if (!value->alias.empty())
            out += " as=" + value->alias;
        // Closes the brace that the matching branch opened, so the alias lands inside it: in
        // B{T{t} as=w} the alias w belongs to the bracket, not to t.
        return out + "}";
    }
};

} // namespace

// The clause pointers of the statement must not be null, even for clauses the SQL doesn't have;
// absence shows as an empty list, a null first or a null root inside them.
std::string dumpStatement(const SQLSelectStmtComponent& statement)
{
    Dumper dumper;
    dumper.selectList = statement.selectColumnExpr;
    std::vector<std::string> clauses;

    const ELEMSQLSelectColumnExpr& selectList = *statement.selectColumnExpr;
    if (!selectList.columns.empty() || !selectList.modifier.empty() || selectList.qualifierInferred) {
        std::string text = "select: ";
        if (selectList.qualifierInferred)
            text += "inferred ";
        if (!selectList.modifier.empty())
            text += selectList.modifier + " ";
        clauses.push_back(text + dumper.columns(selectList.columns));
    }
    if (statement.sourceExpr->root)
        clauses.push_back("from: " + dumper.tree(statement.sourceExpr->root));
    if (statement.whereExpr->first)
        clauses.push_back("where: " + dumper.chain(statement.whereExpr->first));
    if (!statement.groupByExpr->columns.empty())
        clauses.push_back("group: " + dumper.columns(statement.groupByExpr->columns));
    if (statement.havingExpr->first)
        clauses.push_back("having: " + dumper.chain(statement.havingExpr->first));
    if (!statement.orderByExpr->columns.empty())
        clauses.push_back("order: " + dumper.columns(statement.orderByExpr->columns));
    const ELEMSQLLimitExpr& limit = *statement.limitExpr;
    // These four values together mean that no limit is set, and one that differs prints the whole
    // clause: a rowCount of 3 alone gives limit: offset=-1 count=3 option=ONLY.
    if (limit.offset != -1 || limit.rowCount != -1 || limit.percent || limit.option != "ONLY") {
        std::ostringstream text;
        text << "limit: offset=" << limit.offset << " count=" << limit.rowCount;
        if (limit.percent)
            text << " percent";
        text << " option=" << limit.option;
        clauses.push_back(text.str());
    }
    // Tells a statement without clauses from a missing one, which tree prints as Q{null}.
    if (clauses.empty())
        return "<empty>";
    return Dumper::join(clauses, " | ");
}

} // namespace YX::Test
