/*
 * Checks the text that StructuredException::report builds from a fault's fields, and that a copied
 * exception is independent of its source. The make helper fills the fields directly, so no machine
 * fault is raised and the expected reports stand as plain literals. Each table case covers one
 * formatting rule, down to the exact spaces and line breaks.
 */
#include "platform/fault/structured_exception.h"

#include <gtest/gtest.h>

namespace {

using YX::StructuredException;

// Offsets and names pair up by index, so both lists need the same length.
StructuredException make(std::string module, uint32_t code, int64_t offset,
                         std::vector<int64_t> frames, std::vector<std::string> names)
{
    StructuredException e;
    e.module = std::move(module);
    e.code = code;
    e.offset = offset;
    e.frameOffsets = std::move(frames);
    e.frameNames = std::move(names);
    return e;
}

TEST(StructuredExceptionReport, FormatsCodeOffsetModuleAndFrames)
{
    struct Case {
        StructuredException fault;
        const char* report;
    };
    const Case cases[] = {
        {make("libyx.dll", 0xC0000005, 0x1a2f0, {0x1a2f0, 0x3b00}, {"readField", "runTask"}),
         "(c0000005, 1a2f0, libyx.dll)\nExtra:\n1a2f0 readField\n3b00 runTask"},
        // No frame kept: the Extra line stays.
        {make("C:\\host\\host.exe", 0xC0000094, 0x10, {}, {}), "(c0000094, 10, C:\\host\\host.exe)\nExtra:"},
        // No module: empty text, offset 0; unknown names leave the blank.
        {make("", 0x80000002, 0, {0x7}, {""}), "(80000002, 0, )\nExtra:\n7 "},
        // The code is an unsigned 32-bit value, offsets 64-bit, no leading zeros.
        {make("libyx.dll", 0xFFFFFFFF, 0x123456789ab, {0x0}, {"f"}),
         "(ffffffff, 123456789ab, libyx.dll)\nExtra:\n0 f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fault.report(), c.report);
}

TEST(StructuredExceptionReport, CopiesMemberwise)
{
    const StructuredException original = make("libyx.dll", 0xC0000005, 0x20, {0x20}, {"f"});
    StructuredException copy = original;
    EXPECT_EQ(copy.report(), original.report());
    // Changing the copy would show in the original if the two shared their name list.
    copy.frameNames[0] = "g";
    EXPECT_EQ(original.frameNames[0], "f");
}

} // namespace
