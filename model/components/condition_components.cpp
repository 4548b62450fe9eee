#include "model/components/condition_components.h"

#include "model/component_buffers.h"
#include "model/component_type_test.h"

namespace YX::Component::SQL {

void SQLAbstractConditionComponent::releaseOwnedPartsOf(SQLAbstractConditionComponent* c)
{
    const TypeTest type(c);
    if (auto* value = type.as<SQLConditionValueComponent>())
        value->releaseOwnedParts();
    else if (auto* compare = type.as<SQLCompareConditionComponent>())
        compare->releaseOwnedParts();
    else if (auto* bracketed = type.as<SQLBracketedConditionComponent>())
        bracketed->releaseOwnedParts();
}

void SQLAbstractConditionComponent::deleteRestOfChain()
{
    // The owned parts of the later links, in chain order (a recursive
    // teardown deletes each link's own class part before its `next`).
    for (SQLAbstractConditionComponent* c = next; c; c = c->next)
        releaseOwnedPartsOf(c);
    // Then the links themselves from the last one back, so their ids go in the
    // order in which nested destructors would release them.
    SQLAbstractConditionComponent* reversed = nullptr;
    for (SQLAbstractConditionComponent* c = next; c;) {
        SQLAbstractConditionComponent* following = c->next;
        c->next = reversed;
        reversed = c;
        c = following;
    }
    next = nullptr;
    while (reversed) {
        SQLAbstractConditionComponent* following = reversed->next;
        reversed->next = nullptr;
        delete reversed;
        reversed = following;
    }
}

AbstractQueryComponent** SQLConditionValueComponent::firstColumnSlot()
{
    if (values.empty())
        values.push_back(nullptr);
    return &values[0];
}

void SQLConditionValueComponent::releaseOwnedParts()
{
    for (AbstractQueryComponent* v : values)
        delete v;
    values.clear();
}

SQLConditionValueComponent::~SQLConditionValueComponent()
{
    releaseOwnedParts();
    ComponentBuffers::giveUp(values);
}

void SQLCompareConditionComponent::releaseOwnedParts()
{
    delete left;
    left = nullptr;
    delete right;
    right = nullptr;
}

SQLCompareConditionComponent::~SQLCompareConditionComponent()
{
    releaseOwnedParts();
}

void SQLBracketedConditionComponent::releaseOwnedParts()
{
    delete inner;
    inner = nullptr;
}

SQLBracketedConditionComponent::~SQLBracketedConditionComponent()
{
    releaseOwnedParts();
}

} // namespace YX::Component::SQL
