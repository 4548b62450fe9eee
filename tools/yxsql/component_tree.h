#pragma once
// The component tree of a statement as indented text, each component with
// its kind, its main fields and the range of its text. The tree is read as a
// host reads it, through the component and element exports.

#include <string>

#include <yx/yx.h>

namespace YX::Tool {

std::string describeTree(SQLSelectStmtComponent* statement, const std::string& text, const YXComponentRangeMap* ranges);

} // namespace YX::Tool
