#pragma once
// The sources around a join row of a FROM-tree layout that its ON condition
// may name: backwards from the row (itself included) while rows are at its
// level or deeper, up to a comma join of its level; forwards from the next
// row, up to the next join of its level. Brackets inside are included.

#include <cstddef>
#include <vector>

#include "engine/tools/from_sources.h"
#include "model/list_layout/list_layout_item.h"

namespace YX::Tools {

struct JoinScope {
    std::vector<Component::SQL::SQLAbstractSourceComponent*> before; // nearest first
    std::vector<Component::SQL::SQLAbstractSourceComponent*> after;  // in row order
};

// `index` is a row of `rows`.
inline JoinScope joinScopeAt(const YXComponentsListLayoutItemVector& rows, size_t index)
{
    using Component::SQL::SQLJoinSourceNodeComponent;
    JoinScope scope;
    const int32_t level = rows[index]->level;
    auto joinOf = [](const YXComponentsListLayoutItem* row) {
        return Component::as<SQLJoinSourceNodeComponent>(row->component);
    };
    using Sources = std::vector<Component::SQL::SQLAbstractSourceComponent*>;
    auto take = [](const YXComponentsListLayoutItem* row, Sources& into) {
        if (isNameableSource(row->component))
            into.push_back(static_cast<Component::SQL::SQLAbstractSourceComponent*>(row->component));
    };
    for (size_t i = index + 1; i-- > 0;) {
        const YXComponentsListLayoutItem* row = rows[i];
        if (row->level < level)
            break;
        const SQLJoinSourceNodeComponent* join = joinOf(row);
        if (join && row->level == level && join->joinType == JoinTypeComma)
            break;
        take(row, scope.before);
    }
    for (size_t i = index + 1; i < rows.size(); ++i) {
        const YXComponentsListLayoutItem* row = rows[i];
        if (row->level < level || (row->level == level && joinOf(row)))
            break;
        take(row, scope.after);
    }
    return scope;
}

} // namespace YX::Tools
