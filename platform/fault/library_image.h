#pragma once
// Where the library itself lies in memory: found once, from the address of
// its own code, so that a renamed file is still recognised.

#include <cstdint>

namespace YX::Fault {

struct LibraryImage {
    uintptr_t base = 0;
    uintptr_t size = 0;

    bool contains(uintptr_t address) const { return base < address && address < base + size; }
};

// Computed on the first call (not from a fault handler: the lookup takes the
// loader's lock); later calls only read it.
const LibraryImage& libraryImage();

} // namespace YX::Fault
