#include "model/multiple_schema_check.h"

#include <string>

#include "model/elements.h"
#include "model/source_tree_walk.h"

namespace YX::Tools {

bool checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* sources)
{
    if (!sources)
        return false;
    // Once a second schema is seen the answer is known, so the walk stops.
    SchemaTally tally;
    walkSourceTree(sources->root, [&](Component::SQL::SQLAbstractSourceComponent* value) { return !tally.see(value); });
    return tally.multiple();
}

bool SchemaTally::see(Component::SQL::SQLAbstractSourceComponent* source)
{
    auto* identifier = Component::as<Component::SQL::SQLIdentifierSourceComponent>(source);
    if (identifier && !identifier->qualifierPath.empty()) {
        const std::string& schema = identifier->qualifierPath.back();
        if (!first_)
            first_ = &schema;
        else if (schema != *first_)
            multiple_ = true;
    }
    return multiple_;
}

} // namespace YX::Tools
