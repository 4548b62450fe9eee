/*
 * Defines the shared diagram font and chooses the light or dark palette anew on each call.
 */
#include "diagram/style_constants.h"

#include "model/host_service_hooks.h"

namespace YX::DiagramDG {

constinit DGFont DiagramFont = YXDGStyleConstants::DiagramDefaultFont;

const YXDGAppearancePalette& YXDGStyleConstants::currentAppearancePalette() {
    // Loaded once, so the null test and the call use the same pointer even if the hook changes in
    // between.
    YXHostServiceHooks::IsDarkFn isDark = YXHostServiceHooks::isDarkAppearance.load();
    return isDark && isDark() ? DarkAppearancePalette : LightAppearancePalette;
}

} // namespace YX::DiagramDG
