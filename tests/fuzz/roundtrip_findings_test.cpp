// Every input kept in roundtrip_findings/ (fuzzer findings once fixed, and
// examples) round-trips in the normal and the sanitizer builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/roundtrip_check.h"
#include "model/host_service_hooks.h"

namespace YX::Test {
namespace {

TEST(RoundTripFindings, EveryKeptInputRoundTrips)
{
    installRoundTripQuoting();
    const std::filesystem::path folder = std::filesystem::path(YX_ROUNDTRIP_FINDINGS);
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(checkRoundTrip(data.data(), data.size()), "");
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
    YXHostServiceHooks::quoteIdentifier.store(nullptr);
}

} // namespace
} // namespace YX::Test
