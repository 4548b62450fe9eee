/*
 * Turns a pixel array into the bytes of a PNG file without a compression library. The pixels
 * become filter-marked rows, the rows go into stored deflate blocks with a checksum behind them,
 * and the result is wrapped in length- and CRC-framed chunks. A small drawn icon goes through the
 * same encoder.
 */
#include "diagram/support/png_writer.h"

#include <algorithm>
#include <array>
#include <string>

#include "diagram/support/canvas_scene.h"

namespace YX::DiagramDG::Tests {

namespace {

// The value is inverted on entry and on exit, so an earlier result can be passed as crc to
// continue over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// type must have at least four characters. The length counts only the data, while the CRC covers
// type and data.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(body.data(), body.size()));
}

} // namespace

std::vector<uint8_t> encodePng(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> raw;
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int32_t x = 0; x < width; ++x) put32(raw, pixels[size_t(y) * size_t(width) + size_t(x)]);
    }
    std::vector<uint8_t> z{0x78, 0x01};
    // Adler-32 over the uncompressed rows, filter bytes included; a starts at 1, not 0.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so longer data is split. The at == 0 case still writes
    // one empty final block when there are no rows. For a 16 x 16 image raw has 16 * 65 = 1040
    // bytes: one block, length bytes 10 04, complement EF FB.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
        if (last) break;
    }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> editButtonPng() {
    // A pencil from the bottom-left to the top-right of a 16 x 16 image.
    constexpr int32_t n = 16;
    std::vector<uint32_t> pixels(n * n, 0);
    for (int32_t i = 2; i < 14; ++i)
        for (int32_t d = -1; d <= 1; ++d) {
            // Three pixels per column: column 2 fills rows 12 to 14, column 13 rows 1 to 3.
            const int32_t x = i, y = n - 1 - i + d;
            if (y >= 0 && y < n) pixels[size_t(y * n + x)] = i < 4 ? 0x333333FFu : 0x7A5FB8FFu;
        }
    return encodePng(n, n, pixels);
}

} // namespace YX::DiagramDG::Tests
