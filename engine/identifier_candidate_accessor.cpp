/*
 * Carries out the updater's edits directly on the candidate nodes. Each call first maps a null
 * node to the root, then reads or changes that node in place. Nothing here takes a lock, so the
 * caller must already hold the candidate-tree lock.
 */
#include "engine/identifier_candidate_accessor.h"

#include <algorithm>

namespace YX {

YXIdentifierCandidate* YXEngineIdentifierCandidateAccessor::createChild(YXIdentifierCandidate* node)
{
    YXIdentifierCandidate* parent = nodeOrRoot(node);
    auto* child = new YXIdentifierCandidate;
    child->parent = parent;
    try {
        // Until this succeeds nothing else points to the child, so a failed append has to free it
        // here.
        parent->children.push_back(child);
    } catch (...) {
        delete child;
        throw;
    }
    return child;
}

void YXEngineIdentifierCandidateAccessor::removeAllChildren(YXIdentifierCandidate* node)
{
    // The removed nodes keep their parent pointers, so they can still climb to this node.
    nodeOrRoot(node)->children.clear();
}

bool YXEngineIdentifierCandidateAccessor::removeChild(YXIdentifierCandidate* node, YXIdentifierCandidate* child)
{
    auto& children = nodeOrRoot(node)->children;
    // Looks at direct children only; a deeper descendant counts as not found and gives false.
    auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end())
        return false;
    children.erase(found);
    return true;
}

int32_t YXEngineIdentifierCandidateAccessor::childCount(YXIdentifierCandidate* node)
{
    return static_cast<int32_t>(nodeOrRoot(node)->children.size());
}

YXIdentifierCandidate* YXEngineIdentifierCandidateAccessor::childAt(YXIdentifierCandidate* node, int32_t index)
{
    const auto& children = nodeOrRoot(node)->children;
    // The sign is tested before the cast to an unsigned type. With three children, 0 to 2 are
    // valid, while -1 and 3 give null.
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return nullptr;
    return children[static_cast<size_t>(index)];
}

YXIdentifierCandidate* YXEngineIdentifierCandidateAccessor::getParent(YXIdentifierCandidate* node)
{
    YXIdentifierCandidate* parent = nodeOrRoot(node)->parent;
    // Hides the root from the host. Null passed back to the accessor means the root again, so a
    // result can be used as the next node either way.
    return parent == root_ ? nullptr : parent;
}

void YXEngineIdentifierCandidateAccessor::setName(YXIdentifierCandidate* node, const std::string& name)
{
    nodeOrRoot(node)->name = name;
}

void YXEngineIdentifierCandidateAccessor::setType(YXIdentifierCandidate* node, IdentifierType type)
{
    nodeOrRoot(node)->type = type;
}

void YXEngineIdentifierCandidateAccessor::setUserData(YXIdentifierCandidate* node, uint64_t userData)
{
    nodeOrRoot(node)->userData = userData;
}

std::string YXEngineIdentifierCandidateAccessor::getName(YXIdentifierCandidate* node)
{
    return nodeOrRoot(node)->name;
}

IdentifierType YXEngineIdentifierCandidateAccessor::getType(YXIdentifierCandidate* node)
{
    return nodeOrRoot(node)->type;
}

uint64_t YXEngineIdentifierCandidateAccessor::getUserData(YXIdentifierCandidate* node)
{
    return nodeOrRoot(node)->userData;
}

} // namespace YX
