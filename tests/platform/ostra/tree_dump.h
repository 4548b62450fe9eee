// A compact text form of what the ostra functions answer, for table tests.
#pragma once

#include <string>

#include "platform/ostra/ostra.h"

namespace ostra_test {

// "error: <message>", or the statement level ("type=1", "multi") and for a
// SELECT its clauses, e.g.
//   SELECT a AS x, {a + 1} FROM J(JOIN; t; s.u AS v; ON (= t.k v.k)) WHERE (AND (= a 1) ^1(OR ...))
// Tables: qualified name (parent1.parent0.parent.name) or {complex}, " AS alias",
// a ^n prefix for n counted brackets. Expressions: (op left right), "!" before a
// negated comparison, names as parent1.parent2.name, [items] for lists, {text}
// for leaves without a name. Columns: names as parent0.parent1.parent2.name,
// COUNT(*) as agg:COUNT(*), SUM(a) as agg:SUM(a):a, others {text}.
std::string dump(int dialect, const char* sql);
std::string dumpHandle(OstraHandle* handle);

} // namespace ostra_test
