// The call-site lookup in a function's exception table, on tables laid out
// as the compiler writes them.

#include "platform/fault/exception_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using YX::Fault::callSiteTableHolds;

constexpr uintptr_t kStart = 0x1000;

// No landing-pad start, no type table, uleb128 call sites: entries at
// [0x10, 0x18) with a landing pad, [0x20, 0x21) without, [0x200, 0x240).
const std::vector<uint8_t> kTable = {
    0xff, 0xff, 0x01, 13,             // header; the call-site table's length
    0x10, 0x08, 0x40, 0x00,           // start, length, landing pad, action
    0x20, 0x01, 0x00, 0x00,           //
    0x80, 0x04, 0x40, 0x00, 0x00,     // start 0x200 in two bytes
};

TEST(ExceptionTable, AnInstructionIsHeldOnlyInsideAnEntry)
{
    struct Case {
        uintptr_t offset;
        bool held;
    };
    const Case cases[] = {
        {0x00, false}, {0x0f, false}, {0x10, true},  {0x17, true},   {0x18, false}, {0x20, true},
        {0x21, false}, {0x1ff, false}, {0x200, true}, {0x23f, true}, {0x240, false}, {0x10000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(callSiteTableHolds(kTable.data(), kStart, kStart + c.offset), c.held) << std::hex << c.offset;
}

TEST(ExceptionTable, HeaderFieldsBeforeTheCallSitesAreSkipped)
{
    // A landing-pad start (udata8) and a type table (offset 0x7f) before the
    // one entry [0x10, 0x18), written as udata4 values.
    const std::vector<uint8_t> table = {
        0x04, 1, 2, 3, 4, 5, 6, 7, 8, // landing-pad start, udata8
        0x9b, 0x7f,                   // type table: indirect pcrel sdata4, uleb128 offset
        0x03, 13,                     // call sites: udata4, 13 bytes
        0x10, 0, 0, 0, 0x08, 0, 0, 0, 0x40, 0, 0, 0, 0x00,
    };
    EXPECT_FALSE(callSiteTableHolds(table.data(), kStart, kStart + 0x0f));
    EXPECT_TRUE(callSiteTableHolds(table.data(), kStart, kStart + 0x10));
    EXPECT_TRUE(callSiteTableHolds(table.data(), kStart, kStart + 0x17));
    EXPECT_FALSE(callSiteTableHolds(table.data(), kStart, kStart + 0x18));
}

TEST(ExceptionTable, AnEmptyTableHoldsNothing)
{
    const std::vector<uint8_t> table = {0xff, 0xff, 0x01, 0};
    EXPECT_FALSE(callSiteTableHolds(table.data(), kStart, kStart));
}

// What the reader does not know, it leaves to the runtime: held.
TEST(ExceptionTable, AnUnknownEncodingCountsAsHeld)
{
    const std::vector<std::vector<uint8_t>> tables = {
        {0xff, 0xff, 0x1b, 4, 0x10, 0x08, 0x40, 0x00}, // call sites relative to their own place
        {0xff, 0xff, 0x05, 4, 0x10, 0x08, 0x40, 0x00}, // no such format
        {0x50, 0xff, 0x01, 4, 0x10, 0x08, 0x40, 0x00}, // an aligned landing-pad start
    };
    for (const std::vector<uint8_t>& table : tables)
        EXPECT_TRUE(callSiteTableHolds(table.data(), kStart, kStart + 0x100)) << std::hex << int(table[2]);
}

} // namespace
