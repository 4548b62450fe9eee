#pragma once
// A small TPC-H database (a few hundred rows, always the same), as SQL that
// SQLite, PostgreSQL and MariaDB all run.

#include <string>
#include <vector>

namespace YX::Test {

// CREATE TABLE statements for the eight tables, then their INSERTs.
std::vector<std::string> tpchStatements();

} // namespace YX::Test
