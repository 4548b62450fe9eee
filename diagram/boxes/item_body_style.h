#pragma once
// The colours and border pattern of a box body, and the presets for each
// kind of box.

#include <cstdint>
#include <vector>

#include "platform/libdg/dg_font.h"
#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

struct YXDGItemBodyStyle {
    DGColor borderColor;
    DGColor headerColor;
    DGColor highlightedBorderColor;
    DGColor highlightedHeaderColor;
    DGColor textColor;
    std::vector<double> borderDash; // empty: a solid line
};

// Kinds 0 to 3 of a table box (0: not known); other values give a clear
// style.
void applyDatabasePreset(YXDGItemBodyStyle& style, int32_t databaseObjectType);
// An expression or a subquery box.
void applyTextBasedPreset(YXDGItemBodyStyle& style, bool isSubquery);

// Makes font a copy of the process-wide diagram font.
void assignDiagramFont(DGFont& font);

} // namespace YX::DiagramDG
