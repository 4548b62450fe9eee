#pragma once
// What the engines that will run it make of a statement the tools edited:
// the statement is written for PostgreSQL and for SQLite, and each text
// must be accepted (no syntax error) by PostgreSQL's parser and by SQLite.
// A build without those engines (the Windows one) reads each text back with
// the library's own parser instead.

#include <string>

namespace YX::Component::SQL {
class SQLSelectStmtComponent;
}

namespace YXTest {

// Adds a test failure, naming the text, for each writing not accepted.
void expectWrittenAndAccepted(YX::Component::SQL::SQLSelectStmtComponent& statement, const std::string& schema);

} // namespace YXTest
