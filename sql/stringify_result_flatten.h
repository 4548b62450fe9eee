#pragma once
// Flattening that uses the node tree up: for a tree that is thrown away
// right after, as the one stringify makes.

#include <cstdint>
#include <string>

#include "sql/stringifier.h"

namespace YX {

// As StringifyResult::flatten, with the same text and ranges; `root` keeps
// its own fields but loses all its descendants.
void flattenReleasing(YXQueryComponentStringifier::StringifyResult& root, std::string& output,
                      ComponentRangeMap& ranges, int32_t base);

} // namespace YX
