#pragma once
// Run-time type tests of the SQL writer on the components it renders.

#include <typeinfo>

#include "model/components.h"

namespace YX::SQLText {

// None of the eleven classes the writer renders derives from another, so for
// a component of exactly one of them a test is answered by comparing type
// names by address, which costs a fraction of a dynamic_cast (and far less
// than a failed one). Any other type (or a name at another address) takes
// dynamic_cast.
class TypeTest {
public:
    explicit TypeTest(Component::AbstractQueryComponent* component)
        : component_(component), name_(component ? typeid(*component).name() : nullptr)
    {
        using namespace Component::SQL;
        static const char* const known[] = {
            typeid(SQLSelectStmtComponent).name(),          typeid(SQLFieldColumnComponent).name(),
            typeid(SQLAnyExpressionColumnComponent).name(), typeid(SQLIdentifierSourceComponent).name(),
            typeid(SQLJoinSourceNodeComponent).name(),      typeid(SQLSubquerySourceComponent).name(),
            typeid(SQLBracketedSourceNodeComponent).name(), typeid(SQLAnyExpressionSourceComponent).name(),
            typeid(SQLConditionValueComponent).name(),      typeid(SQLCompareConditionComponent).name(),
            typeid(SQLBracketedConditionComponent).name()};
        for (const char* name : known)
            if (name_ == name) {
                exact_ = true;
                break;
            }
    }

    template <typename T> T* as() const
    {
        if (exact_)
            return name_ == typeid(T).name() ? static_cast<T*>(component_) : nullptr;
        return dynamic_cast<T*>(component_);
    }

private:
    Component::AbstractQueryComponent* component_;
    const char* name_;
    bool exact_ = false;
};

// The component as a T, or null.
template <typename T> T* as(Component::AbstractQueryComponent* component)
{
    return TypeTest(component).as<T>();
}

} // namespace YX::SQLText
