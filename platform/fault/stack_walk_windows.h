#pragma once
// The library's frames of a faulting stack, from the fault's machine context.

#include "platform/fault/stack_walk.h"

#include <windows.h>

namespace YX::Fault {

// Walks at most kMaxWalkedFrames frames outwards from `context` (which the
// walk consumes) and keeps those inside the library. The process's symbol
// handler is not thread-safe: every walk is serialised.
LibraryFrames walkStack(CONTEXT context);

} // namespace YX::Fault
