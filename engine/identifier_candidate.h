#pragma once
// The engine's picture of the catalog: a tree of candidates (schemas,
// tables, fields) that the host fills on demand through its updater.

#include <string>
#include <vector>

#include "model/identifier_candidate.h"

namespace YX {

// A queued request for the children of the node at `path`: names from a
// child of the root down to the target; empty means the root itself.
struct YXIdentifierCandidateRequest {
    std::vector<std::string> path;
    bool force = false; // fetch even when the target has children
};

} // namespace YX
