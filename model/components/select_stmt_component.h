#pragma once
// A SELECT statement: seven owned elements, one per clause.

#include "model/components/query_component.h"

namespace YX {
class ELEMSQLSelectColumnExpr;
class ELEMSQLSourceExpr;
class ELEMSQLConditionExpr;
class ELEMSQLColumnExpr;
class ELEMSQLLimitExpr;
} // namespace YX

namespace YX::Component::SQL {

class SQLSelectStmtComponent : public AbstractTopLevelQueryComponent {
public:
    // In TopLevelQueryComponentElementEnum order; all owned.
    ELEMSQLSelectColumnExpr* selectColumnExpr = nullptr;
    ELEMSQLSourceExpr* sourceExpr = nullptr;
    ELEMSQLConditionExpr* whereExpr = nullptr;
    ELEMSQLColumnExpr* groupByExpr = nullptr;
    ELEMSQLConditionExpr* havingExpr = nullptr;
    ELEMSQLColumnExpr* orderByExpr = nullptr;
    ELEMSQLLimitExpr* limitExpr = nullptr;

    // Creates seven new empty elements in enum order. When one cannot be made,
    // the ones already made are deleted, the id is released and the failure
    // propagates.
    SQLSelectStmtComponent();
    ~SQLSelectStmtComponent() override;

    ELEMAbstractTopLevelQueryExpr* getElement(TopLevelQueryComponentElementEnum kind) override;

private:
    void deleteElements();
};

} // namespace YX::Component::SQL
