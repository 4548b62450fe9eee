#pragma once
// Structural comparison of two statements of the model: same clauses, same
// components with the same fields, same links (a column's source and the
// select column that an alias names, by their places).

#include <string>

namespace YX::Component::SQL {
class SQLSelectStmtComponent;
}

namespace YX::Test {

// Empty when the statements are equal; otherwise where they first differ.
std::string compareStatements(const Component::SQL::SQLSelectStmtComponent& a,
                              const Component::SQL::SQLSelectStmtComponent& b);

} // namespace YX::Test
