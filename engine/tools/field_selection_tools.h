#pragma once
// The check boxes of a source's box: the fields of one FROM source put into
// the select list of the current statement, or taken out again. Each tool
// runs one modification block on the select list (element kind 0); a block
// that added or removed a column is followed by one element-modified
// notification.
//
// A column belongs to a source when its source is that source, or, for an
// identifier source, when its qualifier path is the source's qualifier path
// followed by its object name. Columns taken out are not deleted: the select
// list keeps them until it goes (a GROUP BY or ORDER BY entry may still
// name one through its alias reference).

#include <string>

#include "engine/engine.h"
#include "model/components.h"

namespace YX::Tools::SQL {

// select: appends a column for every field of the source that none of its
// columns names yet, with the "*" column first when `withWildcard`. The
// fields are the children of the source's table candidate, or a subquery's
// output field names. Deselect: takes out every column of the source, its
// "*" columns only when `withWildcard`.
void changeItemComponentAllSelection(YXEngine* engine, void* sender, Component::SQL::SQLAbstractSourceComponent* source,
                                     bool withWildcard, bool select);

// select: appends a column for the field (an empty name is the "*" column),
// whether or not one is selected already. Deselect: takes out every plain
// column of the source with that field name, aliased or not.
void changeItemComponentFieldSelection(YXEngine* engine, void* sender,
                                       Component::SQL::SQLAbstractSourceComponent* source, const std::string& field,
                                       bool select);

} // namespace YX::Tools::SQL
