/*
 * Turns a component tree into indented text with an explicit stack instead of recursion: the
 * printer pops an entry, writes its line and pushes its children. Clause headings travel on the
 * same stack as components, so the output follows the order in which children are listed. Entries
 * of the FROM clause carry a tree node beside the component, because the left and right sides hang
 * on the node. The kind of a component decides which record is read and how the line is worded.
 * The quoted text is cut from the statement by the offsets in the range map.
 */
#include "tools/yxsql/component_tree.h"

#include <cstdint>
#include <vector>

namespace YX::Tool {

namespace {

// Indexed by compareOp, so the order is fixed by the codes: 0 is "=", 14 is IS NULL, 21 is NOT IN.
// A new operator goes at the end and needs the bound in describe() raised with it.
const char* const kCompareOps[] = {"=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "contains",
                                   "does not contain", "begins with", "does not begin with", "ends with",
                                   "does not end with", "IS NULL", "IS NOT NULL", "= ''", "<> ''", "BETWEEN",
                                   "NOT BETWEEN", "IN", "NOT IN"};
// Indexed by joinType. describe() looks up 1 to 6 here and prints the join's own text for other
// values.
const char* const kJoinTypes[] = {"custom", "comma", "INNER", "LEFT", "RIGHT", "CROSS", "FULL OUTER"};

// An unchecked cast between the library's component types. The caller must have established the
// kind first, since a wrong one goes unnoticed here.
template <class To, class From>
To* as(From* p)
{
    return reinterpret_cast<To*>(p);
}

template <class To>
To* itemAt(const YXPointerList* list, size_t i)
{
    return static_cast<To*>(yx_getPointerListItem(list, i));
}

// Puts a dot after each part, so the parts a and b with last c give a.b.c, and an empty path gives
// c alone.
std::string joined(const YXStringList* parts, const std::string& last)
{
    std::string out;
    for (size_t i = 0; i < yx_getStringListCount(parts); ++i)
        out += std::string(yx_getStringListItem(parts, i)) + ".";
    return out + last;
}

std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

// One thing to print: a clause heading (no component) or a component, with
// the FROM-tree node that holds it, if any.
struct Entry {
    // Two spaces of indentation are written per level.
    int depth;
    // The whole line of a heading, or the prefix before the colon of a component, such as "left".
    // It stays empty where the position says enough.
    std::string label;
    AbstractQueryComponent* component = nullptr;
    ::YXBinaryTreeNode* node = nullptr;
};

// Keeps a reference to the text and a pointer to the ranges, so both must outlive the printer.
class Printer {
public:
    Printer(const std::string& text, const YXComponentRangeMap* ranges) : text_(text), ranges_(ranges) {}

    std::string print(SQLSelectStmtComponent* statement)
    {
        // The statement itself is the root at depth 0. A statement inside a subquery later enters
        // through the same stack, so deep nesting costs no call depth.
        pending_.push_back({0, "", as<AbstractQueryComponent>(statement)});
        while (!pending_.empty()) {
            Entry e = pending_.back();
            pending_.pop_back();
            // The line is written before the children are pushed, which puts a parent above its
            // children.
            line(e);
            children(e);
        }
        return out_;
    }

private:
    const std::string& text_;
    const YXComponentRangeMap* ranges_;
    std::vector<Entry> pending_;
    std::string out_;

    std::string range(AbstractQueryComponent* c) const
    {
        // Preset to -1, so that a lookup which writes nothing is reported as having no range.
        int32_t start = -1, length = -1;
        yx_findComponentRange(ranges_, c, YXComponentRangePartWhole, &start, &length);
        if (start < 0)
            return "  (no range)";
        // substr shortens a length that runs past the end but throws when start lies beyond it, so
        // the text must be the one that the ranges were made for.
        std::string piece = text_.substr(size_t(start), size_t(length));
        // Keeps one output line per component. The brackets still give the full range: start 7 and
        // length 30 print as [7, 37) even if the quoted piece stops at the first line break.
        const size_t lineEnd = piece.find('\n');
        if (lineEnd != std::string::npos)
            piece = piece.substr(0, lineEnd) + " ...";
        // Half open, from its first byte to one past its last.
        return "  [" + std::to_string(start) + ", " + std::to_string(int64_t(start) + length) + ") " + quoted(piece);
    }

    static std::string aliasOf(const char* alias)
    {
        return *alias ? std::string(" AS ") + alias : std::string();
    }

    static std::string describe(AbstractQueryComponent* c)
    {
        if (!c)
            return "(none)";
        // The tests below rely on the order of the kinds: the sources form one run from identifier
        // to expression, and the conditions start at the value condition and come after them. A
        // kind inserted elsewhere would be read through the wrong getter.
        const YXComponentKind kind = yx_getComponentKind(c);
        std::string alias, negated;
        if (kind == YXComponentKindSQLFieldColumnComponent || kind == YXComponentKindSQLAnyExpressionColumnComponent) {
            YXSQLAbstractColumnComponentData column{};
            yx_getSQLAbstractColumnComponentData(as<SQLAbstractColumnComponent>(c), &column);
            alias = aliasOf(column.alias);
        } else if (kind >= YXComponentKindSQLIdentifierSourceComponent &&
                   kind <= YXComponentKindSQLAnyExpressionSourceComponent) {
            YXSQLAbstractSourceComponentData source{};
            yx_getSQLAbstractSourceComponentData(as<SQLAbstractSourceComponent>(c), &source);
            alias = aliasOf(source.alias);
        } else if (kind >= YXComponentKindSQLConditionValueComponent) {
            YXSQLAbstractConditionComponentData condition{};
            yx_getSQLAbstractConditionComponentData(as<SQLAbstractConditionComponent>(c), &condition);
            negated = condition.negated ? "NOT " : "";
        }
        switch (kind) {
        case YXComponentKindSQLSelectStmtComponent: return "statement";
        case YXComponentKindSQLFieldColumnComponent: {
            YXSQLFieldColumnComponentData f{};
            yx_getSQLFieldColumnComponentData(as<SQLFieldColumnComponent>(c), &f);
            // The function goes around the qualified name: the path t with allColumns and the
            // function COUNT gives COUNT(t.*).
            std::string name = joined(f.qualifierPath, f.allColumns ? "*" : f.fieldName);
            if (*f.functionName)
                name = std::string(f.functionName) + "(" + name + ")";
            return "field " + name + alias + (f.aliasedSelectColumn ? " (names a select-list alias)" : "");
        }
        case YXComponentKindSQLAnyExpressionColumnComponent: {
            YXSQLAnyExpressionColumnComponentData e{};
            yx_getSQLAnyExpressionColumnComponentData(as<SQLAnyExpressionColumnComponent>(c), &e);
            return "expression " + quoted(e.expression) + alias;
        }
        case YXComponentKindSQLIdentifierSourceComponent: {
            YXSQLIdentifierSourceComponentData t{};
            yx_getSQLIdentifierSourceComponentData(as<SQLIdentifierSourceComponent>(c), &t);
            return "table " + joined(t.qualifierPath, t.objectName) + alias;
        }
        case YXComponentKindSQLJoinSourceNodeComponent: {
            YXSQLJoinSourceNodeComponentData j{};
            yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(c), &j);
            // Values outside 1 to 6 never index the table. They print as custom with the join's
            // text in quotes.
            std::string type = j.joinType >= 1 && j.joinType <= 6 ? kJoinTypes[j.joinType]
                                                                  : "custom " + quoted(j.customJoinText);
            return "join " + type + (j.usingClause ? " USING" : "") + alias;
        }
        case YXComponentKindSQLSubquerySourceComponent: return "subquery" + alias;
        case YXComponentKindSQLBracketedSourceNodeComponent: return "parenthesised sources" + alias;
        case YXComponentKindSQLAnyExpressionSourceComponent: {
            YXSQLAnyExpressionSourceComponentData x{};
            yx_getSQLAnyExpressionSourceComponentData(as<SQLAnyExpressionSourceComponent>(c), &x);
            return "source expression " + quoted(x.expression) + alias;
        }
        case YXComponentKindSQLConditionValueComponent: return negated + "values";
        case YXComponentKindSQLCompareConditionComponent: {
            YXSQLCompareConditionComponentData k{};
            yx_getSQLCompareConditionComponentData(as<SQLCompareConditionComponent>(c), &k);
            // The bounds match the 22 names of the table. Another code prints as "(none)" instead
            // of reading past its end.
            const bool known = k.compareOp >= 0 && k.compareOp <= 21;
            return negated + "comparison " + (known ? kCompareOps[k.compareOp] : "(none)");
        }
        case YXComponentKindSQLBracketedConditionComponent: return negated + "parenthesised conditions";
        default: return "component";
        }
    }

    void line(const Entry& e)
    {
        out_ += std::string(size_t(e.depth) * 2, ' ');
        // An entry is a heading only if it has neither component nor node. A node without a
        // component still gets its line, described as "(none)" and without a range.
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
        // The depth is a parameter because columns below a clause heading stand one level deeper
        // than the heading, while values stand directly below their condition.
        auto columns = [&](const YXPointerList* list, int depth) {
            for (size_t i = 0; i < yx_getPointerListCount(list); ++i)
                kids.push_back({depth, "", itemAt<AbstractQueryComponent>(list, i)});
        };
        // The connective of each later element of a chain stands before it.
        auto chain = [&](SQLAbstractConditionComponent* c, int depth) {
            // The first element has no word before it, whatever its connector says. For a AND b OR
            // c the labels are empty, AND and OR, and all three conditions print at the same
            // depth.
            for (bool head = true; c; head = false) {
                YXSQLAbstractConditionComponentData link{};
                yx_getSQLAbstractConditionComponentData(c, &link);
                const char* word = head ? "" : link.connector == 1 ? "AND" : link.connector == 0 ? "OR" : "?";
                kids.push_back({depth, word, as<AbstractQueryComponent>(c)});
                c = link.next;
            }
        };
        // Keeps the node beside its component, so that children() can reach the sides of the node
        // when this entry is popped.
        auto node = [&](::YXBinaryTreeNode* n, const char* label, int depth) {
            YXBinaryTreeNodeData data{};
            yx_getBinaryTreeNodeData(n, &data);
            kids.push_back({depth, label, as<AbstractQueryComponent>(data.value), n});
        };
        AbstractQueryComponent* c = e.component;
        // A heading has no children of its own. Its contents were pushed next to it, one level
        // deeper, by the statement that owns the clause.
        if (!c && !e.node)
            return;
        const YXComponentKind kind = yx_getComponentKind(c);
        if (kind == YXComponentKindSQLSelectStmtComponent) {
            YXSQLSelectStmtComponentData s{};
            yx_getSQLSelectStmtComponentData(as<SQLSelectStmtComponent>(c), &s);
            // An absent clause leaves no heading. The clauses below are listed in the order in
            // which they are to print.
            auto heading = [&](const std::string& label, bool present) {
                if (present)
                    kids.push_back({d, label});
            };
            YXELEMSQLSelectColumnExprData select{};
            yx_getELEMSQLSelectColumnExprData(s.selectColumnExpr, &select);
            heading("SELECT" + (*select.modifier ? std::string(" ") + select.modifier : ""), true);
            columns(select.columns, d + 1);
            YXELEMSQLSourceExprData from{};
            yx_getELEMSQLSourceExprData(s.sourceExpr, &from);
            heading("FROM", from.root != nullptr);
            if (from.root)
                node(from.root, "", d + 1);
            YXELEMSQLConditionExprData where{}, having{};
            yx_getELEMSQLConditionExprData(s.whereExpr, &where);
            heading("WHERE", where.first != nullptr);
            chain(where.first, d + 1);
            YXELEMSQLColumnExprData groupBy{}, orderBy{};
            yx_getELEMSQLColumnExprData(s.groupByExpr, &groupBy);
            // The number of columns decides, not the presence of the clause's element.
            heading("GROUP BY", yx_getPointerListCount(groupBy.columns) != 0);
            columns(groupBy.columns, d + 1);
            yx_getELEMSQLConditionExprData(s.havingExpr, &having);
            heading("HAVING", having.first != nullptr);
            chain(having.first, d + 1);
            yx_getELEMSQLColumnExprData(s.orderByExpr, &orderBy);
            heading("ORDER BY", yx_getPointerListCount(orderBy.columns) != 0);
            columns(orderBy.columns, d + 1);
            // -1 marks a number that was not given. With a row count of 10 alone, the heading
            // reads "LIMIT offset -1, row count 10"; with both at -1 it is left out.
            YXELEMSQLLimitExprData limit{};
            yx_getELEMSQLLimitExprData(s.limitExpr, &limit);
            // The record carries the two numbers only: PERCENT and the fetch
            // option show in the written text (Oracle's FETCH).
            heading("LIMIT offset " + std::to_string(limit.offset) + ", row count " + std::to_string(limit.rowCount),
                    limit.offset != -1 || limit.rowCount != -1);
        } else if (e.node) {
            YXBinaryTreeNodeData data{};
            yx_getBinaryTreeNodeData(e.node, &data);
            // Only a join has two named sides. The first child of another node, such as
            // parenthesised sources, is labelled "inside".
            if (data.first)
                node(data.first, kind == YXComponentKindSQLJoinSourceNodeComponent ? "left" : "inside", d);
            if (data.second)
                node(data.second, "right", d);
            // Comes after both sides, so the condition prints below the sources that it links.
            if (kind == YXComponentKindSQLJoinSourceNodeComponent) {
                YXSQLJoinSourceNodeComponentData j{};
                yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(c), &j);
                if (j.condition) {
                    kids.push_back({d, j.usingClause ? "USING" : "ON"});
                    chain(j.condition, d + 1);
                }
            }
            // The inner statement is pushed without a node, so it takes the statement branch above
            // and prints its own clauses from this depth.
            if (kind == YXComponentKindSQLSubquerySourceComponent) {
                YXSQLSubquerySourceComponentData q{};
                yx_getSQLSubquerySourceComponentData(as<SQLSubquerySourceComponent>(c), &q);
                if (q.statement)
                    kids.push_back({d, "", as<AbstractQueryComponent>(q.statement)});
            }
        } else if (kind == YXComponentKindSQLCompareConditionComponent) {
            YXSQLCompareConditionComponentData k{};
            yx_getSQLCompareConditionComponentData(as<SQLCompareConditionComponent>(c), &k);
            kids.push_back({d, "left", k.left});
            // Tests such as IS NULL need no right operand, and then no "right" line appears.
            if (k.right)
                kids.push_back({d, "right", k.right});
        } else if (kind == YXComponentKindSQLConditionValueComponent) {
            YXSQLConditionValueComponentData v{};
            yx_getSQLConditionValueComponentData(as<SQLConditionValueComponent>(c), &v);
            columns(v.values, d);
        } else if (kind == YXComponentKindSQLBracketedConditionComponent) {
            YXSQLBracketedConditionComponentData b{};
            yx_getSQLBracketedConditionComponentData(as<SQLBracketedConditionComponent>(c), &b);
            chain(b.inner, d);
        }
        // The stack gives back its last entry first, so pushing in plain order would print
        // siblings backwards.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            pending_.push_back(*it);
    }
};

} // namespace

// The text and the ranges must belong to this statement, since the ranges are offsets into that
// text.
std::string describeTree(SQLSelectStmtComponent* statement, const std::string& text, const YXComponentRangeMap* ranges)
{
    return Printer(text, ranges).print(statement);
}

} // namespace YX::Tool
