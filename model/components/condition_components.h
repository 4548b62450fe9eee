#pragma once
// Conditions: singly linked chains through `next`. A condition owns its
// `next`, so whoever holds the head of a chain owns the whole chain.

#include <vector>

#include "model/code_tables.h"
#include "model/components/query_component.h"
#include "model/pointer_vector.h"

namespace YX::Component::SQL {

class SQLAbstractConditionComponent : public AbstractQueryComponent {
public:
    int32_t connector = LogicalOpNone; // joins it to the condition before it
    bool negated = false;
    SQLAbstractConditionComponent* next = nullptr; // owned: the rest of the chain

    SQLAbstractConditionComponent() = default;
    // Deletes the rest of the chain as a recursive teardown would (the owned
    // parts of every later condition in chain order, then their ids from the
    // last one back), but in a loop, so a chain of any length is safe.
    ~SQLAbstractConditionComponent() override
    {
        if (next)
            deleteRestOfChain();
    }

private:
    void deleteRestOfChain();
    // What the destructor of c's own class releases, run ahead of it.
    static void releaseOwnedPartsOf(SQLAbstractConditionComponent* c);
};

class SQLConditionValueComponent : public SQLAbstractConditionComponent {
public:
    PointerVector<AbstractQueryComponent> values; // owned column components

    // The address of the first entry of `values`, appending a null entry to an
    // empty vector first.
    AbstractQueryComponent** firstColumnSlot();

    ~SQLConditionValueComponent() override;

private:
    friend class SQLAbstractConditionComponent;
    void releaseOwnedParts();
};

class SQLCompareConditionComponent : public SQLAbstractConditionComponent {
public:
    AbstractQueryComponent* left = nullptr;  // owned
    AbstractQueryComponent* right = nullptr; // owned
    int32_t compareOp = CompareOpNone;

    ~SQLCompareConditionComponent() override;

private:
    friend class SQLAbstractConditionComponent;
    void releaseOwnedParts();
};

class SQLBracketedConditionComponent : public SQLAbstractConditionComponent {
public:
    SQLAbstractConditionComponent* inner = nullptr; // owned head of the parenthesised chain

    ~SQLBracketedConditionComponent() override;

private:
    friend class SQLAbstractConditionComponent;
    void releaseOwnedParts();
};

} // namespace YX::Component::SQL
