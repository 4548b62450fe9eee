#pragma once
// The top-level elements of a statement, one per clause. Elements carry no
// instance id.

#include <string>
#include <vector>

#include "model/pointer_vector.h"
#include "model/source_tree_node.h"

namespace YX {
namespace Component::SQL {
class SQLAbstractColumnComponent;
class SQLAbstractConditionComponent;
} // namespace Component::SQL

class ELEMAbstractTopLevelQueryExpr {
public:
    ELEMAbstractTopLevelQueryExpr(const ELEMAbstractTopLevelQueryExpr&) = delete;
    ELEMAbstractTopLevelQueryExpr& operator=(const ELEMAbstractTopLevelQueryExpr&) = delete;
    virtual ~ELEMAbstractTopLevelQueryExpr();

protected:
    ELEMAbstractTopLevelQueryExpr() = default;
};

// The select list.
class ELEMSQLSelectColumnExpr : public ELEMAbstractTopLevelQueryExpr {
public:
    std::string modifier; // "DISTINCT" or empty
    PointerVector<Component::SQL::SQLAbstractColumnComponent> columns; // owned
    // Set when a column's qualifier was taken from the only FROM source.
    bool qualifierInferred = false;
    // Columns taken out of `columns` without being deleted (the field
    // selection tools do so): a GROUP BY or ORDER BY entry may still name one
    // through its alias reference, so they live as long as this element.
    // Owned; each at most once.
    std::vector<Component::SQL::SQLAbstractColumnComponent*> retiredColumns;

    ELEMSQLSelectColumnExpr() = default;
    ~ELEMSQLSelectColumnExpr() override;

    // Keeps a column that was taken out of `columns` until the element goes.
    void retireColumn(Component::SQL::SQLAbstractColumnComponent* column);
    // Deletes what the element owns, as its destructor does, and leaves it as
    // a new one; the vectors keep their blocks for what comes next.
    void clear() noexcept;

private:
    void deleteColumns() noexcept;
};

// FROM.
class ELEMSQLSourceExpr : public ELEMAbstractTopLevelQueryExpr {
public:
    YXSourceTreeNode* root = nullptr; // owned; null: no source

    ELEMSQLSourceExpr() = default;
    ~ELEMSQLSourceExpr() override;

    void clear() noexcept; // as clear() of the select list
};

// WHERE and HAVING.
class ELEMSQLConditionExpr : public ELEMAbstractTopLevelQueryExpr {
public:
    Component::SQL::SQLAbstractConditionComponent* first = nullptr; // owned head of the chain

    ELEMSQLConditionExpr() = default;
    ~ELEMSQLConditionExpr() override;

    void clear() noexcept; // as clear() of the select list
};

// GROUP BY and ORDER BY.
class ELEMSQLColumnExpr : public ELEMAbstractTopLevelQueryExpr {
public:
    PointerVector<Component::SQL::SQLAbstractColumnComponent> columns; // owned

    ELEMSQLColumnExpr() = default;
    ~ELEMSQLColumnExpr() override;

    void clear() noexcept; // as clear() of the select list
};

// LIMIT; -1 means absent for offset and row count.
class ELEMSQLLimitExpr : public ELEMAbstractTopLevelQueryExpr {
public:
    int32_t offset = -1;
    int32_t rowCount = -1;
    bool percent = false;
    std::string option = "ONLY"; // the fetch option, such as "WITH TIES"

    ELEMSQLLimitExpr() = default;
    ~ELEMSQLLimitExpr() override;

    void clear() noexcept; // as clear() of the select list
};

} // namespace YX
