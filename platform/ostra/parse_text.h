// Entry of the parse: fills a fresh handle from its text and dialect.
#pragma once

#include <cstddef>

struct OstraHandle;

namespace ostra {

class Arena;

// Sizes the first block of the arena of a handle for a text of `length` bytes.
void sizeForText(Arena& arena, size_t length);

// A new empty handle for `text` in its own arena, null when memory runs out.
OstraHandle* makeHandle(int dialect, const char* text, size_t length);

// Errors of the text and running out of memory become the handle's error
// message. Nothing else is caught: a machine fault translated into an
// exception travels on to the caller's error barrier.
// `length` is the text's strlen.
void parseText(OstraHandle& handle, size_t length);

} // namespace ostra
