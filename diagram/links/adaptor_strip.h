#pragma once
// The strip of an adaptor across a rect: 6 pixels high around the rect's
// vertical middle, 3 pixels wider than the rect on each side.

#include <cmath>

#include "platform/libdg/dg_geometry.h"

namespace YX::DiagramDG {

inline DGRect adaptorStripAcross(const DGRect& r) {
    return {int32_t(std::trunc(r.x - 3.0)), int32_t(std::trunc(r.y + r.height * 0.5 - 3)),
            int32_t(std::trunc(r.width + 6.0)), 6};
}

} // namespace YX::DiagramDG
