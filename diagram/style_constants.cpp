#include "diagram/style_constants.h"

#include "model/host_service_hooks.h"

namespace YX::DiagramDG {

constinit DGFont DiagramFont = YXDGStyleConstants::DiagramDefaultFont;

bool YXDGStyleConstants::isDarkAppearance() {
    YXHostServiceHooks::IsDarkFn isDark = YXHostServiceHooks::isDarkAppearance.load();
    return isDark && isDark();
}

const YXDGAppearancePalette& YXDGStyleConstants::currentAppearancePalette() {
    return isDarkAppearance() ? DarkAppearancePalette : LightAppearancePalette;
}

} // namespace YX::DiagramDG
