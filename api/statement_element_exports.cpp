// The elements of an engine's current statement, in place.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "include/yx/yx.h"
#include "model/component_type_test.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::toHandle;
using Statement = YX::Component::SQL::SQLSelectStmtComponent;
namespace Code = YX::ExportCode;

namespace {

// The element in `member` of the last layer's statement; null without a
// layer or when that statement is no SQL SELECT statement.
template <class Handle, class Element>
Handle* currentElement(YXEngine_WIN* engine, Element* Statement::*member)
{
    // The engine is dereferenced before any test, so a null one must not get this far. The exports
    // below name it in the list they hand to barrier.
    YX::YXEngine_WIN& e = *fromHandle(engine);
    const int32_t count = e.topLevelQueryComponentLayerCount();
    // Without a layer the index below would be -1.
    if (count == 0)
        return nullptr;
    // The last index is the current layer: with three layers, index 2 is read.
    auto* statement = YX::Component::as<Statement>(e.topLevelQueryComponent(count - 1));
    // The member pointer picks the element, so one template serves all the exports below. Handle
    // appears only in the return type and must be named by the caller, while Element is deduced
    // from the member.
    return statement ? toHandle<Handle>(statement->*member) : nullptr;
}

} // namespace

ELEMSQLSelectColumnExpr* yx_selectColumnExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    // A null result does not tell the host whether the engine had no layer or the last layer's
    // statement was of another type.
    return barrier(Code::yx_selectColumnExprOfTopLevelQueryComponent, nullptr, {engine}, [&] {
        return currentElement<ELEMSQLSelectColumnExpr>(engine, &Statement::selectColumnExpr);
    });
}

ELEMSQLSourceExpr* yx_sourceExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    return barrier(Code::yx_sourceExprOfTopLevelQueryComponent, nullptr, {engine},
                   [&] { return currentElement<ELEMSQLSourceExpr>(engine, &Statement::sourceExpr); });
}

ELEMSQLConditionExpr* yx_whereExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    // The WHERE and HAVING elements share one handle type, so the compiler would not notice if the
    // two exports read each other's member.
    return barrier(Code::yx_whereExprOfTopLevelQueryComponent, nullptr, {engine},
                   [&] { return currentElement<ELEMSQLConditionExpr>(engine, &Statement::whereExpr); });
}

ELEMSQLColumnExpr* yx_groupByExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    // As with the conditions, GROUP BY and ORDER BY share a handle type. Only the member named
    // here tells this export from the one for ORDER BY.
    return barrier(Code::yx_groupByExprOfTopLevelQueryComponent, nullptr, {engine},
                   [&] { return currentElement<ELEMSQLColumnExpr>(engine, &Statement::groupByExpr); });
}

ELEMSQLConditionExpr* yx_havingExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    return barrier(Code::yx_havingExprOfTopLevelQueryComponent, nullptr, {engine},
                   [&] { return currentElement<ELEMSQLConditionExpr>(engine, &Statement::havingExpr); });
}

ELEMSQLColumnExpr* yx_orderByExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    return barrier(Code::yx_orderByExprOfTopLevelQueryComponent, nullptr, {engine},
                   [&] { return currentElement<ELEMSQLColumnExpr>(engine, &Statement::orderByExpr); });
}

ELEMSQLLimitExpr* yx_limitExprOfTopLevelQueryComponent(YXEngine_WIN* engine)
{
    return barrier(Code::yx_limitExprOfTopLevelQueryComponent, nullptr, {engine},
                   [&] { return currentElement<ELEMSQLLimitExpr>(engine, &Statement::limitExpr); });
}
