// Every input that the fuzzer once found crashing stays a regression test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ostra/fuzz/exercise.h"

namespace ostra_test {
namespace {

TEST(OstraFuzzFindings, StayFixed) {
  // The path is relative, so the test must run from the folder that holds tests/. Elsewhere the
  // assertion below fails instead of letting the test pass with nothing replayed.
  const std::filesystem::path dir = "tests/platform/ostra/fuzz_findings";
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".bin") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    // For an empty file exercise returns at once, yet the file still counts as replayed.
    exercise(data.data(), data.size());
    ++replayed;
  }
  RecordProperty("replayed", replayed);
}

} // namespace
} // namespace ostra_test
