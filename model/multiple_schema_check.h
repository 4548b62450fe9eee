#pragma once
// Whether the FROM clause of one statement names tables of more than one schema.

namespace YX {
class ELEMSQLSourceExpr;
}

namespace YX::Tools {

// True when the identifier sources reachable from the root through joins and
// brackets carry at least two distinct schemas (the last qualifier part,
// compared byte for byte). Subqueries are not entered; a source without
// qualifier has no schema. A null element gives false.
bool checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* sources);

} // namespace YX::Tools
