// Copies a kept derived-table tree (tree.h, DerivedTable) into a new handle
// as the parse of its text alone would have made it.
#pragma once

#include <cstdint>

struct OstraHandle;

namespace ostra {

struct DerivedTable;

// Fills the fresh handle `to` (its text starting at byte `base` of the text of
// `from`) with the tokens and the tree of `table`: token indexes and byte
// offsets rebased, answers not yet worked out, an End token at the end.
// Iterative, so that chains of any depth copy. Throws std::bad_alloc.
void cloneDerivedTable(OstraHandle& to, const OstraHandle& from, const DerivedTable& table, uint32_t base);

} // namespace ostra
