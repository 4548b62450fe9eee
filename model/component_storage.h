#pragma once
// Storage for component objects. A statement is built from a few hundred
// small objects that die together, so the blocks come from per-thread free
// lists of 16-byte size classes instead of the general heap. A block freed on
// another thread joins that thread's lists; the lists of a thread that ends
// go to a shared depot that later threads draw from. Memory is kept for reuse
// and never handed back to the system. The sanitizer and Windows builds use
// the general heap for every block.

#include <cstddef>

namespace YX::ComponentStorage {

// Blocks above this size come from ::operator new.
inline constexpr std::size_t kLargestPooled = 512;

// Throws std::bad_alloc as ::operator new does.
void* allocate(std::size_t size);
// `size` is the size given to allocate for this block.
void release(void* block, std::size_t size) noexcept;

} // namespace YX::ComponentStorage
