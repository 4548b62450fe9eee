#pragma once
// The sources of a FROM clause that columns and join conditions can name:
// tables, subqueries and expressions (a function call or VALUES list with
// an alias is as much a source as a table).

#include <unordered_set>

#include "model/component_type_test.h"
#include "model/elements.h"
#include "model/source_tree_walk.h"

namespace YX::Tools {

inline bool isNameableSource(Component::AbstractQueryComponent* component)
{
    using namespace Component::SQL;
    const Component::TypeTest type(component);
    return type.as<SQLIdentifierSourceComponent>() || type.as<SQLSubquerySourceComponent>() ||
           type.as<SQLAnyExpressionSourceComponent>();
}

// The nameable sources of one FROM tree (not those inside its subqueries),
// for membership tests by identity.
class FromSources {
public:
    explicit FromSources(const ELEMSQLSourceExpr* from)
    {
        if (!from)
            return;
        walkSourceTree(from->root, [&](Component::SQL::SQLAbstractSourceComponent* value) {
            if (isNameableSource(value))
                sources_.insert(value);
            return true;
        });
    }

    bool contains(const void* source) const { return sources_.count(source) != 0; }

private:
    std::unordered_set<const void*> sources_;
};

} // namespace YX::Tools
