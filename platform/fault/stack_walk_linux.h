#pragma once
// The library's frames of the stack that a signal interrupted.

#include "platform/fault/stack_walk.h"

namespace YX::Fault {

// Called from the fault handler: walks outwards from the interrupted frame
// (the handler's own frames are passed over) and keeps the library's frames.
LibraryFrames walkInterruptedStack();

} // namespace YX::Fault
