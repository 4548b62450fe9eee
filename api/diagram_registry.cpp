#include "api/diagram_registry.h"

#include <memory>

namespace YX::Api {

namespace {

// User-interface thread only, like the diagram itself. Never destroyed: the
// drawers live for the process, and so does the list that holds them.
std::vector<YXDGDiagramDrawer_WIN*>& hostDrawers()
{
    static auto* const drawers = new std::vector<YXDGDiagramDrawer_WIN*>();
    return *drawers;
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
