// The validation tools of an engine's current statement and the maps of
// their findings.

#include <cstdint>
#include <iterator>
#include <memory>

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/list_layout_handles.h"
#include "api/returned_containers.h"
#include "api/tool_handles.h"
#include "engine/tools/validation_tools.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::newPointerList;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace SQL = YX::Component::SQL;
namespace Validation = YX::Tools::Validation;

namespace {

// The C interface carries the kind as a plain number. It is cast as it is, so the host must pass
// one of the enum's values.
YX::TopLevelQueryComponentElementEnum elementKind(int32_t kind)
{
    return static_cast<YX::TopLevelQueryComponentElementEnum>(kind);
}

// Takes the findings as an rvalue, so that the entries are moved to the heap and not copied. The
// host owns the map and gives it back through yx_deleteInvalidReasonMap.
YXInvalidReasonMap* newMap(YX::InvalidReasonMap&& found)
{
    return toHandle<YXInvalidReasonMap>(new YX::InvalidReasonMap(std::move(found)));
}

// The operands of the chain whose head `slot` holds; no slot, an empty map.
YXInvalidReasonMap* chainFindings(SQL::SQLAbstractConditionComponent** slot, int32_t kind, YXEngine_WIN* engine,
                                  void* sender)
{
    // An empty map and not null, so the host can count and search it as usual. It must still be
    // deleted.
    if (!slot)
        return newMap({});
    // The slot is the address of the owner's own head pointer, so a change that the tool made to
    // the head would land in the statement itself.
    return newMap(Validation::invalidateConditionComponents(slot, elementKind(kind), fromHandle(engine), sender));
}

} // namespace

YXInvalidReasonMap* yx_invalidateRefComponents(int32_t kind, YXEngine_WIN* engine, void* sender)
{
    // The list for barrier is empty, so the engine and the sender go on to the tool just as the
    // host gave them.
    return barrier(Code::yx_invalidateRefComponents, nullptr, {}, [&] {
        return newMap(Validation::invalidateRefComponents(elementKind(kind), fromHandle(engine), sender));
    });
}

YXInvalidReasonMap* yx_invalidateConditionComponents(ELEMSQLConditionExpr* element, int32_t kind,
                                                     YXEngine_WIN* engine, void* sender)
{
    return barrier(Code::yx_invalidateConditionComponents, nullptr, {}, [&] {
        // The address of the field may be formed only when there is an element. A null element
        // therefore becomes a null slot, which chainFindings answers with an empty map.
        return chainFindings(element ? &fromHandle(element)->first : nullptr, kind, engine, sender);
    });
}

YXInvalidReasonMap* yx_invalidateJoinConditionComponents(SQLJoinSourceNodeComponent* join, int32_t kind,
                                                         YXEngine_WIN* engine, void* sender)
{
    return barrier(Code::yx_invalidateJoinConditionComponents, nullptr, {}, [&] {
        // A join keeps the head of its chain in `condition`, where a condition element keeps it in
        // `first`. Both are pointers of the same type, so the same helper serves them.
        return chainFindings(join ? &fromHandle(join)->condition : nullptr, kind, engine, sender);
    });
}

YXInvalidReasonMap* yx_invalidateSubquerySourceComponents(YXEngine_WIN* engine)
{
    return barrier(Code::yx_invalidateSubquerySourceComponents, nullptr, {},
                   [&] { return newMap(Validation::invalidateSubquerySourceComponents(fromHandle(engine))); });
}

YXPointerList* yx_invalidateJoinConditions(YXComponentsListLayout* layout, size_t index, YXEngine_WIN* engine)
{
    return barrier(Code::yx_invalidateJoinConditions, nullptr, {}, [&] {
        return newPointerList(Validation::invalidateJoinConditions(fromHandle(layout), index, fromHandle(engine)));
    });
}

void yx_removeInvalidJoinConditions(YXEngine_WIN* engine, void* sender, YXComponentsListLayout* layout, size_t index)
{
    barrier(Code::yx_removeInvalidJoinConditions, {layout}, [&] {
        Validation::removeInvalidJoinConditions(fromHandle(engine), sender, fromHandle(layout), index);
    });
}

YXPointerList* yx_findItemComponentsInJoinScope(YXComponentsListLayout* layout, int32_t index)
{
    return barrier(Code::yx_findItemComponentsInJoinScope, nullptr, {}, [&]() -> YXPointerList* {
        const auto scope = Validation::findItemComponentsInJoinScope(fromHandle(layout), index);
        // Null means that the tool found no scope at all, which is not the same as a scope that
        // holds nothing.
        return scope ? newPointerList(*scope) : nullptr;
    });
}

size_t yx_getInvalidReasonMapCount(const YXInvalidReasonMap* map)
{
    return barrier(Code::yx_getInvalidReasonMapCount, 0, {map}, [&] { return fromHandle(map)->size(); });
}

int32_t yx_getInvalidReasonMapValueAt(const YXInvalidReasonMap* map, size_t index)
{
    // The value -1 is both barrier's fallback and the answer for an index past the end, so the
    // host cannot tell the two apart.
    return barrier(Code::yx_getInvalidReasonMapValueAt, -1, {map}, [&] {
        const YX::InvalidReasonMap& found = *fromHandle(map);
        // Stepping an iterator past the end is undefined, so the index is tested first. In an
        // empty map even index 0 stops here. Both returns must have the type int32_t, or the
        // lambda's return type could not be deduced.
        if (index >= found.size())
            return int32_t{-1};
        // The index counts entries in the map's own order: 0 is the first, 2 lies two steps
        // further. Erasing a key can move the entries after it to other indices, so a host that
        // erases while it counts may skip some.
        return static_cast<int32_t>(std::next(found.begin(), static_cast<std::ptrdiff_t>(index))->second);
    });
}

bool yx_findInvalidReason(const YXInvalidReasonMap* map, const void* key, uint32_t* reason)
{
    return barrier(Code::yx_findInvalidReason, false, {map, reason}, [&] {
        const YX::InvalidReasonMap& found = *fromHandle(map);
        // The key is an address that is only compared, never read through.
        const auto it = found.find(key);
        if (it == found.end())
            return false;
        *reason = it->second;
        // A miss has its own return value here, so the reason keeps its full unsigned range.
        // yx_getInvalidReasonMapValueAt must give up -1 for that. On a miss the host's variable
        // keeps its old value.
        return true;
    });
}

void yx_eraseInvalidReasonMapKey(YXInvalidReasonMap* map, const void* key)
{
    barrier(Code::yx_eraseInvalidReasonMapKey, {map}, [&] { fromHandle(map)->erase(key); });
}

void yx_deleteInvalidReasonMap(YXInvalidReasonMap* map)
{
    barrier(Code::yx_deleteInvalidReasonMap, {map}, [&] { delete fromHandle(map); });
}
