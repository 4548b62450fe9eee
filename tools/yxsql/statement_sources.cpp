/*
 * Gathers from a parsed statement what a diagram box needs: the FROM sources, the joins between
 * them, and the field names used and ticked per source. The constructor does the collecting in one
 * go; the FROM tree is read first because fields are matched against its leaves. Columns and
 * conditions are then walked clause by clause, filling two maps keyed by source, and the query
 * methods later combine these with what a subquery's own select list offers. Component pointers
 * are borrowed, so the statement must stay alive and unedited while the results are in use.
 */
#include "tools/yxsql/statement_sources.h"

#include <algorithm>

namespace YX::Tool {

namespace {

// An unchecked cast between handle types. Where the record read depends on the kind of component,
// test it with kindOf first.
template <class To, class From>
To* as(From* p)
{
    return reinterpret_cast<To*>(p);
}

// Takes a void pointer so that differently typed handles can be passed without a cast.
YXComponentKind kindOf(const void* component)
{
    return yx_getComponentKind(static_cast<const AbstractQueryComponent*>(component));
}

// A linear search rather than a set, because the order in which names first appear is the order
// the lists keep.
void appendUnique(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// For the qualifier "db.t" this is "t"; an empty list gives an empty string.
std::string lastOf(const YXStringList* parts)
{
    const size_t n = yx_getStringListCount(parts);
    return n ? yx_getStringListItem(parts, n - 1) : "";
}

// Calls f for every field column under a component: columns, condition
// chains with their operands and brackets. Iterative over chains.
template <class F>
void forEachField(AbstractQueryComponent* component, F&& f)
{
    // An explicit stack keeps a long AND/OR chain from deepening the call stack. Null links may be
    // pushed freely, as they are skipped when popped.
    std::vector<AbstractQueryComponent*> pending{component};
    while (!pending.empty()) {
        AbstractQueryComponent* c = pending.back();
        pending.pop_back();
        if (!c)
            continue;
        switch (kindOf(c)) {
        case YXComponentKindSQLFieldColumnComponent: f(as<SQLFieldColumnComponent>(c)); break;
        case YXComponentKindSQLConditionValueComponent: {
            YXSQLConditionValueComponentData data;
            yx_getSQLConditionValueComponentData(as<SQLConditionValueComponent>(c), &data);
            pending.push_back(as<AbstractQueryComponent>(data.next));
            for (size_t i = 0; i < yx_getPointerListCount(data.values); ++i)
                pending.push_back(static_cast<AbstractQueryComponent*>(yx_getPointerListItem(data.values, i)));
            break;
        }
        case YXComponentKindSQLCompareConditionComponent: {
            YXSQLCompareConditionComponentData data;
            yx_getSQLCompareConditionComponentData(as<SQLCompareConditionComponent>(c), &data);
            // Pushed in reverse of the wanted order: for a.x = b.y AND a.z = 1 the pops give a.x,
            // then b.y, then the next condition.
            pending.push_back(as<AbstractQueryComponent>(data.next));
            pending.push_back(data.right);
            pending.push_back(data.left);
            break;
        }
        case YXComponentKindSQLBracketedConditionComponent: {
            YXSQLBracketedConditionComponentData data;
            yx_getSQLBracketedConditionComponentData(as<SQLBracketedConditionComponent>(c), &data);
            // The rest of the chain goes below the bracket's contents, so the contents are
            // finished first.
            pending.push_back(as<AbstractQueryComponent>(data.next));
            pending.push_back(as<AbstractQueryComponent>(data.inner));
            break;
        }
        // Other kinds of component are not entered, so fields inside them are not reported.
        default: break;
        }
    }
}

std::vector<AbstractQueryComponent*> columnsOf(const YXPointerList* columns)
{
    std::vector<AbstractQueryComponent*> out;
    for (size_t i = 0; i < yx_getPointerListCount(columns); ++i)
        out.push_back(static_cast<AbstractQueryComponent*>(yx_getPointerListItem(columns, i)));
    return out;
}

} // namespace

StatementSources::StatementSources(SQLSelectStmtComponent* statement)
{
    YXSQLSelectStmtComponentData data;
    yx_getSQLSelectStmtComponentData(statement, &data);
    if (data.sourceExpr) {
        YXELEMSQLSourceExprData from;
        yx_getELEMSQLSourceExprData(data.sourceExpr, &from);
        root_ = from.root;
    }
    // Must precede the field collection: sourceOf accepts only sources found among the leaves, and
    // the join conditions are reached through joins_. Without a FROM clause the root is null and
    // both lists stay empty.
    readTree(root_);

    if (data.selectColumnExpr) {
        YXELEMSQLSelectColumnExprData select;
        yx_getELEMSQLSelectColumnExprData(data.selectColumnExpr, &select);
        for (AbstractQueryComponent* column : columnsOf(select.columns)) {
            // Done for every column before the tests below, which decide on ticks alone. A field
            // under a function is thus listed in its box but gets no tick.
            collectFields(column);
            if (kindOf(column) != YXComponentKindSQLFieldColumnComponent)
                continue;
            YXSQLFieldColumnComponentData field;
            yx_getSQLFieldColumnComponentData(as<SQLFieldColumnComponent>(column), &field);
            if (*field.functionName)
                continue;
            SQLAbstractSourceComponent* source = sourceOf(as<SQLFieldColumnComponent>(column));
            // For SELECT *, t.*, u.a the first column sets the flag for all sources, the second
            // adds "" to the ticks of t, and the third adds "a" to those of u. A column whose
            // source is not found adds no tick.
            if (field.allColumns && !source && yx_getStringListCount(field.qualifierPath) == 0)
                everything_ = true;
            else if (source)
                appendUnique(ticks_[source], field.allColumns ? std::string() : std::string(field.fieldName));
        }
    }
    // Join conditions come after the select list and before WHERE, HAVING, GROUP BY and ORDER BY.
    // This sequence decides the order of the names in a box.
    for (const Join& join : joins_) {
        YXSQLJoinSourceNodeComponentData node;
        yx_getSQLJoinSourceNodeComponentData(join.join, &node);
        collectFields(as<AbstractQueryComponent>(node.condition));
    }
    for (ELEMSQLConditionExpr* clause : {data.whereExpr, data.havingExpr})
        if (clause) {
            YXELEMSQLConditionExprData conditions;
            yx_getELEMSQLConditionExprData(clause, &conditions);
            collectFields(as<AbstractQueryComponent>(conditions.first));
        }
    for (ELEMSQLColumnExpr* clause : {data.groupByExpr, data.orderByExpr})
        if (clause) {
            YXELEMSQLColumnExprData columns;
            yx_getELEMSQLColumnExprData(clause, &columns);
            for (AbstractQueryComponent* column : columnsOf(columns.columns))
                collectFields(column);
        }
}

void StatementSources::readTree(YXBinaryTreeNode* top)
{
    // Pre-order, a join's first subtree before its second.
    std::vector<YXBinaryTreeNode*> pending{top};
    // For (a JOIN b) JOIN c the outer join is recorded first, then the inner one, and the leaves
    // come out as a, b, c.
    while (!pending.empty()) {
        YXBinaryTreeNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        YXBinaryTreeNodeData data;
        yx_getBinaryTreeNodeData(node, &data);
        // A node without a component is dropped together with its subtrees.
        if (!data.value)
            continue;
        switch (kindOf(data.value)) {
        case YXComponentKindSQLIdentifierSourceComponent:
        case YXComponentKindSQLSubquerySourceComponent:
        case YXComponentKindSQLAnyExpressionSourceComponent: leaves_.push_back(data.value); break;
        case YXComponentKindSQLJoinSourceNodeComponent: {
            YXSQLJoinSourceNodeComponentData join;
            yx_getSQLJoinSourceNodeComponentData(as<SQLJoinSourceNodeComponent>(data.value), &join);
            joins_.push_back({as<SQLJoinSourceNodeComponent>(data.value), node, join.joinType});
            // The second subtree is pushed first so that the first one is popped, and completely
            // read, before it.
            pending.push_back(data.second);
            pending.push_back(data.first);
            break;
        }
        // A node of another kind gets no entry of its own; the walk goes on through its first
        // subtree.
        default: pending.push_back(data.first); break;
        }
    }
}

// Finds the box a column belongs to, or null when that cannot be told, as for an unqualified field
// without a source of its own. Callers then leave the field out.
SQLAbstractSourceComponent* StatementSources::sourceOf(SQLFieldColumnComponent* column) const
{
    YXSQLFieldColumnComponentData field;
    yx_getSQLFieldColumnComponentData(column, &field);
    // A source set on the column is decisive: if it is not among this FROM tree's leaves, the
    // qualifier is not tried instead.
    if (field.source)
        return std::find(leaves_.begin(), leaves_.end(), field.source) != leaves_.end() ? field.source : nullptr;
    if (yx_getStringListCount(field.qualifierPath) == 0)
        return nullptr;
    // Only the last part of the qualifier is compared, so db.t.a looks for "t".
    const std::string name = lastOf(field.qualifierPath);
    for (SQLAbstractSourceComponent* source : leaves_) {
        YXSQLAbstractSourceComponentData data;
        yx_getSQLAbstractSourceComponentData(source, &data);
        // An alias hides the table name: with FROM t AS x, x.a matches and t.a does not. This is
        // stricter than the lookup for command-line edits, which also accepts the name of an
        // aliased table.
        if (*data.alias) {
            if (name == data.alias)
                return source;
        } else if (kindOf(source) == YXComponentKindSQLIdentifierSourceComponent) {
            YXSQLIdentifierSourceComponentData table;
            yx_getSQLIdentifierSourceComponentData(as<SQLIdentifierSourceComponent>(source), &table);
            if (name == table.objectName)
                return source;
        }
    }
    return nullptr;
}

void StatementSources::collectFields(AbstractQueryComponent* component)
{
    forEachField(component, [&](SQLFieldColumnComponent* column) {
        YXSQLFieldColumnComponentData field;
        yx_getSQLFieldColumnComponentData(column, &field);
        // A "*" names no single field, so it adds nothing to the list; it can only become a tick.
        if (field.allColumns || !*field.fieldName)
            return;
        if (SQLAbstractSourceComponent* source = sourceOf(column))
            appendUnique(fields_[source], field.fieldName);
    });
}

std::vector<std::string> StatementSources::fieldsOf(SQLAbstractSourceComponent* source) const
{
    std::vector<std::string> names;
    // For (SELECT a AS x, b, * FROM t) s, with s.b and s.z used outside, the list is x, b, z: the
    // alias replaces the field name, "*" gives nothing, and b is not repeated.
    if (kindOf(source) == YXComponentKindSQLSubquerySourceComponent) {
        YXSQLSubquerySourceComponentData subquery;
        yx_getSQLSubquerySourceComponentData(as<SQLSubquerySourceComponent>(source), &subquery);
        // Zeroed so that a subquery without a statement is seen below as having no select list.
        YXSQLSelectStmtComponentData statement{};
        if (subquery.statement)
            yx_getSQLSelectStmtComponentData(subquery.statement, &statement);
        if (statement.selectColumnExpr) {
            YXELEMSQLSelectColumnExprData select;
            yx_getELEMSQLSelectColumnExprData(statement.selectColumnExpr, &select);
            for (AbstractQueryComponent* column : columnsOf(select.columns)) {
                YXSQLAbstractColumnComponentData named;
                yx_getSQLAbstractColumnComponentData(as<SQLAbstractColumnComponent>(column), &named);
                if (*named.alias) {
                    appendUnique(names, named.alias);
                } else if (kindOf(column) == YXComponentKindSQLFieldColumnComponent) {
                    YXSQLFieldColumnComponentData field;
                    yx_getSQLFieldColumnComponentData(as<SQLFieldColumnComponent>(column), &field);
                    if (!field.allColumns)
                        appendUnique(names, field.fieldName);
                }
            }
        }
    }
    // find instead of operator[], since the method is const; a source that no collected field
    // refers to has no entry.
    if (auto it = fields_.find(source); it != fields_.end())
        for (const std::string& name : it->second)
            appendUnique(names, name);
    return names;
}

std::vector<std::string> StatementSources::ticksOf(SQLAbstractSourceComponent* source) const
{
    std::vector<std::string> ticks;
    if (auto it = ticks_.find(source); it != ticks_.end())
        ticks = it->second;
    // The unqualified "*" is kept as one flag and added here, so it also reaches sources without
    // ticks of their own. For SELECT *, t.a FROM t, u the ticks are "" and "a" for t, and "" for
    // u.
    if (everything_)
        ticks.insert(ticks.begin(), std::string());
    return ticks;
}

} // namespace YX::Tool
