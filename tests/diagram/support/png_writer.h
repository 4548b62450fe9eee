#pragma once
// A minimal PNG encoder for test images: 8-bit RGBA, stored (uncompressed)
// deflate blocks.

#include <cstdint>
#include <vector>

namespace YX::DiagramDG::Tests {

// pixels: width x height values 0xRRGGBBAA, row by row.
std::vector<uint8_t> encodePng(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

} // namespace YX::DiagramDG::Tests
