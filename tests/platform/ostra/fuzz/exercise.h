// Parses one input and reads every answer of the handle, checking what must
// hold for any text. Shared by the fuzz target and the replay of its findings.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra_test {

// The first byte chooses the dialect, the rest is the SQL text. Aborts when
// an answer breaks an invariant.
void exercise(const uint8_t* data, size_t size);

} // namespace ostra_test
