// A derived table's text parsed again while the handle of the text around it
// is alive (the query parser does so for every derived table it reads): the
// new handle is made from the tree that parse kept (DerivedTable) instead of
// lexing and parsing the text once more. The answers are the same, byte for
// byte, as those of the plain parse.
//
// Handles that keep trees are offered in a registry of live handles, by the
// thread that made them; a lookup sees the offers of its own thread only
// (the text around is normally the newest of them). Handles may be freed on
// any thread: a lookup and the clone it makes hold the lock that withdrawing
// the offer takes. The trees offered are never written after their parse
// (no question of the API reaches them), so reading them beside the owner's
// use of its handle is safe.
#pragma once

#include <cstddef>
#include <cstdint>

struct OstraHandle;
struct OstraTable;

namespace ostra {

// The handle that a parse of `text` would give, made from a kept tree; null
// when no tree fits (the caller then parses the text) or memory runs out.
OstraHandle* reuseDerivedTable(int dialect, const char* text, size_t length);

// The handle that a parse of the text between the brackets of the derived
// table `table` would give, reading the tree that the parse of `table` kept
// of it in place (ostra_select_tab_derived); null when none was kept or
// memory runs out.
OstraHandle* viewDerivedTable(const OstraTable& table);

// Offers the kept trees of a parsed handle; withdraws them before it goes.
void offerDerivedTables(OstraHandle& handle);
void withdrawDerivedTables(OstraHandle& handle);

// For tests: turns the reuse off (every text is parsed) and on, and counts
// the handles made from kept trees.
void setDerivedTableReuse(bool on);
uint64_t derivedTablesReused();

} // namespace ostra
