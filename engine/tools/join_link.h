#pragma once
// The body of the join-link block, shared by the one-link tool and the
// foreign-key links.

#include <string>

#include "model/components.h"

namespace YX::Tools::SQL {

// Whether a source can be linked: a table or a subquery.
bool isLinkableSource(const Component::SQL::SQLAbstractSourceComponent* source);

// Links the two sources of the FROM tree (found by identity, so neither is
// read unless it is there) as makeJoinLinkIfNecessary describes; whether the
// tree changed.
bool linkSourcesInTree(ELEMSQLSourceExpr* from, Component::SQL::SQLAbstractSourceComponent* a,
                       const std::string& fieldA, Component::SQL::SQLAbstractSourceComponent* b,
                       const std::string& fieldB);

} // namespace YX::Tools::SQL
