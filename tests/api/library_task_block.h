#pragma once
// A task block as the library's dispatch forwarders make it, for handing to
// yx_performTask before any export dispatches work of its own. The block
// maker is the library's own code (model/host_service_hooks), linked into
// the test for this alone; everything else goes through libyx.so.

#include <functional>

#include "model/host_service_hooks.h"

namespace YXTest {

inline void* libraryTaskBlock(std::function<void()> task)
{
    return YX::YXHostServiceHooks::makeTaskBlock(std::move(task));
}

} // namespace YXTest
