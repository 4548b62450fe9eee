/*
 * Supplies the element operations through which the generic vector layout handles columns: a
 * column is its own component, so converting either way is a cast and comparison is by pointer.
 */
#include "model/list_layout/column_list_layout_impl.h"

namespace YX::YXComponentsListLayout_Private {

using Component::AbstractQueryComponent;
using Component::SQL::SQLAbstractColumnComponent;

YXComponentsListLayoutImpl<YXColumnVector&>::YXComponentsListLayoutImpl(YXColumnVector& columns)
    : YXComponentVectorListLayoutImpl(columns)
{
}

bool YXComponentsListLayoutImpl<YXColumnVector&>::elementsEqual(SQLAbstractColumnComponent* a,
                                                                SQLAbstractColumnComponent* b)
{
    return a == b;
}

SQLAbstractColumnComponent* YXComponentsListLayoutImpl<YXColumnVector&>::elementOf(AbstractQueryComponent* component)
{
    // A null component, as on a placeholder row, also gives null, so moveItem leaves such a row
    // alone.
    return dynamic_cast<SQLAbstractColumnComponent*>(component);
}

AbstractQueryComponent* YXComponentsListLayoutImpl<YXColumnVector&>::componentOf(SQLAbstractColumnComponent* element)
{
    return element;
}

} // namespace YX::YXComponentsListLayout_Private
