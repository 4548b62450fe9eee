#pragma once
// The C handles of the host header and the library objects behind them. A
// handle is the object's address; these casts are the only place where one
// becomes the other.

#include <type_traits>

namespace YX::Api {

// HandleOf<C>::type is the library type behind the handle type C.
template <class C>
struct HandleOf;

template <class C>
using ObjectOf = typename HandleOf<std::remove_const_t<C>>::type;

// The object behind a handle, keeping its constness.
template <class C>
auto* fromHandle(C* handle)
{
    if constexpr (std::is_const_v<C>)
        return reinterpret_cast<const ObjectOf<C>*>(handle);
    else
        return reinterpret_cast<ObjectOf<C>*>(handle);
}

// The handle of an object.
template <class C>
C* toHandle(ObjectOf<C>* object)
{
    return reinterpret_cast<C*>(object);
}

template <class C>
const C* toHandle(const ObjectOf<C>* object)
{
    return reinterpret_cast<const C*>(object);
}

// A slot holding an object pointer (a FROM-tree reference slot) as the
// slot of its handle: the pointer it holds is the handle.
template <class C>
C** toHandleSlot(ObjectOf<C>** slot)
{
    return reinterpret_cast<C**>(slot);
}

} // namespace YX::Api

// Declares the library type behind a C handle type.
#define YX_API_HANDLE(CType, ObjectType)       \
    template <>                                \
    struct YX::Api::HandleOf<CType> {          \
        using type = ObjectType;               \
    }
