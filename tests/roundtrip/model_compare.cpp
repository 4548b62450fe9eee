/*
 * Walks two statement models in lockstep and keeps the place of the first mismatch as a readable
 * path. The walk starts in statements, which hands each clause to columnList, tree or chain; these
 * reach single nodes through component and source, and any nested statement leads back into
 * statements. Every mismatch passes through same, which records the path, and the false result
 * then unwinds the whole recursion. The pair of contexts a_ and b_ is shared state that must
 * belong to the statement being compared at that moment.
 */
#include "roundtrip/model_compare.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "model/components.h"
#include "model/source_tree_search.h"

namespace YX::Test {

namespace {

using namespace Component::SQL;
using Component::AbstractQueryComponent;

// Index of `p` in `list`; -1 when absent, -2 for null.
template <typename T, typename U>
int indexOf(const std::vector<T*>& list, const U* p)
{
    // The two models hold different objects, so link pointers can't be compared with each other;
    // their places can. A column linked to the second source gives 1 on both sides. The search is
    // by pointer identity, and links to anything outside the list all give -1, so two such links
    // compare equal.
    if (!p)
        return -2;
    auto it = std::find(list.begin(), list.end(), p);
    return it == list.end() ? -1 : int(it - list.begin());
}

class Comparer {
public:
    // Path of the first mismatch, such as "statement where #1 left fieldName"; stays empty while
    // everything matches.
    std::string difference;

    bool statements(const SQLSelectStmtComponent* a, const SQLSelectStmtComponent* b, const std::string& at)
    {
        // Two null statements are equal, one null is a difference. Past this point the clause
        // objects are dereferenced without a check, so both statements must have them all.
        if (!a || !b)
            return same(a == nullptr, b == nullptr, at + " statement presence");
        // Links are resolved against each statement's own sources and select list.
        Context ctxA{collectSourceTreeComponents(a->sourceExpr->root), a->selectColumnExpr->columns};
        Context ctxB{collectSourceTreeComponents(b->sourceExpr->root), b->selectColumnExpr->columns};
        // After the swaps the members describe this statement, while the locals hold the contexts
        // of the enclosing one until the end of the call.
        std::swap(ctxA, a_);
        std::swap(ctxB, b_);
        // The && chain stops at the first unequal clause, so the order here decides which
        // difference gets reported. The result is kept in a variable, not returned at once,
        // because the contexts must be put back first.
        const bool equal =
            same(a->selectColumnExpr->modifier, b->selectColumnExpr->modifier, at + " modifier") &&
            same(a->selectColumnExpr->qualifierInferred, b->selectColumnExpr->qualifierInferred,
                 at + " qualifierInferred") &&
            columnList(a->selectColumnExpr->columns, b->selectColumnExpr->columns, at + " select") &&
            tree(a->sourceExpr->root, b->sourceExpr->root, at + " from") &&
            chain(a->whereExpr->first, b->whereExpr->first, at + " where") &&
            columnList(a->groupByExpr->columns, b->groupByExpr->columns, at + " group by") &&
            chain(a->havingExpr->first, b->havingExpr->first, at + " having") &&
            columnList(a->orderByExpr->columns, b->orderByExpr->columns, at + " order by") &&
            same(a->limitExpr->offset, b->limitExpr->offset, at + " offset") &&
            same(a->limitExpr->rowCount, b->limitExpr->rowCount, at + " row count") &&
            same(a->limitExpr->percent, b->limitExpr->percent, at + " percent") &&
            same(a->limitExpr->option, b->limitExpr->option, at + " option");
        // Restores the enclosing statement's contexts, on a mismatch too. Without this, columns
        // that follow a subquery in the outer statement would be looked up in the subquery's
        // lists.
        std::swap(ctxA, a_);
        std::swap(ctxB, b_);
        return equal;
    }

private:
    // The lists in which a column's links are looked up. They hold plain pointers into the
    // compared models and own nothing.
    struct Context {
        std::vector<SQLAbstractSourceComponent*> sources;
        std::vector<SQLAbstractColumnComponent*> selectColumns;
    };
    Context a_, b_;

    // Callers that test for presence pass the two "is null" results, so null on both sides counts
    // as equal. Only the first mismatch is written; a later one leaves the path alone.
    template <typename T>
    bool same(const T& x, const T& y, const std::string& at)
    {
        if (x == y)
            return true;
        if (difference.empty())
            difference = at;
        return false;
    }

    bool columnList(const std::vector<SQLAbstractColumnComponent*>& a,
                    const std::vector<SQLAbstractColumnComponent*>& b, const std::string& at)
    {
        // The sizes must match before the loop, which indexes b with a's range.
        if (!same(a.size(), b.size(), at + " count"))
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!component(a[i], b[i], at + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }

    // Which parts of a path the source text delimited, as a text ("-q-").
    static std::string quotedParts(const std::vector<std::string>& path, const QuotedPath& quoted)
    {
        // For a two-part path of which only the second part was delimited this gives "-q".
        std::string parts;
        for (size_t i = 0; i < path.size(); ++i)
            parts += quoted.holds(i, path[i]) ? 'q' : '-';
        return parts;
    }

    static int32_t direction(const SQLAbstractColumnComponent* c)
    {
        // The cast yields null both for missing extra data and for extra data of another type, so
        // either reads as -1.
        auto* d = dynamic_cast<const SQLAbstractColumnComponent::ExtraDataOrderDirection*>(c->extraData);
        return d ? d->direction : -1;
    }

    bool component(const AbstractQueryComponent* a, const AbstractQueryComponent* b, const std::string& at)
    {
        if (!a || !b)
            return same(a == nullptr, b == nullptr, at + " presence");
        // The exact dynamic types must agree before anything else: the code below tests only a
        // with dynamic_cast and relies on this check when it applies static_cast to b.
        if (!same(std::string(typeid(*a).name()), std::string(typeid(*b).name()), at + " kind"))
            return false;
        // Fields common to all columns. A match doesn't return here, since the specific column
        // kinds below still have fields of their own to compare.
        if (auto* ca = dynamic_cast<const SQLAbstractColumnComponent*>(a)) {
            auto* cb = static_cast<const SQLAbstractColumnComponent*>(b);
            if (!same(ca->alias, cb->alias, at + " alias") ||
                !same(ca->aliasQuoted.holds(ca->alias), cb->aliasQuoted.holds(cb->alias), at + " alias quoted") ||
                !same(direction(ca), direction(cb), at + " direction"))
                return false;
        }
        if (auto* fa = dynamic_cast<const SQLFieldColumnComponent*>(a)) {
            auto* fb = static_cast<const SQLFieldColumnComponent*>(b);
            // Paths and names are compared before their quoting, so a changed name is reported as
            // such and not as a quoting difference. The two links come last, as places in the
            // current contexts.
            return same(fa->qualifierPath, fb->qualifierPath, at + " qualifier") &&
                   same(quotedParts(fa->qualifierPath, fa->qualifierPathQuoted),
                        quotedParts(fb->qualifierPath, fb->qualifierPathQuoted), at + " qualifier quoted") &&
                   same(fa->allColumns, fb->allColumns, at + " allColumns") &&
                   same(fa->fieldName, fb->fieldName, at + " fieldName") &&
                   same(fa->fieldNameQuoted.holds(fa->fieldName), fb->fieldNameQuoted.holds(fb->fieldName),
                        at + " fieldName quoted") &&
                   same(fa->functionName, fb->functionName, at + " functionName") &&
                   same(indexOf(a_.sources, fa->source), indexOf(b_.sources, fb->source), at + " source") &&
                   same(indexOf(a_.selectColumns, fa->aliasedSelectColumn),
                        indexOf(b_.selectColumns, fb->aliasedSelectColumn), at + " aliasedSelectColumn");
        }
        if (auto* ea = dynamic_cast<const SQLAnyExpressionColumnComponent*>(a))
            return same(ea->expression, static_cast<const SQLAnyExpressionColumnComponent*>(b)->expression,
                        at + " expression");
        // A nested statement installs its own contexts for the length of the call.
        if (auto* sa = dynamic_cast<const SQLSelectStmtComponent*>(a))
            return statements(sa, static_cast<const SQLSelectStmtComponent*>(b), at);
        if (auto* ka = dynamic_cast<const SQLAbstractConditionComponent*>(a))
            return chain(ka, static_cast<const SQLAbstractConditionComponent*>(b), at);
        if (auto* ra = dynamic_cast<const SQLAbstractSourceComponent*>(a))
            return source(ra, static_cast<const SQLAbstractSourceComponent*>(b), at);
        // Kinds without a branch above count as equal once the type and any common column fields
        // match. A new component type with fields of its own needs a branch, or its differences go
        // unnoticed.
        return true;
    }

    bool source(const SQLAbstractSourceComponent* a, const SQLAbstractSourceComponent* b, const std::string& at)
    {
        if (!a || !b)
            return same(a == nullptr, b == nullptr, at + " value presence");
        // tree calls this method directly, without going through component, so the kind check that
        // the static_casts below depend on is needed here as well.
        if (!same(std::string(typeid(*a).name()), std::string(typeid(*b).name()), at + " kind") ||
            !same(a->alias, b->alias, at + " alias") ||
            !same(a->aliasQuoted.holds(a->alias), b->aliasQuoted.holds(b->alias), at + " alias quoted"))
            return false;
        if (auto* ia = dynamic_cast<const SQLIdentifierSourceComponent*>(a)) {
            auto* ib = static_cast<const SQLIdentifierSourceComponent*>(b);
            return same(ia->qualifierPath, ib->qualifierPath, at + " qualifier") &&
                   same(quotedParts(ia->qualifierPath, ia->qualifierPathQuoted),
                        quotedParts(ib->qualifierPath, ib->qualifierPathQuoted), at + " qualifier quoted") &&
                   same(ia->objectName, ib->objectName, at + " objectName") &&
                   same(ia->objectNameQuoted.holds(ia->objectName), ib->objectNameQuoted.holds(ib->objectName),
                        at + " objectName quoted");
        }
        // Only the join's own fields are compared; tree goes on to the child nodes. Columns in the
        // condition resolve against the statement that contains the join.
        if (auto* ja = dynamic_cast<const SQLJoinSourceNodeComponent*>(a)) {
            auto* jb = static_cast<const SQLJoinSourceNodeComponent*>(b);
            return same(ja->joinType, jb->joinType, at + " joinType") &&
                   same(ja->customJoinText, jb->customJoinText, at + " customJoinText") &&
                   same(ja->usingClause, jb->usingClause, at + " usingClause") &&
                   chain(ja->condition, jb->condition, at + " condition");
        }
        if (auto* qa = dynamic_cast<const SQLSubquerySourceComponent*>(a))
            return statements(qa->statement, static_cast<const SQLSubquerySourceComponent*>(b)->statement,
                              at + " subquery");
        if (auto* xa = dynamic_cast<const SQLAnyExpressionSourceComponent*>(a))
            return same(xa->expression, static_cast<const SQLAnyExpressionSourceComponent*>(b)->expression,
                        at + " expression");
        return true;
    }

    bool tree(const YXSourceTreeNode* a, const YXSourceTreeNode* b, const std::string& at)
    {
        // An explicit stack replaces recursion over the nodes. A pair of nulls is skipped, which
        // is how the walk ends below a leaf.
        std::vector<std::pair<const YXSourceTreeNode*, const YXSourceTreeNode*>> pending{{a, b}};
        while (!pending.empty()) {
            auto [x, y] = pending.back();
            pending.pop_back();
            if (!x || !y) {
                if (!same(x == nullptr, y == nullptr, at + " node presence"))
                    return false;
                continue;
            }
            if (!source(x->value, y->value, at))
                return false;
            // The second child is pushed first so that the first child is popped first. Nodes are
            // thus compared parent, first, second, and the reported difference is the earliest in
            // that order.
            pending.emplace_back(x->second, y->second);
            pending.emplace_back(x->first, y->first);
        }
        return true;
    }

    bool chain(const SQLAbstractConditionComponent* a, const SQLAbstractConditionComponent* b, const std::string& at)
    {
        // Runs while either chain has a link left, so a length difference is caught: with two
        // conditions against one, i = 1 reports "#1 presence". That return also comes before the
        // loop step, which would otherwise read next through a null pointer.
        for (int i = 0; a || b; ++i, a = a->next, b = b->next) {
            const std::string here = at + " #" + std::to_string(i);
            if (!a || !b)
                return same(a == nullptr, b == nullptr, here + " presence");
            if (!same(std::string(typeid(*a).name()), std::string(typeid(*b).name()), here + " kind") ||
                !same(a->connector, b->connector, here + " connector") ||
                !same(a->negated, b->negated, here + " negated"))
                return false;
            // Operands go through component, so a condition may hold columns, subqueries or
            // further conditions. Condition kinds that match none of these branches are compared
            // by type, connector and negation alone.
            if (auto* va = dynamic_cast<const SQLConditionValueComponent*>(a)) {
                auto* vb = static_cast<const SQLConditionValueComponent*>(b);
                if (!same(va->values.size(), vb->values.size(), here + " value count"))
                    return false;
                for (size_t k = 0; k < va->values.size(); ++k)
                    if (!component(va->values[k], vb->values[k], here + " value " + std::to_string(k)))
                        return false;
            } else if (auto* ca = dynamic_cast<const SQLCompareConditionComponent*>(a)) {
                auto* cb = static_cast<const SQLCompareConditionComponent*>(b);
                if (!same(ca->compareOp, cb->compareOp, here + " compareOp") ||
                    !component(ca->left, cb->left, here + " left") || !component(ca->right, cb->right, here + " right"))
                    return false;
            } else if (auto* ba = dynamic_cast<const SQLBracketedConditionComponent*>(a)) {
                // The bracketed conditions form a chain of their own, numbered from 0 again, as in
                // "statement where #0 inner #1 connector".
                if (!chain(ba->inner, static_cast<const SQLBracketedConditionComponent*>(b)->inner, here + " inner"))
                    return false;
            }
        }
        return true;
    }
};

} // namespace

std::string compareStatements(const SQLSelectStmtComponent& a, const SQLSelectStmtComponent& b)
{
    // A new Comparer for each call starts with an empty path and empty contexts. The boolean
    // result can be ignored, because each false comes from same, which has recorded a path by
    // then.
    Comparer comparer;
    comparer.statements(&a, &b, "statement");
    return comparer.difference;
}

} // namespace YX::Test
