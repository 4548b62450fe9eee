#pragma once
// The one allocator of both sides of the boundary: blocks the host gets from
// yx_allocateMemory, texts that exports return, and blocks the host hands
// back for the library to release all go through these.

#include <cstddef>
#include <string_view>

namespace YX {

// `size` bytes as a char array; exhaustion throws std::bad_alloc.
void* allocateHostBlock(size_t size);
// Releases a block of allocateHostBlock; null does nothing.
void freeHostBlock(void* block) noexcept;
// A fresh NUL-terminated copy of `text` (length + 1 bytes) for the host to free.
char* copyHostText(std::string_view text);

} // namespace YX
