/*
 * Releases what each clause element owns: column lists entry by entry, the FROM tree through its
 * root, and a condition chain through its head, whose destructor deletes the later links.
 */
#include "model/elements.h"

#include "model/components/column_components.h"
#include "model/components/condition_components.h"
#include "model/components/source_components.h"

namespace YX {

ELEMAbstractTopLevelQueryExpr::~ELEMAbstractTopLevelQueryExpr() = default;

ELEMSQLSelectColumnExpr::~ELEMSQLSelectColumnExpr()
{
    // Take the columns out first: the vector is empty while they go.
    std::vector<Component::SQL::SQLAbstractColumnComponent*> taken;
    taken.swap(columns);
    for (auto* column : taken)
        delete column;
}

ELEMSQLSourceExpr::~ELEMSQLSourceExpr()
{
    delete root;
}

ELEMSQLConditionExpr::~ELEMSQLConditionExpr()
{
    delete first;
}

ELEMSQLColumnExpr::~ELEMSQLColumnExpr()
{
    for (auto* column : columns)
        delete column;
}

// Holds only plain values and a string, so nothing needs deleting.
ELEMSQLLimitExpr::~ELEMSQLLimitExpr() = default;

} // namespace YX
