#pragma once
// Get-data and set-data of a host record, made from the record's one
// description in the host header (the YX_FIELDS_ list that YX_RECORD reads;
// see yx_types.h). For record R over objects of class O,
//
//   YX_API_RECORD_LAYOUT(R, O);
//
// defines Record::LayoutOf<R>, whose get and set walk the fields in record
// order. Each field names its object member by its own name, and each kind
// of field below says how it passes. An object whose members are named
// otherwise than the record's fields gives the member of each field in a
// table of its own, a struct with one static constexpr member pointer per
// field, named as the field:
//
//   YX_API_RECORD_LAYOUT_MEMBERS(R, O, Members);
//
// Set-data runs in two steps: every field is first staged (texts and
// embedded objects copied, which may fail), then every staged value is
// committed, which cannot fail. A failed set-data therefore leaves the object
// as it was, and a record that points into the object itself (one just
// filled by get-data) is read whole before anything changes.

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "api/barrier.h"
#include "api/containers.h"

namespace YX::Api::Record {

template <auto Member, class Owner>
using MemberType = std::remove_cvref_t<decltype(std::declval<Owner&>().*Member)>;

template <class C, class = void>
struct HasHandle : std::false_type {};
template <class C>
struct HasHandle<C, std::void_t<typename HandleOf<C>::type>> : std::true_type {};

// Whether a pointer field of the record (type R) and a pointer member of the
// object (type O) name the same thing: one is the host's handle of the other.
template <class R, class O>
constexpr bool samePointee()
{
    using RP = std::remove_cv_t<std::remove_pointer_t<R>>;
    using OP = std::remove_cv_t<std::remove_pointer_t<O>>;
    if constexpr (HasHandle<RP>::value)
        return std::is_same_v<typename HandleOf<RP>::type, OP>;
    else
        return false;
}

// A value passed between a record and an object: a pointer keeps its
// address (a handle is the address of the object it stands for), a number
// converts.
template <class To, class From>
To pass(From value)
{
    if constexpr (std::is_pointer_v<To> || std::is_pointer_v<From>) {
        static_assert(samePointee<To, From>() || samePointee<From, To>(),
                      "a pointer field and its member point to the same class");
        return reinterpret_cast<To>(const_cast<std::remove_cv_t<std::remove_pointer_t<From>>*>(value));
    } else {
        return static_cast<To>(value);
    }
}

struct Skipped {};

// A text: the record's const char*, the object's std::string.
template <auto RecordMember, auto ObjectMember>
struct Text {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        static_assert(std::is_same_v<MemberType<RecordMember, R>, const char*>);
        record.*RecordMember = (object.*ObjectMember).c_str();
    }
    template <class R>
    static std::string stage(const R& record)
    {
        return ownedText(record.*RecordMember);
    }
    template <class O>
    static void commit(O& object, std::string& text) noexcept
    {
        object.*ObjectMember = std::move(text);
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
    template <class R>
    static auto stage(const R& record)
    {
        return record.*RecordMember;
    }
    template <class O, class V>
    static void commit(O& object, V value) noexcept
    {
        object.*ObjectMember = pass<MemberType<ObjectMember, O>>(value);
    }
};

// A vector reached in place by its address; set-data skips it.
template <auto RecordMember, auto ObjectMember>
struct VectorField {
    template <class R>
    static Skipped stage(const R&)
    {
        return {};
    }
    template <class O>
    static void commit(O&, Skipped) noexcept
    {
    }
};

// A vector of texts, the string list it is.
template <auto RecordMember, auto ObjectMember>
struct StringVector : VectorField<RecordMember, ObjectMember> {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        auto& texts = const_cast<O&>(object).*ObjectMember;
        static_assert(std::is_same_v<std::remove_reference_t<decltype(texts)>, StringList>);
        record.*RecordMember = toHandle<YXStringList>(&texts);
    }
};

// A vector of pointers, through its untyped face as a pointer list.
template <auto RecordMember, auto ObjectMember>
struct PointerVector : VectorField<RecordMember, ObjectMember> {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        UntypedPointerVector& pointers = const_cast<O&>(object).*ObjectMember;
        record.*RecordMember = toHandle<YXPointerList>(&pointers);
    }
};

// An object held inside the object: get-data hands out its address, set-data
// replaces it with a copy of the one pointed to (an empty one for null).
template <auto RecordMember, auto ObjectMember>
struct Embedded {
    template <class R, class O>
    static void get(R& record, const O& object)
    {
        record.*RecordMember = pass<MemberType<RecordMember, R>>(&(object.*ObjectMember));
    }
    template <class R>
    static auto stage(const R& record)
    {
        auto* source = fromHandle(record.*RecordMember);
        using Held = std::remove_cv_t<std::remove_pointer_t<decltype(source)>>;
        return source ? Held(*source) : Held();
    }
    template <class O, class Held>
    static void commit(O& object, Held& held) noexcept
    {
        static_assert(std::is_nothrow_move_assignable_v<Held>);
        object.*ObjectMember = std::move(held);
    }
};

template <class Object, class RecordType, class... Fields>
struct Layout {
    // False when set-data has no field to write (every field is a vector).
    static constexpr bool settable =
        !(std::is_same_v<decltype(Fields::stage(std::declval<const RecordType&>())), Skipped> && ...);

    static void get(const Object& object, RecordType& record) { (Fields::get(record, object), ...); }

    static void set(Object& object, const RecordType& record)
    {
        // Braced initialisation stages the fields in record order.
        std::tuple<decltype(Fields::stage(record))...> staged{Fields::stage(record)...};
        std::apply([&](auto&... value) { (Fields::commit(object, value), ...); }, staged);
    }
};

// Specialised by YX_API_RECORD_LAYOUT: `type` is the record's Layout.
template <class RecordType>
struct LayoutOf;

} // namespace YX::Api::Record

// The member table that YX_API_RECORD_LAYOUT makes: each field's member is
// the object's member of the field's own name.
#define YX_API_RECORD_MEMBER_(record, how, type, field, offset) static constexpr auto field = &Object::field;
#define YX_API_RECORD_FIELD_(record, how, type, field, offset) \
    , ::YX::Api::Record::how<&record::field, Members::field>
#define YX_API_RECORD_LAYOUT_BODY_(record)                                                                     \
    using type = ::YX::Api::Record::Layout<Object, record YX_FIELDS_##record(YX_API_RECORD_FIELD_, record)>
#define YX_API_RECORD_LAYOUT(record, ObjectType)                      \
    template <>                                                       \
    struct YX::Api::Record::LayoutOf<record> {                        \
        using Object = ObjectType;                                    \
        struct Members {                                              \
            YX_FIELDS_##record(YX_API_RECORD_MEMBER_, record)         \
        };                                                            \
        YX_API_RECORD_LAYOUT_BODY_(record);                           \
    }
#define YX_API_RECORD_LAYOUT_MEMBERS(record, ObjectType, MemberTable) \
    template <>                                                       \
    struct YX::Api::Record::LayoutOf<record> {                        \
        using Object = ObjectType;                                    \
        using Members = MemberTable;                                  \
        YX_API_RECORD_LAYOUT_BODY_(record);                           \
    }
