/*
 * Gives column extra data its virtual base destructor.
 */
#include "model/components/column_components.h"

namespace YX::Component::SQL {

// Being out of line, it anchors the class's vtable here.
SQLAbstractColumnComponent::ExtraDataBase::~ExtraDataBase() = default;

} // namespace YX::Component::SQL
