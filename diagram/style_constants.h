#pragma once
// The fixed look of the diagram: shared colours, the appearance palettes
// with the rule that picks one for each paint, the default font and the
// process-wide diagram font.

#include <array>
#include <cstddef>

#include "platform/libdg/dg_font.h"
#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

// Entries: 0 canvas background, 1 text of labels and field rows, 2 body
// background below a box header, 3 check mark.
struct YXDGAppearancePalette {
    std::array<DGColor, 4> entries;
    constexpr const DGColor& operator[](size_t index) const { return entries[index]; }
};

struct YXDGStyleConstants {
    static constexpr DGFont DiagramDefaultFont{"Sans Serif", 11, 0};

    static constexpr DGColor SelectionColor{61, 174, 233, 0.4};
    static constexpr DGColor SelectionFillColor{61, 174, 233, 0.05};
    static constexpr DGColor SelectionStrokeColor{61, 174, 233, 0.8};

    static constexpr YXDGAppearancePalette LightAppearancePalette{{{
        {255, 255, 255, 1.0},
        {0, 0, 0, 1.0},
        {255, 255, 255, 1.0},
        {0, 0, 0, 1.0},
    }}};
    static constexpr YXDGAppearancePalette DarkAppearancePalette{{{
        {40, 40, 40, 1.0},
        {255, 255, 255, 1.0},
        {56, 56, 56, 1.0},
        {255, 255, 255, 1.0},
    }}};

    static constexpr DGColor JoinLinkColor{99, 99, 99, 1.0};
    static constexpr DGColor JoinBadgeBlue{54, 170, 232, 1.0};
    static constexpr DGColor JoinBadgeDeepBlue{34, 114, 188, 1.0};
    static constexpr DGDoublePoint JoinBadgeProportions{5.0 / 21.0, 2.0 / 21.0};
    static constexpr DGColor JoinLinkPromptBackColor{77, 208, 225, 1.0};
    static constexpr DGColor JoinLinkPromptFrontColor{179, 255, 255, 1.0};

    static constexpr const char* SubqueryEditButtonImageId = "ResID_BtnSubqueryEdit";

    // The palette for the paint under way: asks the host's dark-appearance
    // service now (light until the host registers its services). Never
    // cached, so a change of appearance shows at the next repaint.
    static const YXDGAppearancePalette& currentAppearancePalette();
    // The host's answer now: whether it shows the dark appearance.
    static bool isDarkAppearance();
};

// The process-wide diagram font: a copy of DiagramDefaultFont from load time
// (constant-initialised, so no static initialiser can see it unset). The
// host may rename its family (yx_setDiagramFontName); boxes and rows copy
// it whenever they build a text style. User-interface thread only.
extern DGFont DiagramFont;

} // namespace YX::DiagramDG
