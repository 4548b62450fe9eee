#pragma once
// Fonts and text styles of the diagram framework.

#include <array>
#include <cstdint>
#include <string>

#include "platform/libdg/dg_geometry.h"

// Font flags.
enum : uint32_t {
    DGFontFlagBold = 1,
    DGFontFlagItalic = 2,
};

// A font: family name, size in pixels, flags. The family "Sans Serif" stands
// for the platform's sans-serif face (DejaVu Sans where cairo renders).
struct DGFont {
    std::string family;
    double size = 0;
    uint32_t flags = 0;
    friend bool operator==(const DGFont&, const DGFont&) = default;
};

// Text options, shared by text styles, drawText and the text measurers.
// Horizontal alignment.
enum : int32_t { DGTextAlignLeft = 0, DGTextAlignCenter = 1, DGTextAlignRight = 2 };
// Vertical alignment.
enum : int32_t { DGTextAlignTop = 0, DGTextAlignMiddle = 1, DGTextAlignBottom = 2 };
// Line mode: one line cut at the edge; one line ending in "..." when it does
// not fit; words wrapped onto further lines. Other values act as 0.
enum : int32_t { DGTextLineClip = 0, DGTextLineTruncateTail = 2, DGTextLineWordWrap = 4 };

// The look of a label's text. layoutModes: [0] horizontal alignment,
// [1] vertical alignment, [2] line mode. The colour starts opaque black.
struct DGTextStyle {
    DGFont font{"Sans Serif", 11, 0};
    DGColor color{0, 0, 0, 1.0};
    std::array<int32_t, 3> layoutModes{0, 0, 0};
    friend bool operator==(const DGTextStyle&, const DGTextStyle&) = default;
};
