/*
 * Wraps a provider's bytes in a new image and reads its pixel size from the PNG header without
 * decoding the picture. Failed loads still return an image, so callers get an empty one instead of
 * null.
 */
#include "platform/libdg/dg_image.h"

#include <cstring>
#include <utility>

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// PNG: 8-byte signature, then the IHDR chunk (length, "IHDR", width, height).
DGSize pngSize(const std::vector<uint8_t>& b) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first because the reads below reach byte 23.
    if (b.size() < 24 || std::memcmp(b.data(), signature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return {};
    uint32_t w = bigEndian32(b.data() + 16), h = bigEndian32(b.data() + 20);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return {};
    return {int32_t(w), int32_t(h)};
}

} // namespace

// The size is read from bytes_, not the moved-from parameter; this relies on bytes_ being declared
// before size_.
DGImage::DGImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), size_(pngSize(bytes_)) {}
DGImage::~DGImage() = default;

DGImageResourceProvider::~DGImageResourceProvider() = default;

DGImage* DGImageHelper::loadImage(DGImageResourceProvider* provider, const std::string& id) {
    if (!provider) return new DGImage;
    size_t size = 0;
    const void* data = provider->load(id, &size);
    if (!data || size == 0) return new DGImage;
    const auto* p = static_cast<const uint8_t*>(data);
    return new DGImage(std::vector<uint8_t>(p, p + size));
}
