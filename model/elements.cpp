#include "model/elements.h"

#include <algorithm>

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
    if (!retiredColumns.empty()) {
        // A retired column that the host put back into the list goes with the list.
        std::vector<Component::SQL::SQLAbstractColumnComponent*> listed(taken.begin(), taken.end());
        std::sort(listed.begin(), listed.end());
        for (auto* column : retiredColumns)
            if (!std::binary_search(listed.begin(), listed.end(), column))
                delete column;
        retiredColumns.clear();
    }
    for (auto* column : taken)
        delete column;
}

void ELEMSQLSelectColumnExpr::retireColumn(Component::SQL::SQLAbstractColumnComponent* column)
{
    if (column && std::find(retiredColumns.begin(), retiredColumns.end(), column) == retiredColumns.end())
        retiredColumns.push_back(column);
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

ELEMSQLLimitExpr::~ELEMSQLLimitExpr() = default;

} // namespace YX
