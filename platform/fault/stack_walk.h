#pragma once
// The library's own frames of a faulting stack, innermost first.

#include <cstdint>
#include <string>
#include <vector>

namespace YX::Fault {

inline constexpr int kMaxWalkedFrames = 30;

// Filled by the platform's walk: for every frame inside the library (of at
// most kMaxWalkedFrames walked from the fault outwards) its pc minus the
// library's base and its symbol name, empty when unknown.
struct LibraryFrames {
    std::vector<int64_t> offsets;
    std::vector<std::string> names;
};

} // namespace YX::Fault
