/*
 * Tells whether the identifier sources of a source tree name more than one schema, by comparing
 * each qualified one with the first found; unqualified sources do not count.
 */
#include "model/multiple_schema_check.h"

#include <string>

#include "model/elements.h"
#include "model/source_tree_walk.h"

namespace YX::Tools {

bool checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* sources)
{
    using Component::SQL::SQLIdentifierSourceComponent;
    if (!sources)
        return false;
    // Once a second schema is seen the answer is known, so the walk stops.
    const std::string* first = nullptr;
    bool multiple = false;
    walkSourceTree(sources->root, [&](Component::SQL::SQLAbstractSourceComponent* value) {
        auto* identifier = Component::as<SQLIdentifierSourceComponent>(value);
        if (identifier && !identifier->qualifierPath.empty()) {
            // Only the last qualifier is compared, so paths {x, s} and {y, s} count as one schema.
            const std::string& schema = identifier->qualifierPath.back();
            if (!first)
                first = &schema;
            else if (schema != *first)
                multiple = true;
        }
        return !multiple;
    });
    return multiple;
}

} // namespace YX::Tools
