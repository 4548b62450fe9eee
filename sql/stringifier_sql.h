#pragma once
// The SQL writer shared by the seven SQL dialects. It writes nothing yet:
// every component gives an empty node.

#include <vector>

#include "sql/stringifier.h"

namespace YX {

namespace Component::SQL {
class SQLAbstractSourceComponent;
}

class YXQueryComponentStringifier_SQL : public YXQueryComponentStringifier {
public:
    // One per SELECT statement being written.
    struct Scope {
        bool multipleSchemasInvolved = false;
        bool qualifierInferred = false;
        std::vector<Component::SQL::SQLAbstractSourceComponent*> sources; // not owned
    };

    explicit YXQueryComponentStringifier_SQL(const YXDatabaseServer& server);

    StringifyResult stringifyComponent(Component::AbstractQueryComponent* component, int32_t indent,
                                       ChildFunction child) override;

protected:
    // Empty between calls.
    std::vector<Scope> scopeStack_;
};

} // namespace YX
