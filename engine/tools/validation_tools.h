#pragma once
// Checks of the references inside the current statement against its FROM
// clause, its select list and the identifier-candidate tree: references
// that can no longer be right are cleared, and each finding is reported as
// an InvalidReason so that the host can mark rows and links as invalid. For
// joins, the ON conditions that reach outside the join's scope are found
// and removed.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "model/components.h"
#include "model/list_layout/components_list_layout.h"

namespace YX {

enum InvalidReason : uint32_t {
    // A GROUP BY or ORDER BY column's alias reference names a column that is
    // no longer in the select list; the reference is cleared.
    InvalidReasonAliasedColumnGone = 0,
    // A field column's source is no longer a source of the FROM clause; the
    // source reference is cleared.
    InvalidReasonSourceGone = 1,
    // A field column without source names, by its qualifier, no identifier
    // source of the FROM clause.
    InvalidReasonQualifierNamesNoSource = 2,
    // The table candidate of the column's source has no child named like
    // the column's field.
    InvalidReasonFieldNotInTable = 3,
    // The column's source is a subquery source without alias.
    InvalidReasonSourceWithoutAlias = 4,
    // A subquery source of the FROM clause has no alias.
    InvalidReasonSubqueryWithoutAlias = 5,
    // A condition operand is missing, is no value condition, has no values
    // or a null first value, or holds an expression column with empty text.
    InvalidReasonOperandUnusable = 6,
};

// Findings keyed by what they are about (a column, an operand slot, a
// subquery source), in address order; one finding per key, the last one made.
using InvalidReasonMap = std::map<const void*, InvalidReason>;

} // namespace YX

namespace YX::Tools::Validation {

// Kind 0: invalidateRefComponents_selectColumn; 3 and 5:
// invalidateRefComponents_column; any other kind: nothing.
InvalidReasonMap invalidateRefComponents(TopLevelQueryComponentElementEnum kind, YXEngine* engine, void* sender);

// The field columns of the select list (the element of `kind`), in one
// modification block; a block that found reason 1 or 2 reports a change.
InvalidReasonMap invalidateRefComponents_selectColumn(TopLevelQueryComponentElementEnum kind, YXEngine* engine,
                                                      void* sender);

// The field columns of GROUP BY or ORDER BY (the element of `kind`): an
// alias reference is checked against the select list, any other column as
// in the select list; a block that found reason 0, 1 or 2 reports a change.
InvalidReasonMap invalidateRefComponents_column(TopLevelQueryComponentElementEnum kind, YXEngine* engine,
                                                void* sender);

// The operands of the condition chain held by `head` (a WHERE or HAVING
// element's `first`, or a join's `condition`), keyed by operand slot, in one
// modification block on the element of `kind`, which reports a change when
// a source reference was cleared. A column whose last qualifier part names
// neither its identifier source's object nor its alias loses the source
// without a finding.
InvalidReasonMap invalidateConditionComponents(Component::SQL::SQLAbstractConditionComponent** head,
                                               TopLevelQueryComponentElementEnum kind, YXEngine* engine,
                                               void* sender);

// Reason 5 for every subquery source of the FROM tree without alias; reads.
InvalidReasonMap invalidateSubquerySourceComponents(YXEngine* engine);

// The sources that the ON condition of the join at row `index` of a
// FROM-tree layout may name: back from the row to the nearest comma join of
// its level, and on to the next join of its level, brackets included;
// nearest first backwards, then forwards. Null for a null layout, one
// without rows, or an index at or past the rows; a negative index raises
// "invalid vector subscript".
std::unique_ptr<std::vector<Component::SQL::SQLAbstractSourceComponent*>>
findItemComponentsInJoinScope(YXComponentsListLayout* layout, int32_t index);

// The ON conditions of the join at row `index` that name a source outside
// its scope, in walk order (brackets are walked, never taken). A field
// column whose source lies outside loses that reference. Takes the model
// lock; posts nothing.
std::vector<Component::SQL::SQLAbstractConditionComponent*>
invalidateJoinConditions(YXComponentsListLayout* layout, size_t index, YXEngine* engine);

// From row `index` on, at every join of the row's level or above it up to
// the first comma join: removes the conditions that invalidateJoinConditions
// finds, each in a list edit of its own with its own notification.
void removeInvalidJoinConditions(YXEngine* engine, void* sender, YXComponentsListLayout* layout, size_t index);

} // namespace YX::Tools::Validation
