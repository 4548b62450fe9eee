// The barrier around work that faults in a noexcept helper of its own. The
// test program plays the library: it is compiled as the library is, with the
// barrier's own code, so that the optimiser treats the work as it treats an
// export's.

#include "api/barrier.h"
#include "model/host_service_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> messages;

void captureMessage(void*, const char* message)
{
    messages.push_back(message);
}

const std::vector<int>* volatile noRows = nullptr;

// Called once and too large for the early inlining: the optimiser inlines it
// late, after the work itself has been inlined into its caller.
long weighRows(const std::vector<int>& rows) noexcept
{
    long weight = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        weight += rows[i] * static_cast<long>(i % 7);
        if (weight > 1000000)
            weight /= 3;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        weight ^= static_cast<long>(rows[i]) << (i % 5);
    return weight;
}

TEST(BarrierFaults, FaultInNoexceptHelperOfTheWorkIsReported)
{
    YX::YXHostServiceHooks::services.showMessage.store(captureMessage);
    messages.clear();
    const long weight = YX::Api::barrier("YX00000001", -1L, {}, [&] { return weighRows(*noRows); });
    EXPECT_EQ(weight, -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Unknown Internal Error (YX00000001SE).\n\n(c0000005, ", 0), 0u) << messages[0];
    YX::YXHostServiceHooks::services.showMessage.store(nullptr);
}

} // namespace
