#pragma once
// One row of a list layout, owned by the implementation that lists it.

#include <cstdint>
#include <vector>

namespace YX {
namespace Component {
class AbstractQueryComponent;
}

struct YXComponentsListLayoutItem {
    // Null for a closing bracket row and a placeholder row; not owned.
    Component::AbstractQueryComponent* component = nullptr;
    int32_t level = 0; // bracket depth
    // On a closing bracket row, the opening row it closes; null elsewhere.
    YXComponentsListLayoutItem* openingItem = nullptr;
    // Stands where a list, a bracket or a join side is empty.
    bool placeholder = false;
    // Last row, or the next row's level is lower (set by refresh).
    bool lastOfLevel = false;
};

// Rows in display order: a selection handed in, or the rows an edit made.
using YXComponentsListLayoutItemVector = std::vector<YXComponentsListLayoutItem*>;

} // namespace YX
