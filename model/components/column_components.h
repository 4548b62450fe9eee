#pragma once
// Columns: of the select list, GROUP BY, ORDER BY and of condition values.

#include <cstddef>
#include <string>
#include <vector>

#include "model/code_tables.h"
#include "model/components/query_component.h"
#include "model/components/quoted_name.h"

namespace YX::Component::SQL {

class SQLAbstractSourceComponent;

class SQLAbstractColumnComponent : public AbstractQueryComponent {
public:
    class ExtraDataBase {
    public:
        ExtraDataBase() = default;
        ExtraDataBase(const ExtraDataBase&) = delete;
        ExtraDataBase& operator=(const ExtraDataBase&) = delete;
        virtual ~ExtraDataBase();

        // From the component storage, like the column that holds it.
        static void* operator new(std::size_t size) { return ComponentStorage::allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { ComponentStorage::release(block, size); }
    };

    // Attached to every GROUP BY and ORDER BY column.
    class ExtraDataOrderDirection : public ExtraDataBase {
    public:
        int32_t direction = OrderDirectionNone;
    };

    QuotedName aliasQuoted; // first: it fills the room the base leaves at its end
    std::string alias;
    ExtraDataBase* extraData = nullptr; // owned

    SQLAbstractColumnComponent() = default;
    ~SQLAbstractColumnComponent() override { delete extraData; }
};

class SQLFieldColumnComponent : public SQLAbstractColumnComponent {
public:
    // The FROM source that the column belongs to; not owned.
    SQLAbstractSourceComponent* source = nullptr;
    // The qualifier as written, outermost part first.
    std::vector<std::string> qualifierPath;
    // The select-list column that a GROUP BY or ORDER BY entry names by its alias; not owned.
    SQLAbstractColumnComponent* aliasedSelectColumn = nullptr;
    bool allColumns = false; // the column is "*"
    QuotedName fieldNameQuoted;
    QuotedPath qualifierPathQuoted;
    std::string fieldName;
    std::string functionName; // aggregate function wrapped around the field
};

class SQLAnyExpressionColumnComponent : public SQLAbstractColumnComponent {
public:
    std::string expression;
};

} // namespace YX::Component::SQL
