/*
 * Looks up the span around libraryImage's own address once and keeps it in a function-local
 * static.
 */
#if defined(__linux__)

#include "platform/fault/library_image.h"
#include "platform/fault/loaded_objects_linux.h"

namespace YX::Fault {

const LibraryImage& libraryImage()
{
    static const LibraryImage image = imageHolding(reinterpret_cast<uintptr_t>(&libraryImage));
    return image;
}

} // namespace YX::Fault

#endif
