#pragma once
// One-line text of a statement's component tree, so that a test case reads
// as one line of SQL and one line of expected tree.
//
//   select: [inferred] [DISTINCT] col, ... | from: tree | where: chain | group: col, ...
//   | having: chain | order: col, ... | limit: offset=.. count=.. percent option=..
// Only clauses with content are shown; an empty statement is "<empty>".
//   columns     F{s.t.a src=KEY fn=COUNT sel=N as=y dir=N}   F{s.t.*}   E{'text' as=y}
//   sources     T{s.t as=x}  J{type 'text' first, second on=chain|using=chain}
//               B{inside}  X{'text'}  Q{statement}
//   conditions  elements joined by " ", each prefixed "AND:" or "OR:" by its
//               connector; NOT: for negated; V{value, ...}  C{op left right}  (chain)
// KEY of a source is its alias, or its object name. A field named "*" shows as "*"
// with its quotes, all columns as a bare *.

#include <string>

namespace YX::Component::SQL {
class SQLSelectStmtComponent;
}

namespace YX::Test {

std::string dumpStatement(const Component::SQL::SQLSelectStmtComponent& statement);

} // namespace YX::Test
