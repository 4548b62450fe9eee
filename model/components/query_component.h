#pragma once
// Roots of the component classes. Every component carries an instance id
// from the process-wide registry, live from construction to destruction.

#include <cstdint>

#include "model/code_tables.h"

namespace YX {
class ELEMAbstractTopLevelQueryExpr;
}

namespace YX::Component {

class AbstractQueryComponent {
public:
    int32_t instanceId;

    AbstractQueryComponent(const AbstractQueryComponent&) = delete;
    AbstractQueryComponent& operator=(const AbstractQueryComponent&) = delete;
    virtual ~AbstractQueryComponent();

protected:
    AbstractQueryComponent();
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
