// libFuzzer entry: built by ./build.sh with clang and the sanitizers.
#include <cstddef>
#include <cstdint>

#include "platform/ostra/fuzz/exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ostra_test::exercise(data, size);
  return 0;
}
