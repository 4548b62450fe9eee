#pragma once
// The few things yxsql reads and changes in the layout text that the
// diagram exports (yx_exportDiagramLayouts): the frame of each box, and new
// places for the boxes and a new size for the canvas. The text is the
// library's compact JSON; strings are read with their escapes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace YX::Tool {

struct LayoutBox {
    std::string alias, name; // name: the table's, empty for a text box
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// The boxes of the first layout of the text.
std::vector<LayoutBox> layoutBoxes(const std::string& json);

// The text with every number of the first layout rewritten by `change`:
// given the index of its box (-1 for the layout's own keys), the key and the
// number, it answers the number to write.
std::string rewriteLayout(const std::string& json,
                          const std::function<int64_t(int index, const std::string& key, int64_t value)>& change);

} // namespace YX::Tool
