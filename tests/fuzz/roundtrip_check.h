#pragma once
// One round trip of the fuzz target: a dialect byte, then SQL text. A text
// that parses is written (text 1), and twice more parsed and written (texts
// 2 and 3); text 3 must equal text 2 and every written text must parse.

#include <cstddef>
#include <cstdint>
#include <string>

namespace YX::Test {

// Installs the test host's quoting callback; call once before checkRoundTrip.
void installRoundTripQuoting();

// Empty when the input is rejected or round-trips; otherwise what went wrong,
// with the texts.
std::string checkRoundTrip(const uint8_t* data, size_t size);

} // namespace YX::Test
