#pragma once
// The conditions of a chain in the order they stand, the chain inside each
// bracketed condition walked where the bracket stands (iterative, so a chain
// of any length or depth is safe), and the field that a comparison's operand
// names.

#include <vector>

#include "model/component_type_test.h"
#include "model/components/column_components.h"
#include "model/components/condition_components.h"

namespace YX {

// Calls visit(slot) with the slot that holds each condition but a bracket
// (the head, a `next` or a bracket's `inner`), in chain order. The visit
// does not relink the chain.
template <typename Visit>
void walkConditionChain(Component::SQL::SQLAbstractConditionComponent** head, Visit&& visit)
{
    using Component::SQL::SQLAbstractConditionComponent;
    std::vector<SQLAbstractConditionComponent**> pending{head};
    while (!pending.empty()) {
        SQLAbstractConditionComponent** slot = pending.back();
        pending.pop_back();
        for (; slot && *slot; slot = &(*slot)->next) {
            if (auto* bracket = Component::TypeTest(*slot).as<Component::SQL::SQLBracketedConditionComponent>()) {
                pending.push_back(&bracket->next);
                pending.push_back(&bracket->inner);
                break;
            }
            visit(slot);
        }
    }
}

// Calls visit(condition) for every condition that is not a bracket.
template <typename Visit>
void walkConditionChain(Component::SQL::SQLAbstractConditionComponent* head, Visit&& visit)
{
    walkConditionChain(&head, [&](Component::SQL::SQLAbstractConditionComponent** slot) { visit(*slot); });
}

// Calls visit(comparison) for every compare condition of the chain.
template <typename Visit>
void forEachComparison(Component::SQL::SQLAbstractConditionComponent* head, Visit&& visit)
{
    walkConditionChain(head, [&](Component::SQL::SQLAbstractConditionComponent* c) {
        if (auto* compare = Component::TypeTest(c).as<Component::SQL::SQLCompareConditionComponent>())
            visit(compare);
    });
}

// The field column that an operand names: the first value of a value
// condition, when it is one; null otherwise. Read as it is: an operand
// without values stays without.
inline Component::SQL::SQLFieldColumnComponent* operandField(Component::AbstractQueryComponent* operand)
{
    using namespace Component::SQL;
    auto* value = Component::TypeTest(operand).as<SQLConditionValueComponent>();
    return value && !value->values.empty() ? Component::TypeTest(value->values.front()).as<SQLFieldColumnComponent>()
                                           : nullptr;
}

} // namespace YX
