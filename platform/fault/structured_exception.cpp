/*
 * Formats a fault as one text, with numbers in lower-case hex without prefix or padding; a
 * negative offset prints as its 64-bit two's complement.
 */
#include "platform/fault/structured_exception.h"

#include <cstdio>

namespace YX {

namespace {
std::string hex(uint64_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
    return buf;
}
} // namespace

std::string StructuredException::report() const
{
    std::string out = "(" + hex(code) + ", " + hex(static_cast<uint64_t>(offset)) + ", " + module + ")" + "\nExtra:";
    for (size_t i = 0; i < frameOffsets.size(); ++i) {
        out += "\n" + hex(static_cast<uint64_t>(frameOffsets[i])) + " ";
        // With fewer names than offsets, the surplus frames show their offset alone.
        if (i < frameNames.size())
            out += frameNames[i];
    }
    return out;
}

} // namespace YX
