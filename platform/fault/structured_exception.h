#pragma once
// A machine fault (access violation, division by zero, ...) raised inside an
// export, turned into an ordinary C++ exception that the error barrier reports.

#include <cstdint>
#include <string>
#include <vector>

namespace YX {

class StructuredException {
public:
    virtual ~StructuredException() = default;

    std::string module;                  // "libyx.dll" (or the library's own file) when the fault lies in the library
    uint32_t code = 0;                   // structured exception code / signal-derived code of the fault
    int64_t offset = 0;                  // fault address minus the base of `module`
    std::vector<int64_t> frameOffsets;   // library frames, innermost first: pc minus the library's base
    std::vector<std::string> frameNames; // symbol of each kept frame, empty when unknown

    // "(" code ", " offset ", " module ")" "\nExtra:" then "\n" offset " " name per frame.
    std::string report() const;
};

} // namespace YX
