#pragma once
// A byte range of a text; {-1, 0} stands for no range.

#include <cstdint>

namespace YX {

struct YXRange {
    int32_t start = -1;
    int32_t length = 0;
};

} // namespace YX
