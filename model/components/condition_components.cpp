#include "model/components/condition_components.h"

#include "model/component_buffers.h"
#include "model/component_type_test.h"

namespace YX::Component::SQL {

// The owned parts, as the destructors release them; inline into those and
// into the chain's teardown, which run them for every condition.
inline void SQLConditionValueComponent::releaseOwnedParts()
{
    for (AbstractQueryComponent* v : values)
        delete v;
    values.clear();
}

inline void SQLCompareConditionComponent::releaseOwnedParts()
{
    delete left;
    left = nullptr;
    delete right;
    right = nullptr;
}

inline void SQLBracketedConditionComponent::releaseOwnedParts()
{
    delete inner;
    inner = nullptr;
}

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

SQLConditionValueComponent::~SQLConditionValueComponent()
{
    // One pass: the values go, then the vector's block (emptied when kept).
    for (AbstractQueryComponent* v : values)
        delete v;
    ComponentBuffers::giveUp(values);
}

SQLCompareConditionComponent::~SQLCompareConditionComponent()
{
    delete left;
    delete right;
}

SQLBracketedConditionComponent::~SQLBracketedConditionComponent()
{
    delete inner;
}

} // namespace YX::Component::SQL
