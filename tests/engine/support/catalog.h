#pragma once
// A host catalog for candidate tests: the children of each node by its path
// of names ("" the root, "s", "s/t", ...), filled in through the accessor.

#include <map>
#include <string>
#include <vector>

#include "engine/identifier_candidate_accessor.h"

namespace YXTest {

struct CatalogEntry {
    std::string name;
    YX::IdentifierType type = 0;
};

using Catalog = std::map<std::string, std::vector<CatalogEntry>>;

// The path of names of a candidate below the root ("" for null).
std::string candidatePath(YX::IYXIdentifierCandidateAccessor* accessor, YX::YXIdentifierCandidate* candidate);

// Replaces the children of `candidate` by the catalog's entries for its path.
void fillFromCatalog(const Catalog& catalog, YX::IYXIdentifierCandidateAccessor* accessor,
                     YX::YXIdentifierCandidate* candidate);

} // namespace YXTest
