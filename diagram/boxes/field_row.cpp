/*
 * Builds the rows of a box's field list and reads them back. A row is a map from key to variant,
 * with its flags held as the integers 0 and 1, and new rows start out not selected.
 */
#include "diagram/boxes/field_row.h"

#include "model/system_errors.h"

namespace YX::DiagramDG::FieldRow {

YXDGListRow makeWildcardRow() {
    YXDGListRow row;
    row.emplace(IsWildCard, YXVariant::fromInteger(1));
    row.emplace(Selected, YXVariant::fromInteger(0));
    return row;
}

YXDGListRow makeFieldRow(const std::string& fieldName) {
    YXDGListRow row;
    row.emplace(IsWildCard, YXVariant::fromInteger(0));
    row.emplace(Selected, YXVariant::fromInteger(0));
    row.emplace(FieldName, YXVariant::fromText(fieldName));
    return row;
}

bool isWildcard(const YXDGListRow& row) { return checkedFind(row, IsWildCard).toInteger() != 0; }

bool isSelected(const YXDGListRow& row) { return checkedFind(row, Selected).toInteger() != 0; }

// Uses find rather than checkedFind because a wildcard row has no such key.
std::string fieldNameOf(const YXDGListRow& row) {
    auto it = row.find(FieldName);
    return it == row.end() ? std::string() : it->second.toString();
}

bool hasFieldName(const YXDGListRow& row) { return row.find(FieldName) != row.end(); }

} // namespace YX::DiagramDG::FieldRow
