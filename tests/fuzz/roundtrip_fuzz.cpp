// libFuzzer target: the round trip of roundtrip_check.h on every input; a
// broken round trip aborts with its texts.

#include <cstdio>
#include <cstdlib>

#include "fuzz/roundtrip_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    YX::Test::installRoundTripQuoting();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failure = YX::Test::checkRoundTrip(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "round trip broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
