// Identifier candidates: the accessor exports that the host's children
// updater calls, and candidates outside the updater through their record.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/record_fields.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace Record = YX::Api::Record;

// Two routes lead to a candidate. The accessor exports refuse only a null accessor and pass the
// node on as it comes, while the record exports take the candidate itself and copy its fields to
// or from a YXIdentifierCandidateData through CandidateLayout. Texts go in through ownedText and
// come back as copies made by copyHostText. All of it runs inside the barrier, so a refused handle
// or a failure ends in nullptr or 0.
YX_API_RECORD_LAYOUT(YXIdentifierCandidateData, YX::YXIdentifierCandidate);

namespace {

using Candidate = YX::YXIdentifierCandidate;
using CandidateLayout = Record::LayoutOf<YXIdentifierCandidateData>::type;

} // namespace

// The accessor stands a null node for the root of the engine being
// refreshed, in every operation.

YXIdentifierCandidate* yx_addIdentifierCandidateChild(IYXIdentifierCandidateAccessor* accessor,
                                                      YXIdentifierCandidate* parent)
{
    // The parent is left out of the handle list on purpose: listed there, a null parent would
    // return nullptr before createChild ran, and the root could get no children this way.
    return barrier(Code::yx_addIdentifierCandidateChild, nullptr, {accessor}, [&] {
        return toHandle<YXIdentifierCandidate>(fromHandle(accessor)->createChild(fromHandle(parent)));
    });
}

void yx_removeIdentifierCandidateChildren(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node)
{
    // With no result to return, a failure while removing shows only as a message to the host.
    barrier(Code::yx_removeIdentifierCandidateChildren, {accessor},
            [&] { fromHandle(accessor)->removeAllChildren(fromHandle(node)); });
}

YXIdentifierCandidate* yx_getIdentifierCandidateParent(IYXIdentifierCandidateAccessor* accessor,
                                                       YXIdentifierCandidate* node)
{
    return barrier(Code::yx_getIdentifierCandidateParent, nullptr, {accessor}, [&] {
        // A null accessor and an exception both give nullptr here, but only the exception sends a
        // message.
        return toHandle<YXIdentifierCandidate>(fromHandle(accessor)->getParent(fromHandle(node)));
    });
}

char* yx_copyIdentifierCandidateName(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node)
{
    return barrier(Code::yx_copyIdentifierCandidateName, nullptr, {accessor},
                   [&] { return YX::copyHostText(fromHandle(accessor)->getName(fromHandle(node))); });
}

// A null name is not refused: ownedText turns it into the empty text, and setName runs with that.
void yx_setIdentifierCandidateName(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node,
                                   const char* name)
{
    barrier(Code::yx_setIdentifierCandidateName, {accessor},
            [&] { fromHandle(accessor)->setName(fromHandle(node), ownedText(name)); });
}

YXIdentifierType yx_getIdentifierCandidateType(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node)
{
    // The 0 for a null accessor or a failure looks the same as a stored type of 0, so the value
    // alone does not tell them apart.
    return barrier(Code::yx_getIdentifierCandidateType, 0u, {accessor},
                   [&] { return fromHandle(accessor)->getType(fromHandle(node)); });
}

void yx_setIdentifierCandidateType(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node,
                                   YXIdentifierType type)
{
    barrier(Code::yx_setIdentifierCandidateType, {accessor},
            [&] { fromHandle(accessor)->setType(fromHandle(node), type); });
}

uint64_t yx_getIdentifierCandidateUserData(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node)
{
    // As with the type, 0 may be the stored value or the empty result.
    return barrier(Code::yx_getIdentifierCandidateUserData, uint64_t{0}, {accessor},
                   [&] { return fromHandle(accessor)->getUserData(fromHandle(node)); });
}

void yx_setIdentifierCandidateUserData(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node,
                                       uint64_t data)
{
    barrier(Code::yx_setIdentifierCandidateUserData, {accessor},
            [&] { fromHandle(accessor)->setUserData(fromHandle(node), data); });
}

// Only the new node's own parent pointer is set; this export does not enter the node among the
// parent's children. A null parent is accepted.
YXIdentifierCandidate* yx_createIdentifierCandidate(YXIdentifierCandidate* parent)
{
    return barrier(Code::yx_createIdentifierCandidate, nullptr, {}, [&] {
        // The allocation happens inside the work, so running out of memory becomes a message and a
        // nullptr result.
        auto* node = new Candidate;
        node->parent = fromHandle(parent);
        return toHandle<YXIdentifierCandidate>(node);
    });
}

void yx_getIdentifierCandidateData(const YXIdentifierCandidate* candidate, YXIdentifierCandidateData* record)
{
    // Both pointers are dereferenced by the work, so both are in the handle list; if either is
    // null, the record stays as it was.
    barrier(Code::yx_getIdentifierCandidateData, {candidate, record},
            [&] { CandidateLayout::get(*fromHandle(candidate), *record); });
}

void yx_setIdentifierCandidateData(YXIdentifierCandidate* candidate, const YXIdentifierCandidateData* record)
{
    // The barrier rolls nothing back: fields written before an exception keep their new values.
    barrier(Code::yx_setIdentifierCandidateData, {candidate, record},
            [&] { CandidateLayout::set(*fromHandle(candidate), *record); });
}

void yx_deleteIdentifierCandidate(YXIdentifierCandidate* candidate)
{
    // The pointer is dead after this call; deleting it a second time is undefined behaviour.
    barrier(Code::yx_deleteIdentifierCandidate, {candidate}, [&] { delete fromHandle(candidate); });
}

char* yx_copyIdentifierCandidateAncestorName(const YXIdentifierCandidate* candidate, YXIdentifierType type)
{
    return barrier(Code::yx_copyIdentifierCandidateAncestorName, nullptr, {candidate},
                   [&] { return YX::copyHostText(fromHandle(candidate)->ancestorNameOfType(type)); });
}
