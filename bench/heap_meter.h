#pragma once
// Live and peak heap bytes of the process, counted by the malloc family that
// this benchmark binary interposes (heap_meter.cpp). The parser, ostra and
// libpg_query all allocate through it, directly or through operator new.

#include <cstddef>

namespace yxbench {

size_t heapLiveBytes();
// Makes the current live size the new peak and returns it.
size_t heapResetPeak();
size_t heapPeakBytes();

} // namespace yxbench
