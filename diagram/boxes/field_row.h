#pragma once
// The rows of a box's field list: the wildcard row "*" first, then one row
// per field. Every row has "IsWildCard" (integer 1 or 0) and "Selected"
// (integer, 1 when in the select list); field rows also "FieldName".

#include <string>
#include <string_view>

#include "diagram/widgets/list_view.h"

namespace YX::DiagramDG::FieldRow {

inline constexpr std::string_view IsWildCard = "IsWildCard";
inline constexpr std::string_view Selected = "Selected";
inline constexpr std::string_view FieldName = "FieldName";

YXDGListRow makeWildcardRow();
YXDGListRow makeFieldRow(const std::string& fieldName);

// The row's "IsWildCard" is not 0; std::out_of_range without the key.
bool isWildcard(const YXDGListRow& row);
// The row's "Selected" is not 0; std::out_of_range without the key.
bool isSelected(const YXDGListRow& row);
// The row's field name; "" for a row without one (the wildcard row).
std::string fieldNameOf(const YXDGListRow& row);
bool hasFieldName(const YXDGListRow& row);

} // namespace YX::DiagramDG::FieldRow
