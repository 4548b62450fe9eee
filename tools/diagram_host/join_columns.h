#pragma once
// Where the boxes of a statement's diagram stand when they are arranged
// along its joins: groups of joined boxes side by side; in a group, a column
// per distance along the joins from its first box, the boxes of a column one
// below the other, each column centred on the tallest box and each box in
// the middle of its column. The more rows two neighbouring columns hold,
// the wider the room between them, so that the links that fan out between
// them stay apart. Plain geometry: yxsql and the benchmarks' host share it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace YX::Tool {

struct JoinColumns {
    // Between columns (room for a link's badge) and between rows.
    static constexpr int32_t ColumnGap = 120;
    static constexpr int32_t RowGap = 40;
    // More room between two columns per row of the taller one.
    static constexpr int32_t FanGap = 60;

    struct Size {
        int32_t width = 0, height = 0;
    };
    struct Place {
        int32_t x = 0, y = 0;
    };

    // The top-left corner of each box (boxes in FROM order), given the
    // pairs of boxes that links join; the columns start at (start, start).
    std::vector<Place> places;
    // The right end of the last group and the bottom of the lowest box.
    int32_t right = 0, bottom = 0;

    JoinColumns(const std::vector<Size>& boxes, const std::vector<std::pair<size_t, size_t>>& links, int32_t start);
};

} // namespace YX::Tool
