#include "model/components/column_components.h"

namespace YX::Component::SQL {

SQLAbstractColumnComponent::ExtraDataBase::~ExtraDataBase() = default;

SQLAbstractColumnComponent::~SQLAbstractColumnComponent()
{
    delete extraData;
}

} // namespace YX::Component::SQL
