#include "api/diagram_registry.h"

#include <memory>

namespace YX::Api {

namespace {

// User-interface thread only, like the diagram itself.
std::vector<YXDGDiagramDrawer_WIN*>& hostDrawers()
{
    static std::vector<YXDGDiagramDrawer_WIN*> drawers;
    return drawers;
}

} // namespace

YXDGDiagramDrawer_WIN* newHostDrawer(void* hostContext)
{
    auto& drawers = hostDrawers();
    drawers.reserve(drawers.size() + 1);
    auto drawer = std::make_unique<YXDGDiagramDrawer_WIN>(hostContext);
    drawers.push_back(drawer.get());
    return drawer.release();
}

void forgetProviderInDrawers(const DGImageResourceProvider* provider) noexcept
{
    for (YXDGDiagramDrawer_WIN* drawer : hostDrawers())
        if (drawer->imageResourceProvider == provider)
            drawer->imageResourceProvider = nullptr;
}

} // namespace YX::Api
