/*
 * Places boxes by a breadth-first walk over their links: each unseen box starts a group, and its
 * neighbours fill the next columns. A finished group is measured and placed before the next one
 * starts at its right end. Link indexes must be below boxes.size(); they are not checked.
 */
#include "tools/diagram_host/join_columns.h"

#include <algorithm>

namespace YX::Tool {

JoinColumns::JoinColumns(const std::vector<Size>& boxes, const std::vector<std::pair<size_t, size_t>>& links,
                         int32_t start)
    : places(boxes.size())
{
    std::vector<std::vector<size_t>> joined(boxes.size());
    for (const auto& [a, b] : links) {
        joined[a].push_back(b);
        joined[b].push_back(a);
    }
    std::vector<bool> seen(boxes.size());
    int32_t groupLeft = start;
    for (size_t first = 0; first < boxes.size(); ++first) {
        if (seen[first])
            continue;
        std::vector<std::vector<size_t>> columns{{first}};
        seen[first] = true;
        // Both loops use indexes because columns grows while it is walked, which would invalidate
        // iterators.
        for (size_t c = 0; c < columns.size(); ++c)
            for (size_t i = 0; i < columns[c].size(); ++i)
                for (size_t next : joined[columns[c][i]]) {
                    if (seen[next])
                        continue;
                    // Marked when queued, so cycles and duplicate links place a box once.
                    seen[next] = true;
                    if (columns.size() == c + 1)
                        columns.emplace_back();
                    columns[c + 1].push_back(next);
                }
        int32_t rowHeight = 0;
        size_t rows = 0;
        for (const auto& column : columns) {
            rows = std::max(rows, column.size());
            for (size_t box : column)
                rowHeight = std::max(rowHeight, boxes[box].height);
        }
        int32_t x = groupLeft;
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::vector<size_t>& column = columns[c];
            int32_t width = 0;
            // With 3 rows of height 100, a column of one box starts (3 - 1) * 140 / 2 = 140 lower,
            // level with the middle row.
            int32_t y = start + int32_t(rows - column.size()) * (rowHeight + RowGap) / 2;
            for (size_t box : column)
                width = std::max(width, boxes[box].width);
            for (size_t box : column) {
                places[box] = {x + (width - boxes[box].width) / 2, y};
                bottom = std::max(bottom, y + boxes[box].height);
                y += rowHeight + RowGap;
            }
            // Three boxes beside one give 120 + 2 * 60 = 240.
            const size_t fan = std::max(column.size(), c + 1 < columns.size() ? columns[c + 1].size() : 0);
            x += width + ColumnGap + int32_t(fan - 1) * FanGap;
        }
        groupLeft = x;
    }
    right = groupLeft;
}

} // namespace YX::Tool
