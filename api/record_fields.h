#pragma once
// Host records described once, as a list of fields; get-data and set-data
// are made from that list, field by field in its order. Set-data copies
// texts (null is the empty text), stores integers, bools and pointers
// unchanged and skips vector fields; get-data points texts at the object's
// own text and vector fields at the object's own vector.

#include <type_traits>

#include "api/barrier.h"
#include "api/containers.h"

namespace YX::Api::Record {

template <auto Member, class Owner>
using MemberType = std::remove_cvref_t<decltype(std::declval<Owner&>().*Member)>;

// A value passed between a record and an object: pointers between handle and
// library types keep their address, numbers convert.
template <class To, class From>
To pass(From value)
{
    if constexpr (std::is_pointer_v<To> && std::is_pointer_v<From>)
        return reinterpret_cast<To>(const_cast<std::remove_const_t<std::remove_pointer_t<From>>*>(value));
    else
        return static_cast<To>(value);
}

// A text: the record's const char* and the object's std::string.
template <auto RecordMember, auto ObjectMember>
struct Text {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        record.*RecordMember = (object.*ObjectMember).c_str();
    }
    template <class R, class O>
    static void set(O& object, const R& record)
    {
        object.*ObjectMember = ownedText(record.*RecordMember);
    }
};

// An integer, a bool or a pointer.
template <auto RecordMember, auto ObjectMember>
struct Value {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        record.*RecordMember = pass<MemberType<RecordMember, R>>(object.*ObjectMember);
    }
    template <class R, class O>
    static void set(O& object, const R& record)
    {
        object.*ObjectMember = pass<MemberType<ObjectMember, O>>(record.*RecordMember);
    }
};

// A vector of pointers, reached as a pointer list; set-data skips it.
template <auto RecordMember, auto ObjectMember>
struct PointerVector {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        record.*RecordMember = reinterpret_cast<::YXPointerList*>(asPointerList(const_cast<O&>(object).*ObjectMember));
    }
    template <class R, class O>
    static void set(O&, const R&)
    {
    }
};

template <class Object, class RecordType, class... Fields>
struct Layout {
    static void get(const Object& object, RecordType& record) { (Fields::get(record, object), ...); }
    static void set(Object& object, const RecordType& record) { (Fields::set(object, record), ...); }
};

} // namespace YX::Api::Record
