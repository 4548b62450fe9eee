// Entry of the parse: fills a fresh handle from its text and dialect.
#pragma once

struct OstraHandle;

namespace ostra {

// Never throws: errors, including running out of memory, become the
// handle's error message.
void parseText(OstraHandle& handle) noexcept;

} // namespace ostra
