// Copies a kept derived-table tree (tree.h, DerivedTable) into a new handle
// as the parse of its text alone would have made it.
#pragma once

#include <cstdint>

struct OstraHandle;

namespace ostra {

struct DerivedTable;

// Fills the fresh handle `to` with the tokens and the tree of `table`: token
// indexes and byte offsets rebased, answers not yet worked out, an End token
// at the end; or, for a table whose text alone is rejected, with the error. The text of `to` is that of `from` from byte `base` on, or,
// with `begins`, the same tokens at other places: token k of the table
// (counted from its first) begins at begins[k]. Iterative, so that chains of
// any depth copy. Throws std::bad_alloc.
void cloneDerivedTable(OstraHandle& to, const OstraHandle& from, const DerivedTable& table, uint32_t base,
                       const uint32_t* begins);

} // namespace ostra
