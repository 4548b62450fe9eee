// Entry of the parse: fills a fresh handle from its text and dialect.
#pragma once

struct OstraHandle;

namespace ostra {

// Errors of the text and running out of memory become the handle's error
// message. Nothing else is caught: a machine fault translated into an
// exception travels on to the caller's error barrier.
void parseText(OstraHandle& handle);

} // namespace ostra
