#pragma once
// The loaded ELF objects of the process, read through dl_iterate_phdr.

#include "platform/fault/library_image.h"

#include <string>

namespace YX::Fault {

// The span of the object whose loaded segments hold `address`; empty when none.
LibraryImage imageHolding(uintptr_t address);

// The main program's span and the real path of its file.
struct ProgramImage {
    LibraryImage image;
    std::string path;
};
const ProgramImage& programImage();

} // namespace YX::Fault
