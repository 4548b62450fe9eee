// The class of a component or an element as a code, and a component's id.

#include <cstdint>

#include "api/barrier.h"
#include "api/component_handles.h"
#include "include/yx/yx.h"
#include "model/component_type_test.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
namespace Code = YX::ExportCode;
namespace SQL = YX::Component::SQL;

namespace {

// The position of the first of Classes that `is` accepts, or -1. The
// classes are leaves, so the order never changes the answer.
template <class... Classes, class Is>
int32_t firstClass(Is is)
{
    // Counts the classes refused so far. For an ELEMSQLSourceExpr, third in its list, two refusals
    // leave 2 and the fold stops there; if all five refuse, the count is 5 but found is false, and
    // the answer is -1.
    int32_t code = 0;
    const bool found = ((is.template operator()<Classes>() || (++code, false)) || ...);
    return found ? code : -1;
}

} // namespace

YXComponentKind yx_getComponentKind(const AbstractQueryComponent* component)
{
    return barrier(Code::yx_getComponentKind, -1, {component}, [&] {
        // The const_cast is there only to build the TypeTest; the lambda below just compares its
        // answers with nullptr.
        const YX::Component::TypeTest type(const_cast<YX::Component::AbstractQueryComponent*>(fromHandle(component)));
        // The position in this list is the code the host sees, from 0 for the select statement to
        // 10 for the bracketed condition. Inserting or moving a class renumbers those after it.
        return firstClass<SQL::SQLSelectStmtComponent, SQL::SQLFieldColumnComponent,
                          SQL::SQLAnyExpressionColumnComponent, SQL::SQLIdentifierSourceComponent,
                          SQL::SQLJoinSourceNodeComponent, SQL::SQLSubquerySourceComponent,
                          SQL::SQLBracketedSourceNodeComponent, SQL::SQLAnyExpressionSourceComponent,
                          SQL::SQLConditionValueComponent, SQL::SQLCompareConditionComponent,
                          SQL::SQLBracketedConditionComponent>(
            [&]<class C>() { return type.as<C>() != nullptr; });
    });
}

int32_t yx_getComponentId(const AbstractQueryComponent* component)
{
    // A null component gives -1 with no message.
    return barrier(Code::yx_getComponentId, -1, {component}, [&] { return fromHandle(component)->instanceId; });
}

YXElementKind yx_getElementKind(const ELEMAbstractTopLevelQueryExpr* element)
{
    return barrier(Code::yx_getElementKind, -1, {element}, [&] {
        const YX::ELEMAbstractTopLevelQueryExpr* e = fromHandle(element);
        // Codes here run from 0 for the select column to 4 for the limit, again by position.
        return firstClass<YX::ELEMSQLSelectColumnExpr, YX::ELEMSQLColumnExpr, YX::ELEMSQLSourceExpr,
                          YX::ELEMSQLConditionExpr, YX::ELEMSQLLimitExpr>(
            [&]<class C>() { return dynamic_cast<const C*>(e) != nullptr; });
    });
}
