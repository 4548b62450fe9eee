/*
 * Builds a SELECT statement's seven clause elements, gives access to them by clause kind and tears
 * them down. Constructor failure and destructor share deleteElements, which copes with a partly
 * built set because the pointers start out null. The statement's own id is released later, by the
 * base destructor.
 */
#include "model/components/select_stmt_component.h"

#include <stdexcept>

#include "model/elements.h"

namespace YX::Component::SQL {

SQLSelectStmtComponent::SQLSelectStmtComponent()
{
    // A constructor that throws never gets its own destructor run, so the elements made so far
    // must be deleted here. If whereExpr fails, two are deleted and the other five pointers are
    // still null.
    try {
        selectColumnExpr = new ELEMSQLSelectColumnExpr;
        sourceExpr = new ELEMSQLSourceExpr;
        whereExpr = new ELEMSQLConditionExpr;
        groupByExpr = new ELEMSQLColumnExpr;
        havingExpr = new ELEMSQLConditionExpr;
        orderByExpr = new ELEMSQLColumnExpr;
        limitExpr = new ELEMSQLLimitExpr;
    } catch (...) {
        // The base destructor releases the id as the failure leaves.
        deleteElements();
        throw;
    }
}

SQLSelectStmtComponent::~SQLSelectStmtComponent()
{
    deleteElements();
}

void SQLSelectStmtComponent::deleteElements()
{
    // The ids of every component below go in one step, as the teardown ends.
    YXInstanceRegistry::ReleaseBatch releases;
    // Enum order, each through its virtual destructor.
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(selectColumnExpr);
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(sourceExpr);
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(whereExpr);
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(groupByExpr);
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(havingExpr);
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(orderByExpr);
    delete static_cast<ELEMAbstractTopLevelQueryExpr*>(limitExpr);
    // With the pointers null again, another call would delete nothing twice.
    selectColumnExpr = nullptr;
    sourceExpr = nullptr;
    whereExpr = nullptr;
    groupByExpr = nullptr;
    havingExpr = nullptr;
    orderByExpr = nullptr;
    limitExpr = nullptr;
}

ELEMAbstractTopLevelQueryExpr* SQLSelectStmtComponent::getElement(TopLevelQueryComponentElementEnum kind)
{
    switch (kind) {
    case TopLevelQueryComponentElementSelectColumns: return selectColumnExpr;
    case TopLevelQueryComponentElementSource: return sourceExpr;
    case TopLevelQueryComponentElementWhere: return whereExpr;
    case TopLevelQueryComponentElementGroupBy: return groupByExpr;
    case TopLevelQueryComponentElementHaving: return havingExpr;
    case TopLevelQueryComponentElementOrderBy: return orderByExpr;
    case TopLevelQueryComponentElementLimit: return limitExpr;
    }
    // The switch has no default, so a number cast to the enum, such as 7, ends up here.
    throw std::runtime_error("Unexpected TopLevelQueryComponentElement");
}

} // namespace YX::Component::SQL
