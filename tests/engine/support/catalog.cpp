/*
 * Brings the children of one candidate in line with a test's catalog, working through the accessor
 * as a host's updater would. The path of names, found by climbing the parents, is the key into the
 * catalog. Each call handles a single level; deeper ones wait for a call with their own node.
 */
#include "support/catalog.h"

#include <algorithm>

#include "support/test_engine.h"

namespace YXTest {

std::string candidatePath(YX::IYXIdentifierCandidateAccessor* accessor, YX::YXIdentifierCandidate* candidate)
{
    std::string path;
    // Climbs from the node and puts each parent's name in front: "t" becomes "s/t".
    for (YX::YXIdentifierCandidate* node = candidate; node; node = accessor->getParent(node))
        path = path.empty() ? accessor->getName(node) : accessor->getName(node) + "/" + path;
    return path;
}

void fillFromCatalog(const Catalog& catalog, YX::IYXIdentifierCandidateAccessor* accessor,
                     YX::YXIdentifierCandidate* candidate)
{
    // A child that the catalog still lists is kept with its subtree; the
    // others are taken out and deleted (they are the host's); new entries
    // are appended.
    static const std::vector<CatalogEntry> none;
    // A path the catalog does not know counts as an empty list, so all children of that node are
    // removed.
    auto found = catalog.find(candidatePath(accessor, candidate));
    const std::vector<CatalogEntry>& entries = found == catalog.end() ? none : found->second;
    auto listed = [&](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const CatalogEntry& e) { return e.name == name; });
    };
    std::vector<std::string> present;
    // Goes backwards so that removing child i does not shift the children still to be visited.
    for (int32_t i = accessor->childCount(candidate) - 1; i >= 0; --i) {
        YX::YXIdentifierCandidate* child = accessor->childAt(candidate, i);
        if (listed(accessor->getName(child))) {
            present.push_back(accessor->getName(child));
            continue;
        }
        accessor->removeChild(candidate, child);
        deleteCandidateTree(child);
    }
    // With children s and x and a catalog of s and c, x is deleted, s stays and c is appended.
    for (const CatalogEntry& entry : entries) {
        if (std::find(present.begin(), present.end(), entry.name) != present.end())
            continue;
        YX::YXIdentifierCandidate* child = accessor->createChild(candidate);
        accessor->setName(child, entry.name);
        accessor->setType(child, entry.type);
    }
}

} // namespace YXTest
