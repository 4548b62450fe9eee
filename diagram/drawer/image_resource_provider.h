#pragma once
// Where the diagram's images come from: the host's image loader. Until the
// host sets one, every image is missing (no bytes), which the framework
// turns into an empty image.

#include <cstddef>
#include <string>

#include "include/yx/yx_diagram_callbacks.h"
#include "platform/libdg/dg_image.h"

namespace YX::DiagramDG {

class YXDGImageResourceProvider_WIN : public DGImageResourceProvider {
public:
    ~YXDGImageResourceProvider_WIN() override;

    // The loader's bytes for the id, neither copied nor freed here; null
    // and a count of 0 without a loader.
    const void* load(const std::string& id, size_t* size) override;

    YXImageResourceLoader imageLoader = nullptr;
};

} // namespace YX::DiagramDG
