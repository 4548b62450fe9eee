#include "platform/fault/exception_table.h"

#include <cstring>

namespace YX::Fault {

namespace {

// Pointer encodings of the table (DWARF exception-handling encodings).
constexpr uint8_t kOmit = 0xff;
constexpr uint8_t kFormatMask = 0x0f;
constexpr uint8_t kApplicationMask = 0x70;
constexpr uint8_t kAligned = 0x50;
enum Format : uint8_t {
    kAbsolute = 0x00,
    kUleb128 = 0x01,
    kUdata2 = 0x02,
    kUdata4 = 0x03,
    kUdata8 = 0x04,
    kSleb128 = 0x09,
    kSdata2 = 0x0a,
    kSdata4 = 0x0b,
    kSdata8 = 0x0c,
};

uint64_t readUleb128(const uint8_t*& p)
{
    uint64_t value = 0;
    unsigned shift = 0;
    uint8_t byte = 0;
    do {
        byte = *p++;
        if (shift < 64)
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    return value;
}

template <class T>
uint64_t readFixed(const uint8_t*& p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return static_cast<uint64_t>(value);
}

// One value of the given format; false for a format this reader does not know.
bool readValue(uint8_t encoding, const uint8_t*& p, uint64_t& value)
{
    switch (encoding & kFormatMask) {
    case kAbsolute: value = readFixed<uintptr_t>(p); return true;
    // Of the same length either way; the values read here are never negative.
    case kUleb128:
    case kSleb128: value = readUleb128(p); return true;
    case kUdata2: value = readFixed<uint16_t>(p); return true;
    case kUdata4: value = readFixed<uint32_t>(p); return true;
    case kUdata8: value = readFixed<uint64_t>(p); return true;
    case kSdata2: value = readFixed<int16_t>(p); return true;
    case kSdata4: value = readFixed<int32_t>(p); return true;
    case kSdata8: value = readFixed<int64_t>(p); return true;
    default: return false;
    }
}

} // namespace

bool callSiteTableHolds(const uint8_t* table, uintptr_t functionStart, uintptr_t ip)
{
    const uint8_t* p = table;
    uint64_t skipped = 0;
    const uint8_t landingPadStartEncoding = *p++;
    if (landingPadStartEncoding != kOmit &&
        ((landingPadStartEncoding & kApplicationMask) == kAligned || !readValue(landingPadStartEncoding, p, skipped)))
        return true;
    const uint8_t typeTableEncoding = *p++;
    if (typeTableEncoding != kOmit)
        readUleb128(p);
    // The call-site offsets are plain numbers: anything applied to them is
    // an encoding this reader leaves to the runtime.
    const uint8_t callSiteEncoding = *p++;
    if (callSiteEncoding & ~kFormatMask)
        return true;
    const uint64_t length = readUleb128(p);
    const uint8_t* const end = p + length;
    while (p < end) {
        uint64_t start = 0, size = 0, landingPad = 0;
        if (!readValue(callSiteEncoding, p, start) || !readValue(callSiteEncoding, p, size) ||
            !readValue(callSiteEncoding, p, landingPad))
            return true;
        readUleb128(p); // the action
        // Entries are sorted by their start.
        if (ip < functionStart + start)
            return false;
        if (ip < functionStart + start + size)
            return true;
    }
    return false;
}

} // namespace YX::Fault
