#include "model/multiple_schema_check.h"

#include <set>
#include <string>

#include "model/elements.h"
#include "model/source_tree_walk.h"

namespace YX::Tools {

bool checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* sources)
{
    using Component::SQL::SQLIdentifierSourceComponent;
    if (!sources)
        return false;
    // Once a second schema is seen every visit up to the root yields true, so
    // the walk can stop there.
    std::set<std::string> schemas;
    walkSourceTree(sources->root, [&](Component::SQL::SQLAbstractSourceComponent* value) {
        auto* identifier = dynamic_cast<SQLIdentifierSourceComponent*>(value);
        if (identifier && !identifier->qualifierPath.empty())
            schemas.insert(identifier->qualifierPath.back());
        return schemas.size() < 2;
    });
    return schemas.size() > 1;
}

} // namespace YX::Tools
