#pragma once
// The column list: a list layout over the column vector of a select list,
// GROUP BY or ORDER BY element. Columns are told apart by identity; a
// component that is no column is refused.

#include <vector>

#include "model/components/column_components.h"
#include "model/list_layout/component_vector_list_layout_impl.h"
#include "model/list_layout/components_list_layout_impl.h"

namespace YX::YXComponentsListLayout_Private {

using YXColumnVector = std::vector<Component::SQL::SQLAbstractColumnComponent*>;

template <>
class YXComponentsListLayoutImpl<YXColumnVector&> final
    : public YXComponentVectorListLayoutImpl<Component::SQL::SQLAbstractColumnComponent*> {
public:
    // Refers to `columns` (not owned); rows come with rebuildItems.
    explicit YXComponentsListLayoutImpl(YXColumnVector& columns);

    bool elementsEqual(Component::SQL::SQLAbstractColumnComponent* a,
                       Component::SQL::SQLAbstractColumnComponent* b) override;
    // Null when the component is no column.
    Component::SQL::SQLAbstractColumnComponent* elementOf(Component::AbstractQueryComponent* component) override;
    Component::AbstractQueryComponent* componentOf(Component::SQL::SQLAbstractColumnComponent* element) override;
};

using YXColumnListLayoutImpl = YXComponentsListLayoutImpl<YXColumnVector&>;

} // namespace YX::YXComponentsListLayout_Private
