#pragma once
// Whether the FROM clause of one statement names tables of more than one schema.

#include <string>

namespace YX {
class ELEMSQLSourceExpr;
}

namespace YX::Component::SQL {
class SQLAbstractSourceComponent;
}

namespace YX::Tools {

// True when the identifier sources reachable from the root through joins and
// brackets carry at least two distinct schemas (the last qualifier part,
// compared byte for byte). Subqueries are not entered; a source without
// qualifier has no schema. A null element gives false.
bool checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* sources);

// The rule of that test, source by source, for a walk over the tree that
// gathers more than the answer.
class SchemaTally {
public:
    // Returns true once a second schema has been seen.
    bool see(Component::SQL::SQLAbstractSourceComponent* source);
    bool multiple() const { return multiple_; }

private:
    const std::string* first_ = nullptr;
    bool multiple_ = false;
};

} // namespace YX::Tools
