#include "model/elements.h"

#include <algorithm>

#include "model/components/column_components.h"
#include "model/components/condition_components.h"
#include "model/components/source_components.h"

namespace YX {

ELEMAbstractTopLevelQueryExpr::~ELEMAbstractTopLevelQueryExpr() = default;

namespace {

// A cleared element keeps the block of its column vector up to this many
// entries; a larger one goes, so that one very long statement does not hold
// its memory for every statement parsed into the same object after it.
constexpr size_t kLargestKeptColumns = 4096;

template <typename Vector>
void dropLargeBlock(Vector& columns) noexcept
{
    if (columns.capacity() > kLargestKeptColumns)
        Vector().swap(columns);
}

} // namespace

ELEMSQLSelectColumnExpr::~ELEMSQLSelectColumnExpr()
{
    deleteColumns();
}

void ELEMSQLSelectColumnExpr::deleteColumns() noexcept
{
    // Take the columns out first: the vector is empty while they go.
    std::vector<Component::SQL::SQLAbstractColumnComponent*> taken;
    taken.swap(columns);
    if (!retiredColumns.empty()) {
        // A retired column that the host put back into the list goes with the
        // list. Sorting a copy of the list could fail for want of memory:
        // then each retired column is looked for in the list itself.
        std::vector<Component::SQL::SQLAbstractColumnComponent*> listed;
        bool sorted = false;
        try {
            listed.assign(taken.begin(), taken.end());
            std::sort(listed.begin(), listed.end());
            sorted = true;
        } catch (...) {
        }
        for (auto* column : retiredColumns) {
            const bool inList = sorted ? std::binary_search(listed.begin(), listed.end(), column)
                                       : std::find(taken.begin(), taken.end(), column) != taken.end();
            if (!inList)
                delete column;
        }
        retiredColumns.clear();
    }
    for (auto* column : taken)
        delete column;
    // The block comes back, empty.
    taken.clear();
    taken.swap(columns);
}

void ELEMSQLSelectColumnExpr::clear() noexcept
{
    deleteColumns();
    dropLargeBlock(columns);
    modifier.clear();
    qualifierInferred = false;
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

void ELEMSQLSourceExpr::clear() noexcept
{
    delete root;
    root = nullptr;
}

ELEMSQLConditionExpr::~ELEMSQLConditionExpr()
{
    delete first;
}

void ELEMSQLConditionExpr::clear() noexcept
{
    delete first;
    first = nullptr;
}

ELEMSQLColumnExpr::~ELEMSQLColumnExpr()
{
    for (auto* column : columns)
        delete column;
}

void ELEMSQLColumnExpr::clear() noexcept
{
    for (auto* column : columns)
        delete column;
    columns.clear();
    dropLargeBlock(columns);
}

// Holds only plain values and a string, so nothing needs deleting.
ELEMSQLLimitExpr::~ELEMSQLLimitExpr() = default;

void ELEMSQLLimitExpr::clear() noexcept
{
    offset = -1;
    rowCount = -1;
    percent = false;
    option = "ONLY"; // within the text's own room: nothing is allocated
}

} // namespace YX
