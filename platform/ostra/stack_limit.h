// How deep the parse may recurse on the calling thread: the parser stops with
// a clean error before its recursion could reach the end of the stack, also
// on threads whose stacks are smaller than the nesting limit needs.
#pragma once

namespace ostra {

// The lowest stack address the parse may use on this thread (stacks grow down
// on every target), leaving a margin for the frames after the last check.
const char* stackLimitOfThisThread();

// The current stack position.
inline const char* stackPosition() { return static_cast<const char*>(__builtin_frame_address(0)); }

} // namespace ostra
