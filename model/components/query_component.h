#pragma once
// Roots of the component classes. Every component carries an instance id
// from the process-wide registry, live from construction to destruction.

#include <cstddef>
#include <cstdint>

#include "model/code_tables.h"
#include "model/component_storage.h"
#include "model/instance_registry.h"

namespace YX {
class ELEMAbstractTopLevelQueryExpr;
}

namespace YX::Component {

class AbstractQueryComponent {
public:
    int32_t instanceId;

    AbstractQueryComponent(const AbstractQueryComponent&) = delete;
    AbstractQueryComponent& operator=(const AbstractQueryComponent&) = delete;
    // Inline, as is the constructor: every component pays for both.
    virtual ~AbstractQueryComponent() { YXInstanceRegistry::unregisterInstance(instanceId); }

    // Every component class is allocated from the component storage; the
    // virtual destructor hands the sized delete the size of the real class.
    static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }

protected:
    AbstractQueryComponent() : instanceId(YXInstanceRegistry::registerInstance()) {}
};

class AbstractTopLevelQueryComponent : public AbstractQueryComponent {
public:
    // The element of clause `kind`; throws std::runtime_error
    // "Unexpected TopLevelQueryComponentElement" for a kind outside 0 to 6.
    virtual ELEMAbstractTopLevelQueryExpr* getElement(TopLevelQueryComponentElementEnum kind) = 0;

protected:
    AbstractTopLevelQueryComponent() = default;
};

} // namespace YX::Component
