#pragma once
// The output field names of a subquery source's statement: at once from
// what the candidate tree holds, or in the background with the missing
// catalog entries fetched from the host first.

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "model/components.h"

namespace YX::Tools {

// Each select-list column's alias, else a field column's field name (a
// "*" standing for the fields of every source of the subquery's FROM
// clause, as the candidate tree and nested subqueries give them). Repeats
// of named columns stay; names that a "*" brings in are added once. Nothing
// is requested from the host; reads without lock.
std::vector<std::string> obtainSubqueryFieldNames(YXEngine* engine,
                                                  const Component::SQL::SQLSubquerySourceComponent* subquery);

using YXSubqueryFieldListCallback = std::function<void(const Component::SQL::SQLSubquerySourceComponent* subquery,
                                                       const std::vector<std::string>& fieldNames)>;

// The subquery's field names without repeats, worked out on the background
// dispatcher: the tables that a "*" names are fetched from the host (through
// the engine's candidate refresh) when the tree does not hold their fields
// yet. `callback` gets them on the main dispatcher, while the engine's model
// lock is held, unless the subquery or the engine is gone by then.
void obtainAndFetchSubqueryFieldList(YXEngine* engine, const Component::SQL::SQLSubquerySourceComponent* subquery,
                                     YXSubqueryFieldListCallback callback);

} // namespace YX::Tools
