// The finding join tools: they read the model and take no lock.

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_set>

#include "engine/tools/condition_walk.h"
#include "engine/tools/current_statement.h"
#include "engine/tools/from_sources.h"
#include "engine/tools/join_scope.h"
#include "engine/tools/join_tools.h"
#include "engine/tools/operand_field.h"
#include "model/list_layout/components_list_layout.h"
#include "model/source_tree_search.h"
#include "model/source_tree_walk.h"

namespace YX::Tools::SQL {

using namespace Component::SQL;
using Component::AbstractQueryComponent;
using Rows = YXComponentsListLayoutItemVector;

namespace {

// The FROM list of the current statement, bound for reading.
class FromRows {
public:
    explicit FromRows(YXEngine* engine)
    {
        if (ELEMSQLSourceExpr* from = currentSourceExpr(engine))
            layout_.setupWithSourceTree(&from->root);
    }
    // With no current FROM element the layout is never bound, and the shared empty list stands in,
    // so callers can loop without a null check. Otherwise the reference points into layout_, so
    // the FromRows object must outlive its use.
    const Rows& rows() const
    {
        static const Rows none;
        return layout_.implementation() ? layout_.implementation()->items() : none;
    }
    // The position of the row of `component`, or rows().size() (also for
    // null, which closing and placeholder rows hold).
    size_t find(const AbstractQueryComponent* component) const
    {
        const Rows& r = rows();
        size_t at = 0;
        // The null test comes first: a null component would otherwise match the first row that
        // holds none and pass for a real position.
        while (component && at < r.size() && r[at]->component != component)
            ++at;
        return component ? at : r.size();
    }

private:
    YXComponentsListLayout layout_;
};

// The rows of an ON chain, bound for reading.
const Rows& conditionRows(YXComponentsListLayout& layout, SQLJoinSourceNodeComponent* join)
{
    // The rows belong to `layout`, so the caller declares it outside its loop and keeps it alive
    // while it reads them.
    layout.setupWithConditions(&join->condition);
    return layout.implementation()->items();
}

// `before` is the last nameable source up to and including row `at`, `after` the first one past
// it. For rows A, join, B, position 1 gives A and B, and position 0 gives A and B too, since the
// row itself counts as before. Levels are ignored. A position past the end, which is what find()
// returns for a miss, leaves both null.
void neighboursAt(const Rows& rows, size_t at, SQLAbstractSourceComponent*& before, SQLAbstractSourceComponent*& after)
{
    before = after = nullptr;
    if (at >= rows.size())
        return;
    for (size_t i = 0; i <= at; ++i)
        if (isNameableSource(rows[i]->component))
            before = static_cast<SQLAbstractSourceComponent*>(rows[i]->component);
    for (size_t i = at + 1; i < rows.size() && !after; ++i)
        if (isNameableSource(rows[i]->component))
            after = static_cast<SQLAbstractSourceComponent*>(rows[i]->component);
}

// Compares in the given order only, so the caller tries both. Sources are compared by identity:
// two aliases of one table are different sources.
bool sameFields(const SQLFieldColumnComponent* g1, const SQLFieldColumnComponent* g2, const SQLFieldColumnComponent* f1,
                const SQLFieldColumnComponent* f2)
{
    return g1->source == f1->source && g2->source == f2->source && g1->fieldName == f1->fieldName &&
           g2->fieldName == f2->fieldName;
}

} // namespace

void findNeighbourItemComponents(YXEngine* engine, AbstractQueryComponent* component,
                                 SQLAbstractSourceComponent*& before, SQLAbstractSourceComponent*& after)
{
    const FromRows from(engine);
    neighboursAt(from.rows(), from.find(component), before, after);
}

void findItemComponentsOfJoinComponent(YXEngine* engine, SQLJoinSourceNodeComponent* join,
                                       SQLAbstractSourceComponent*& left, SQLAbstractSourceComponent*& right,
                                       std::vector<SQLCompareConditionComponent*>& conditions)
{
    // Cleared before the early return below, so a join that is not in the list yields null for
    // both; `conditions` is only assigned at the very end.
    left = right = nullptr;
    const FromRows from(engine);
    const size_t at = from.find(join);
    if (!join || at >= from.rows().size())
        return;
    // The two halves of the join's scope become sets, so that each comparison can be tested for
    // having one field on either side.
    const JoinScope sides = joinScopeAt(from.rows(), at);
    const std::unordered_set<const void*> leftSide(sides.before.begin(), sides.before.end());
    const std::unordered_set<const void*> rightSide(sides.after.begin(), sides.after.end());

    std::vector<SQLCompareConditionComponent*> others;
    bool paired = false;
    YXComponentsListLayout on;
    for (const YXComponentsListLayoutItem* row : conditionRows(on, join)) {
        auto* compare = Component::as<SQLCompareConditionComponent>(row->component);
        if (!compare)
            continue;
        const SQLFieldColumnComponent* a = operandField(compare->left);
        const SQLFieldColumnComponent* b = operandField(compare->right);
        SQLAbstractSourceComponent* sa = a ? a->source : nullptr;
        SQLAbstractSourceComponent* sb = b ? b->source : nullptr;
        // A comparison may be written either way round. For A JOIN B ON B.x = A.y, sa is B and sb
        // is A, so `backwards` holds and the pair is swapped to give left = A, right = B.
        const bool forwards = leftSide.count(sa) && rightSide.count(sb);
        const bool backwards = rightSide.count(sa) && leftSide.count(sb);
        if (!forwards && !backwards) {
            others.push_back(compare);
        } else if (!paired) {
            paired = true;
            left = forwards ? sa : sb;
            right = forwards ? sb : sa;
        }
    }
    // No comparison links the two sides, for example with an empty ON chain, so the sources
    // nearest to the join's row stand in.
    if (!paired)
        neighboursAt(from.rows(), at, left, right);
    conditions = std::move(others);
}

void findJoinComponentsOfConditionSources(YXEngine* engine, SQLCompareConditionComponent* condition,
                                          std::vector<AbstractQueryComponent*>& out)
{
    out.clear();
    const SQLFieldColumnComponent* f1 = condition ? operandField(condition->left) : nullptr;
    const SQLFieldColumnComponent* f2 = condition ? operandField(condition->right) : nullptr;
    // Both operands must be field columns already bound to a source. This also keeps sameFields
    // from matching two columns merely because both have a null source.
    if (!f1 || !f2 || !f1->source || !f2->source)
        return;
    const FromRows from(engine);
    for (const YXComponentsListLayoutItem* row : from.rows()) {
        auto* join = Component::as<SQLJoinSourceNodeComponent>(row->component);
        if (!join || join->joinType == JoinTypeComma || join->joinType == JoinTypeCross)
            continue;
        // The size of `out` before this join tells whether the join has been written yet. It goes
        // in just before its first match: with mark = 2, the first match makes the size 4 (join,
        // comparison), the second 5 (comparison only). Joins without a match leave no entry.
        const size_t mark = out.size();
        YXComponentsListLayout on;
        for (const YXComponentsListLayoutItem* onRow : conditionRows(on, join)) {
            auto* compare = Component::as<SQLCompareConditionComponent>(onRow->component);
            const SQLFieldColumnComponent* g1 = compare ? operandField(compare->left) : nullptr;
            const SQLFieldColumnComponent* g2 = compare ? operandField(compare->right) : nullptr;
            if (g1 && g2 && (sameFields(g1, g2, f1, f2) || sameFields(g1, g2, f2, f1))) {
                if (out.size() == mark)
                    out.push_back(join);
                out.push_back(compare);
            }
        }
    }
}

void findParentItemComponentOfJoinConditionFieldComponent(const YXSourceTreeNode* node,
                                                          YXJoinConditionFieldSources& out)
{
    out.clear();
    auto* join = node ? Component::as<SQLJoinSourceNodeComponent>(node->value) : nullptr;
    if (!join)
        return;

    // The field columns of the ON chain; a comparison's operands are read
    // as chains of their own.
    std::vector<SQLFieldColumnComponent*> fields;
    // The heads of the chains still to walk (copies: the walk only reads).
    std::deque<SQLAbstractConditionComponent*> heads{join->condition};
    // The walk appends to `heads` while it runs, hence the index loop and the deque: push_back on
    // a deque keeps the reference &heads[next] valid, while a vector could reallocate under the
    // walk. For a.x = b.y AND c.z > 1, the first chain adds four operand chains, and walking those
    // collects a.x, b.y and c.z.
    for (size_t next = 0; next < heads.size(); ++next) {
        walkConditionChain(&heads[next], [&](SQLAbstractConditionComponent** slot) {
            const Component::TypeTest type(*slot);
            if (type.as<SQLConditionValueComponent>()) {
                if (SQLFieldColumnComponent* field = operandField(*slot))
                    fields.push_back(field);
            } else if (auto* compare = type.as<SQLCompareConditionComponent>()) {
                // The cast gives null for a missing operand and for one that is not a condition;
                // both are passed over.
                for (Component::AbstractQueryComponent* operand : {compare->left, compare->right})
                    if (auto* chain = dynamic_cast<SQLAbstractConditionComponent*>(operand))
                        heads.push_back(chain);
            }
        });
    }

    // The tables and brackets below the node by the name a qualifier gives
    // them: the alias, else a table's qualified name; the first keeps it.
    std::map<std::vector<std::string>, SQLAbstractSourceComponent*> named;
    walkSourceTree(node, [&](SQLAbstractSourceComponent* value) {
        const Component::TypeTest type(value);
        auto* table = type.as<SQLIdentifierSourceComponent>();
        if (!table && !type.as<SQLBracketedSourceNodeComponent>())
            return true;
        // An alias replaces the table's name here: sales.orders with alias o is found under {o}
        // only, without an alias under {sales, orders} only. The whole path has to match, so a
        // column qualified just by orders does not find the latter.
        if (!value->alias.empty()) {
            named.emplace(std::vector<std::string>{value->alias}, value);
        } else if (table) {
            std::vector<std::string> key = table->qualifierPath;
            key.push_back(table->objectName);
            named.emplace(std::move(key), value);
        }
        return true;
    });

    // A column's own source wins over the lookup by name. A column with neither gets no entry in
    // `out`; that includes unqualified ones, because every key has at least one part and never
    // equals an empty path.
    for (SQLFieldColumnComponent* field : fields) {
        if (field->source) {
            out[field] = field->source;
        } else if (auto it = named.find(field->qualifierPath); it != named.end()) {
            out[field] = it->second;
        }
    }
}

void checkItemComponentsSideOnJoinComponent(YXSourceTreeNode* root, YXSourceTreeNode* joinNode,
                                            const std::vector<SQLAbstractSourceComponent*>& items,
                                            std::vector<SQLAbstractSourceComponent*>& left,
                                            std::vector<SQLAbstractSourceComponent*>& right)
{
    left.clear();
    right.clear();
    if (!root || !joinNode)
        return;
    // The search works on slots, so the root pointer is copied into a local one; the first step's
    // slot is that local, which has to live as long as toJoin is used.
    YXSourceTreeNode* top = root;
    std::vector<YXBinaryTreeBranchStep> toJoin;
    findBinaryTreeBranchPathIf(&top, [&](SQLAbstractSourceComponent* v) { return v == joinNode->value; }, toJoin);
    if (toJoin.empty())
        return;

    // The top of the chain of non-comma joins that holds the join.
    size_t scopeTop = 0;
    // Goes down the join's ancestors, the join itself excluded, and the deepest hit wins. Below a
    // comma join or a bracket the chain starts anew at the next step; a non-comma join hanging on
    // its parent's second side starts one itself. With the path comma, J1, join, scopeTop becomes
    // 1, so sources on the comma's other side are not found below.
    for (size_t i = 0; i + 1 < toJoin.size(); ++i) {
        const Component::TypeTest type((*toJoin[i].slot)->value);
        const auto* join = type.as<SQLJoinSourceNodeComponent>();
        if ((join && join->joinType == JoinTypeComma) || type.as<SQLBracketedSourceNodeComponent>())
            scopeTop = i + 1;
        else if (join && toJoin[i].side == +1)
            scopeTop = i;
    }

    for (SQLAbstractSourceComponent* item : items) {
        std::vector<YXBinaryTreeBranchStep> path;
        findBinaryTreeBranchPathIf(toJoin[scopeTop].slot, [item](SQLAbstractSourceComponent* v) { return v == item; },
                                   path);
        if (path.empty())
            continue; // outside the chain
        // `at` is where the item's path passes through the join, or path.size() when it never
        // does. For (A J1 B) J2 C sorted around J1, the path of C is J2, C without J1, so C is
        // right; B leaves J1 by side +1 and is right; A leaves it by side -1 and goes on to the
        // check below.
        size_t at = 0;
        while (at < path.size() && *path[at].slot != joinNode)
            ++at;
        if (at == path.size() || (at + 1 < path.size() && path[at + 1].side == +1)) {
            right.push_back(item); // later in the chain, or on the join's second side
            continue;
        }
        // Down the join's first side: a comma join on the way whose first
        // side leads on to the item sets it apart from the join.
        bool sorted = true;
        // The first second-side step, bracket or comma join met on the way decides. For (A , B) J
        // C, the comma join leads to B by its second side, so B is left; it leads to A by its
        // first side, so A is in neither list.
        for (size_t k = at + 1; k < path.size(); ++k) {
            if (path[k].side == +1)
                break;
            const Component::TypeTest type((*path[k].slot)->value);
            if (type.as<SQLBracketedSourceNodeComponent>())
                break;
            if (const auto* join = type.as<SQLJoinSourceNodeComponent>(); join && join->joinType == JoinTypeComma) {
                sorted = !(k + 1 < path.size() && path[k + 1].side == -1);
                break;
            }
        }
        if (sorted)
            left.push_back(item);
    }
}

ELEMSQLSourceExpr* sourceExprOfTopLevelQueryComponent(YXEngine* engine)
{
    return currentSourceExpr(engine);
}

} // namespace YX::Tools::SQL
