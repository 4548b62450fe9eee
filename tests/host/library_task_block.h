#pragma once
// A task block as the library's dispatch forwarders make it, for tests that
// hand work to yx_performTask or to the test host's dispatchers themselves.
// The block maker is the library's own code (model/host_service_hooks),
// linked into such a test for this alone; all else goes through libyx.so.

#include <functional>

#include "model/host_service_hooks.h"

namespace YXTest {

inline void* libraryTaskBlock(std::function<void()> task)
{
    return YX::YXHostServiceHooks::makeTaskBlock(std::move(task));
}

} // namespace YXTest
