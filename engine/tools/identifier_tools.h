#pragma once
// The catalog side of the current statement: the identifier candidate (the
// host's catalog entry) of a source or a field column, and a table picked in
// the catalog added to the FROM clause.
//
// Names are compared as exact byte strings. The candidate tree is read
// without the candidate-tree lock: a refresh holds that lock while it waits
// for the main thread, where the tools run.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "model/components.h"

namespace YX::Tools::Identifier {

struct YXIdentifierCandidateFindResult {
    YXIdentifierCandidate* candidate = nullptr; // null when nothing was found
    // Filled also when nothing was found, so that the missing catalog
    // entries can be requested by it.
    std::vector<std::string> namePath;
};

// The candidate of `component` with its name path:
// - an identifier source: the table under the schema named by its last
//   qualifier part (the current schema when it has none), with the name path
//   qualifier path + object name; any other source finds nothing;
// - a field column: the table of its source (or, without source, the node
//   its qualifier path leads to from the root), then, unless `sourceOnly`,
//   the field below it; a "*" column has no field of its own.
// A null component or engine finds nothing.
YXIdentifierCandidateFindResult findTargetIdentifierCandidate(const Component::AbstractQueryComponent* component,
                                                              YXEngine* engine, bool sourceOnly);

// The names from below the engine's root down to `candidate`, outermost
// first; empty for null.
std::vector<std::string> candidateNamePath(const YXIdentifierCandidate* candidate, const YXEngine* engine);

// Adds the table `candidate` (qualified by the names of its ancestors below
// the root) at the end of the outermost level of the current FROM clause,
// behind a comma join. Two element-modified notifications for the FROM
// element follow: the list edit's and this block's. Returns the new source;
// when there is no current statement it belongs to no tree and to the
// caller. Null for a null engine or candidate.
Component::SQL::SQLIdentifierSourceComponent* addIdentifierComponentToExpression(YXEngine* engine, void* sender,
                                                                                 YXIdentifierCandidate* candidate);

} // namespace YX::Tools::Identifier
