#pragma once
// The object behind a component, element or extra-data handle, taken as the
// class that an export works on. Each family derives in a single line from a
// polymorphic root at the object's address, so a handle is read as its
// family's root and the class is tested from there: an object of another
// class is refused before anything is read or written.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "api/component_handles.h"

namespace YX::Api {

template <class T>
using FamilyRoot = std::conditional_t<
    std::is_base_of_v<Component::AbstractQueryComponent, T>, Component::AbstractQueryComponent,
    std::conditional_t<std::is_base_of_v<ELEMAbstractTopLevelQueryExpr, T>, ELEMAbstractTopLevelQueryExpr,
                       Component::SQL::SQLAbstractColumnComponent::ExtraDataBase>>;

template <class From, class To>
using KeepConst = std::conditional_t<std::is_const_v<From>, const To, To>;

// The object that `handle` stands for as its family's root, whatever its class.
template <class Handle>
auto* familyRootOf(Handle* handle)
{
    using Root = FamilyRoot<ObjectOf<Handle>>;
    static_assert(std::has_virtual_destructor_v<Root>);
    return reinterpret_cast<KeepConst<Handle, Root>*>(handle);
}

// The object that `handle` stands for, of the handle's class or one derived
// from it; std::invalid_argument "<className> expected" for another class.
template <class Handle>
auto& objectOf(Handle* handle, const char* className)
{
    auto* object = dynamic_cast<KeepConst<Handle, ObjectOf<Handle>>*>(familyRootOf(handle));
    if (!object)
        throw std::invalid_argument(std::string(className) + " expected");
    return *object;
}

} // namespace YX::Api
