#pragma once
// The component tree of a statement as indented text, each component with
// its kind, its main fields and the range of its text.

#include <string>

#include "sql/component_range_map.h"

namespace YX::Component::SQL {
class SQLSelectStmtComponent;
}

namespace YX::Tool {

std::string describeTree(const Component::SQL::SQLSelectStmtComponent& statement, const std::string& text,
                         const ComponentRangeMap& ranges);

} // namespace YX::Tool
