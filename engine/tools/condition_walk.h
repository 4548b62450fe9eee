#pragma once
// The walk over a condition chain that the tools share: every condition
// but a bracket, in chain order, a bracket's inner chain walked in its
// place. Iterative, so a chain of any length and depth is safe.

#include <vector>

#include "model/component_type_test.h"
#include "model/components.h"

namespace YX::Tools {

// Calls visit(slot) with the slot that holds each condition (the head, a
// `next` or a bracket's `inner`). The visit does not relink the chain.
template <typename Visit>
void walkConditionChain(Component::SQL::SQLAbstractConditionComponent** head, Visit&& visit)
{
    using Component::SQL::SQLAbstractConditionComponent;
    std::vector<SQLAbstractConditionComponent**> pending{head};
    while (!pending.empty()) {
        SQLAbstractConditionComponent** slot = pending.back();
        pending.pop_back();
        for (; slot && *slot; slot = &(*slot)->next) {
            if (auto* bracket = Component::as<Component::SQL::SQLBracketedConditionComponent>(*slot)) {
                pending.push_back(&bracket->next);
                pending.push_back(&bracket->inner);
                break;
            }
            visit(slot);
        }
    }
}

} // namespace YX::Tools
