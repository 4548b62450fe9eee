#pragma once
// The interface through which the host's children updater edits the
// candidate tree. Where a parameter is a node or the root, null stands for
// the root of the engine whose tree is being filled.

#include <cstdint>
#include <string>

#include "engine/identifier_candidate.h"

namespace YX {

class IYXIdentifierCandidateAccessor {
public:
    virtual ~IYXIdentifierCandidateAccessor() = default;
    // A new candidate (empty name, type 0, user data 0) appended to the
    // children of `node`.
    virtual YXIdentifierCandidate* createChild(YXIdentifierCandidate* node) = 0;
    // Empties the children vector; the children are not destroyed.
    virtual void removeAllChildren(YXIdentifierCandidate* node) = 0;
    // Takes `child` out of the children (by pointer) without destroying it.
    virtual bool removeChild(YXIdentifierCandidate* node, YXIdentifierCandidate* child) = 0;
    virtual int32_t childCount(YXIdentifierCandidate* node) = 0;
    // Null for an index outside the children.
    virtual YXIdentifierCandidate* childAt(YXIdentifierCandidate* node, int32_t index) = 0;
    // The parent, but null when the parent is the root.
    virtual YXIdentifierCandidate* getParent(YXIdentifierCandidate* node) = 0;
    virtual void setName(YXIdentifierCandidate* node, const std::string& name) = 0;
    virtual void setType(YXIdentifierCandidate* node, IdentifierType type) = 0;
    virtual void setUserData(YXIdentifierCandidate* node, uint64_t userData) = 0;
    virtual std::string getName(YXIdentifierCandidate* node) = 0;
    virtual IdentifierType getType(YXIdentifierCandidate* node) = 0;
    virtual uint64_t getUserData(YXIdentifierCandidate* node) = 0;
};

// Made by the engine for one call of the updater and deleted after it.
class YXEngineIdentifierCandidateAccessor : public IYXIdentifierCandidateAccessor {
public:
    explicit YXEngineIdentifierCandidateAccessor(YXIdentifierCandidate* root) : root_(root) {}

    YXIdentifierCandidate* createChild(YXIdentifierCandidate* node) override;
    void removeAllChildren(YXIdentifierCandidate* node) override;
    bool removeChild(YXIdentifierCandidate* node, YXIdentifierCandidate* child) override;
    int32_t childCount(YXIdentifierCandidate* node) override;
    YXIdentifierCandidate* childAt(YXIdentifierCandidate* node, int32_t index) override;
    YXIdentifierCandidate* getParent(YXIdentifierCandidate* node) override;
    void setName(YXIdentifierCandidate* node, const std::string& name) override;
    void setType(YXIdentifierCandidate* node, IdentifierType type) override;
    void setUserData(YXIdentifierCandidate* node, uint64_t userData) override;
    std::string getName(YXIdentifierCandidate* node) override;
    IdentifierType getType(YXIdentifierCandidate* node) override;
    uint64_t getUserData(YXIdentifierCandidate* node) override;

private:
    YXIdentifierCandidate* nodeOrRoot(YXIdentifierCandidate* node) const { return node ? node : root_; }

    YXIdentifierCandidate* root_;
};

} // namespace YX
