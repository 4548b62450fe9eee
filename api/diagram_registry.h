#pragma once
// The drawers that the host made: they live for the process, and a provider
// that the host deletes is taken from each of them first.

#include <vector>

#include "diagram/drawer/diagram_drawer_win.h"

class DGImageResourceProvider;

namespace YX::Api {

// Makes a drawer for the host and keeps it in the list.
YXDGDiagramDrawer_WIN* newHostDrawer(void* hostContext);
// Every host drawer that holds the provider holds none afterwards.
void forgetProviderInDrawers(const DGImageResourceProvider* provider) noexcept;

} // namespace YX::Api
