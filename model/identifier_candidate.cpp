/*
 * Looks up a candidate's nearest ancestor of a given type by climbing parent links.
 */
#include "model/identifier_candidate.h"

namespace YX {

std::string YXIdentifierCandidate::ancestorNameOfType(IdentifierType wanted) const
{
    // Starts at the parent, so this candidate's own type is not tested.
    for (const YXIdentifierCandidate* node = parent; node; node = node->parent) {
        if (node->type == wanted)
            return node->name;
    }
    return {};
}

} // namespace YX
