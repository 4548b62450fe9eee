#pragma once
// Run-time type tests on components, for the walks that test every component
// of a large model.

#include <type_traits>
#include <typeinfo>

#include "model/components.h"

namespace YX::Component {

namespace TypeTestDetail {

template <typename... C> struct Classes {
    template <typename T> static constexpr bool has = (std::is_same_v<T, C> || ...);
    static const char* const (&names())[sizeof...(C)]
    {
        static const char* const list[] = {typeid(C).name()...};
        return list;
    }
};

using Concrete =
    Classes<SQL::SQLSelectStmtComponent, SQL::SQLFieldColumnComponent, SQL::SQLAnyExpressionColumnComponent,
            SQL::SQLIdentifierSourceComponent, SQL::SQLJoinSourceNodeComponent, SQL::SQLSubquerySourceComponent,
            SQL::SQLBracketedSourceNodeComponent, SQL::SQLAnyExpressionSourceComponent, SQL::SQLConditionValueComponent,
            SQL::SQLCompareConditionComponent, SQL::SQLBracketedConditionComponent>;

} // namespace TypeTestDetail

// None of the eleven concrete component classes derives from another, so a
// component of exactly one of them is a T only when its type name is T's:
// names are compared by address, which costs a fraction of a dynamic_cast
// (and far less than a failed one). Any other type (or a name at another
// address) takes dynamic_cast.
class TypeTest {
public:
    explicit TypeTest(AbstractQueryComponent* component)
        : component_(component), name_(component ? typeid(*component).name() : nullptr)
    {
    }

    template <typename T> T* as() const
    {
        // For a base class the name test would answer null for every component.
        static_assert(TypeTestDetail::Concrete::has<T>, "T is one of the concrete component classes");
        if (name_ == typeid(T).name())
            return static_cast<T*>(component_);
        if (isConcrete())
            return nullptr;
        return dynamic_cast<T*>(component_);
    }

private:
    bool isConcrete() const
    {
        if (concrete_ < 0) {
            concrete_ = 0;
            for (const char* name : TypeTestDetail::Concrete::names())
                if (name_ == name) {
                    concrete_ = 1;
                    break;
                }
        }
        return concrete_ > 0;
    }

    AbstractQueryComponent* component_;
    const char* name_;
    mutable signed char concrete_ = -1; // not yet known
};

// The component as a T, or null.
template <typename T> T* as(AbstractQueryComponent* component)
{
    return TypeTest(component).as<T>();
}

} // namespace YX::Component
