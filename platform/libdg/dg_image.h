#pragma once
// Images: bytes obtained from a resource provider, kept by the image.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/libdg/dg_geometry.h"

// An image holds a copy of its encoded bytes (PNG). The size is read from
// the PNG header; an empty image, or bytes that are not PNG, have size 0.
class DGImage {
public:
    DGImage() = default;
    explicit DGImage(std::vector<uint8_t> bytes);
    virtual ~DGImage();
    DGSize getSize() const { return size_; }
    const std::vector<uint8_t>& getBytes() const { return bytes_; }
    bool isEmpty() const { return size_.width <= 0 || size_.height <= 0; }

private:
    std::vector<uint8_t> bytes_;
    DGSize size_{};
};

// Where images come from: the bytes of a resource id, which stay the
// provider's; *size receives their count (0 with a null result).
class DGImageResourceProvider {
public:
    virtual ~DGImageResourceProvider();
    virtual const void* load(const std::string& id, size_t* size) = 0;
};

class DGImageHelper {
public:
    // A new image owned by the caller; an empty image when the provider is
    // null or has no bytes for the id.
    DGImage* loadImage(DGImageResourceProvider* provider, const std::string& id);
};
