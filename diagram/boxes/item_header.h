#pragma once
// The look that both box bodies share: a rounded, possibly dashed border
// around a 30-pixel header band with the title and the alias in
// parentheses, centred, over the appearance's background.

#include <cstdint>
#include <string>

#include "platform/libdg/dg_geometry.h"

class DGPainter;

namespace YX::DiagramDG {

struct YXDGItemBodyStyle;

struct YXDGItemHeader {
    const YXDGItemBodyStyle& style;
    bool highlighted;
    const std::string& title;
    const std::string& alias;
    // Room kept free at the right of the header (a button and its margin).
    int32_t buttonRoom;
};

// Paints the body and header in rect (the body's bounding rect). Both
// texts empty show "<?>" at half the text colour's alpha.
void paintItemHeader(DGPainter* painter, const DGRect& rect, const YXDGItemHeader& header);

} // namespace YX::DiagramDG
