#include "model/components/condition_components.h"

#include <typeinfo>

namespace YX::Component::SQL {

void SQLAbstractConditionComponent::releaseOwnedPartsOf(SQLAbstractConditionComponent* c)
{
    // The exact class first, by the address of its type information (one
    // compare, where a failed cast walks the class tree); then the casts,
    // which also find classes derived from these.
    const std::type_info& type = typeid(*c);
    if (&type == &typeid(SQLConditionValueComponent))
        static_cast<SQLConditionValueComponent*>(c)->releaseOwnedParts();
    else if (&type == &typeid(SQLCompareConditionComponent))
        static_cast<SQLCompareConditionComponent*>(c)->releaseOwnedParts();
    else if (&type == &typeid(SQLBracketedConditionComponent))
        static_cast<SQLBracketedConditionComponent*>(c)->releaseOwnedParts();
    else if (auto* value = dynamic_cast<SQLConditionValueComponent*>(c))
        value->releaseOwnedParts();
    else if (auto* compare = dynamic_cast<SQLCompareConditionComponent*>(c))
        compare->releaseOwnedParts();
    else if (auto* bracketed = dynamic_cast<SQLBracketedConditionComponent*>(c))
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
