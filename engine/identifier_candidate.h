#pragma once
// The engine's picture of the catalog: a tree of candidates (schemas,
// tables, fields) that the host fills on demand through its updater.

#include <cstdint>
#include <string>
#include <vector>

#include "model/pointer_vector.h"

namespace YX {

// What a candidate names. The system reads 1 as a schema and 2 to 4 as kinds
// of table; 0 is the root and any new node. Other values are the host's.
using IdentifierType = uint32_t;

// A plain heap record: taking a node out of its parent's children does not
// destroy it, and the engine never destroys nodes (the host does).
class YXIdentifierCandidate {
public:
    YXIdentifierCandidate* parent = nullptr; // null for the root and detached nodes
    std::string name;
    IdentifierType type = 0;
    uint64_t userData = 0;
    PointerVector<YXIdentifierCandidate> children; // in the order the host added them

    // The name of the nearest ancestor (parent first, going up; the node
    // itself is not looked at) whose type is `type`; empty when none is.
    std::string ancestorNameOfType(IdentifierType type) const;
};

// A queued request for the children of the node at `path`: names from a
// child of the root down to the target; empty means the root itself.
struct YXIdentifierCandidateRequest {
    std::vector<std::string> path;
    bool force = false; // fetch even when the target has children
};

} // namespace YX
