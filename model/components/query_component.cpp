/*
 * Gives a component's instance id back to the registry upon destruction.
 */
#include "model/components/query_component.h"

namespace YX::Component {

AbstractQueryComponent::~AbstractQueryComponent()
{
    YXInstanceRegistry::unregisterInstance(instanceId);
}

} // namespace YX::Component
