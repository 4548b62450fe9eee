#pragma once
// A machine fault (access violation, division by zero, ...) raised inside an
// export, turned into an ordinary C++ exception that the error barrier reports.

#include <cstdint>
#include <string>
#include <vector>

namespace YX {

class StructuredException {
public:
    StructuredException() = default;
    StructuredException(const StructuredException&) = default;
    StructuredException& operator=(const StructuredException&) = default;
    virtual ~StructuredException() = default;

    std::string module;                  // the library's own file name when the fault lies in it, else the holding module's UTF-8 path
    uint32_t code = 0;                   // structured exception code of the fault (the Windows code on Linux too)
    int64_t offset = 0;                  // fault address minus the base of `module`; 0 when no module holds it
    std::vector<int64_t> frameOffsets;   // library frames, innermost first: pc minus the library's base
    std::vector<std::string> frameNames; // symbol of each kept frame, empty when unknown

    // "(" code ", " offset ", " module ")" "\nExtra:" then "\n" offset " " name per frame.
    std::string report() const;
};

} // namespace YX
