// The four exports of every component and element class: create, get-data,
// set-data and delete, each class over its record.

#include "api/barrier.h"
#include "api/component_objects.h"
#include "api/record_fields.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
namespace Code = YX::ExportCode;

namespace {

// One YX_CLASS_EXPORTS line binds a record layout to a class and generates its exported functions,
// which leave the work to this template. Reading and writing go through objectOf, which tests the
// object's real class before the layout touches a field; a mismatch throws std::invalid_argument,
// and the barrier around the call turns that into a message. Objects are made with new and belong
// to the host until one of the delete exports gets them.
template <class Handle, class RecordType>
struct ClassExports {
    using Object = YX::Api::ObjectOf<Handle>;
    using Layout = typename YX::Api::Record::LayoutOf<RecordType>::type;

    // Every class listed below must be default constructible and not abstract, even those with
    // Abstract in their name, or this line does not compile.
    static Handle* create() { return YX::Api::toHandle<Handle>(new Object); }

    static void get(const Handle* handle, RecordType& record, const char* className)
    {
        // The class name serves only the error text: a wrong object given to the join getter
        // yields "SQLJoinSourceNodeComponent expected". An object of a derived class passes.
        Layout::get(YX::Api::objectOf(handle, className), record);
    }

    // A record of vectors alone has nothing to write: set-data then does
    // nothing at all, whatever it is given.
    static void set(Handle* handle, const RecordType& record, const char* className)
    {
        // For a layout that is not settable the branch is discarded at compile time, so its set is
        // not instantiated. The class test goes with it: a wrong object then causes no message.
        if constexpr (Layout::settable)
            Layout::set(YX::Api::objectOf(handle, className), record);
    }

    // Through the family's root: every delete export of a family deletes
    // any object of it.
    static void destroy(Handle* handle) { delete YX::Api::familyRootOf(handle); }
};

} // namespace

// One name is pasted into everything, so SQLLimit-style additions need a matching C handle, a
// YX...Data record and four ExportCode entries under the same spelling.
#define YX_CLASS_EXPORTS(Class)                                                                       \
    YX_API_RECORD_LAYOUT(YX##Class##Data, YX::Api::ObjectOf< ::Class>);                               \
    using Class##Exports = ClassExports<Class, YX##Class##Data>;                                      \
    Class* yx_create##Class(void)                                                                     \
    {                                                                                                 \
        return barrier(Code::yx_create##Class, nullptr, {}, [] { return Class##Exports::create(); }); \
    }                                                                                                 \
    void yx_get##Class##Data(const Class* object, YX##Class##Data* record)                            \
    {                                                                                                 \
        barrier(Code::yx_get##Class##Data, {object, record},                                          \
                [&] { Class##Exports::get(object, *record, #Class); });                               \
    }                                                                                                 \
    void yx_set##Class##Data(Class* object, const YX##Class##Data* record)                            \
    {                                                                                                 \
        barrier(Code::yx_set##Class##Data, {object, record},                                          \
                [&] { Class##Exports::set(object, *record, #Class); });                               \
    }                                                                                                 \
    void yx_delete##Class(Class* object)                                                              \
    {                                                                                                 \
        barrier(Code::yx_delete##Class, {object}, [&] { Class##Exports::destroy(object); });          \
    }                                                                                                 \
    static_assert(true, "a semicolon follows")

// The lines are independent of each other, so their order does not matter. Each class also needs
// its YX_API_HANDLE line in component_handles.h, from which ObjectOf gets the C++ type.
YX_CLASS_EXPORTS(SQLSelectStmtComponent);
YX_CLASS_EXPORTS(SQLAbstractColumnComponent);
YX_CLASS_EXPORTS(SQLFieldColumnComponent);
YX_CLASS_EXPORTS(SQLAnyExpressionColumnComponent);
YX_CLASS_EXPORTS(SQLAbstractSourceComponent);
YX_CLASS_EXPORTS(SQLIdentifierSourceComponent);
YX_CLASS_EXPORTS(SQLJoinSourceNodeComponent);
YX_CLASS_EXPORTS(SQLSubquerySourceComponent);
YX_CLASS_EXPORTS(SQLBracketedSourceNodeComponent);
YX_CLASS_EXPORTS(SQLAnyExpressionSourceComponent);
YX_CLASS_EXPORTS(SQLAbstractConditionComponent);
YX_CLASS_EXPORTS(SQLConditionValueComponent);
YX_CLASS_EXPORTS(SQLCompareConditionComponent);
YX_CLASS_EXPORTS(SQLBracketedConditionComponent);
// From here on FamilyRoot picks ELEMAbstractTopLevelQueryExpr instead of AbstractQueryComponent.
// The two families must not be mixed, since familyRootOf reinterprets the address without a test.
YX_CLASS_EXPORTS(ELEMSQLSelectColumnExpr);
YX_CLASS_EXPORTS(ELEMSQLColumnExpr);
YX_CLASS_EXPORTS(ELEMSQLSourceExpr);
YX_CLASS_EXPORTS(ELEMSQLConditionExpr);
YX_CLASS_EXPORTS(ELEMSQLLimitExpr);
