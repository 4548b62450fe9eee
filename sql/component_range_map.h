#pragma once
// Where the text of each component lies in a stringified text.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "model/range.h"

namespace YX {

namespace Component {
class AbstractQueryComponent;
}

// Which piece of a component a range covers.
enum ComponentRangePart : int32_t {
    ComponentRangePartWhole = 0,
    ComponentRangePartJoinKeyword = 10000,   // with the line break and indentation in front of it
    ComponentRangePartJoinLeft = 10001,
    ComponentRangePartJoinRight = 10002,
    ComponentRangePartJoinCondition = 10003, // the ON or USING part
    ComponentRangePartComparison = 11000,    // up to its operand, without the rest of its chain
    ComponentRangePartConnective = 11001,    // AND or OR with the blank in front of it
};

using ComponentRangeKey = std::pair<Component::AbstractQueryComponent*, int32_t>;

// By pointer, then by part.
struct ComponentRangeKeyLess {
    bool operator()(const ComponentRangeKey& a, const ComponentRangeKey& b) const
    {
        if (a.first != b.first)
            return std::less<const void*>()(a.first, b.first);
        return a.second < b.second;
    }
};

// Starts and lengths in bytes; start 0 is the first byte of the text.
using ComponentRangeMap = std::map<ComponentRangeKey, YXRange, ComponentRangeKeyLess>;

} // namespace YX
