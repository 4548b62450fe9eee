#include "model/components/query_component.h"

#include "model/instance_registry.h"

namespace YX::Component {

AbstractQueryComponent::AbstractQueryComponent() : instanceId(YXInstanceRegistry::registerInstance())
{
}

AbstractQueryComponent::~AbstractQueryComponent()
{
    YXInstanceRegistry::unregisterInstance(instanceId);
}

} // namespace YX::Component
