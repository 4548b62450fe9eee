// The three ordered sets: element kinds, object paths and field-path pairs.

#include <iterator>

#include "api/barrier.h"
#include "api/containers.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

bool yx_intSetContains(const YXIntSet* set, int32_t value)
{
    // A set holds a value at most once, so count gives 0 or 1.
    return barrier(Code::yx_intSetContains, false, {set}, [&] { return fromHandle(set)->count(value) != 0; });
}

void yx_deleteIntSet(YXIntSet* set)
{
    barrier(Code::yx_deleteIntSet, {set}, [&] { delete fromHandle(set); });
}

size_t yx_getIdentifierObjectPathSetCount(const YXIdentifierObjectPathSet* set)
{
    return barrier(Code::yx_getIdentifierObjectPathSetCount, 0, {set}, [&] { return fromHandle(set)->size(); });
}

// The host owns the returned copy and frees it with yx_deleteIdentifierObjectPath; it does not
// depend on the set afterwards.
YXIdentifierObjectPath* yx_copyIdentifierObjectPathSetItem(const YXIdentifierObjectPathSet* set, size_t index)
{
    return barrier(Code::yx_copyIdentifierObjectPathSetItem, nullptr, {set}, [&]() -> YXIdentifierObjectPath* {
        const auto& paths = *fromHandle(set);
        // With three paths, index 2 gives the last one and index 3 gives null.
        if (index >= paths.size())
            return nullptr;
        auto it = paths.begin();
        // Set iterators step one item at a time, so the cost grows with the index: reading 100
        // paths one by one takes 0 + 1 + ... + 99 = 4950 steps.
        std::advance(it, index);
        return toHandle<YXIdentifierObjectPath>(new YX::YXIdentifierObjectPath(*it));
    });
}

bool yx_identifierObjectPathSetContains(const YXIdentifierObjectPathSet* set, const YXIdentifierObjectPath* path)
{
    // Looks the path up by its contents under the set's own ordering, so a separate object with
    // equal contents is found.
    return barrier(Code::yx_identifierObjectPathSetContains, false, {set, path},
                   [&] { return fromHandle(set)->count(*fromHandle(path)) != 0; });
}

YXIdentifierFieldPathPairSet* yx_createIdentifierFieldPathPairSet(void)
{
    return barrier(Code::yx_createIdentifierFieldPathPairSet, nullptr, {},
                   [] { return toHandle<YXIdentifierFieldPathPairSet>(new YX::Api::FieldPathPairSet()); });
}

void yx_insertIdentifierFieldPathPair(YXIdentifierFieldPathPairSet* set, const YXIdentifierFieldPath* from,
                                      const YXIdentifierFieldPath* to)
{
    // Both paths are copied into the set, so the host keeps its own two and still has to delete
    // them. Inserting an equal pair again leaves the set as it was.
    barrier(Code::yx_insertIdentifierFieldPathPair, {set, from, to},
            [&] { fromHandle(set)->emplace(*fromHandle(from), *fromHandle(to)); });
}
