// Parses one input and reads every answer of the handle, checking what must
// hold for any text. Shared by the fuzz target and the replay of its findings.
#pragma once

#include <cstddef>
#include <cstdint>

struct OstraHandle;

namespace ostra_test {

// The first byte chooses the dialect, the rest is the SQL text. Aborts when
// an answer breaks an invariant.
void exercise(const uint8_t* data, size_t size);

// The same reading of a handle made from `sql` (`length` bytes); the caller
// keeps the handle.
void exerciseHandle(OstraHandle* handle, const char* sql, size_t length);

} // namespace ostra_test
