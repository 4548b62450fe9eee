/*
 * Hands image requests to the host's loader; without one it returns null and zeroes the size if
 * given.
 */
#include "diagram/drawer/image_resource_provider.h"

namespace YX::DiagramDG {

YXDGImageResourceProvider_WIN::~YXDGImageResourceProvider_WIN() = default;

const void* YXDGImageResourceProvider_WIN::load(const std::string& id, size_t* size) {
    if (!imageLoader) {
        if (size) *size = 0;
        return nullptr;
    }
    return imageLoader(id.c_str(), size);
}

} // namespace YX::DiagramDG
