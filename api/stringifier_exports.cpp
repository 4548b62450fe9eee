// Stringifiers for a database kind, the text they write and the range map of
// that text.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/stringifier_handles.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"
#include "sql/stringifier.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

namespace {

// The model's components are written, and looked up in a range map, through
// non-const pointers; writing changes nothing but the one entry that an empty
// USING list receives.
YX::Component::AbstractQueryComponent* writable(const AbstractQueryComponent* component)
{
    // Only the const is dropped; the object stays the same. That matters for the range map, whose
    // keys hold the component's address, so a copy would not be found there.
    return const_cast<YX::Component::AbstractQueryComponent*>(fromHandle(component));
}

} // namespace

YXQueryComponentStringifier* yx_createStringifier(uint32_t databaseType, uint32_t databaseVersion)
{
    return barrier(Code::yx_createStringifier, nullptr, {}, [&] {
        const YX::YXDatabaseServer server{static_cast<YX::DatabaseType>(databaseType), databaseVersion};
        // The host owns the new stringifier and ends its life with yx_deleteStringifier.
        return toHandle<YXQueryComponentStringifier>(YX::YXQueryComponentStringifier::create(server));
    });
}

void yx_deleteStringifier(YXQueryComponentStringifier* stringifier)
{
    barrier(Code::yx_deleteStringifier, {stringifier}, [&] { delete fromHandle(stringifier); });
}

void yx_setStringifierSchema(YXQueryComponentStringifier* stringifier, const char* schema)
{
    barrier(Code::yx_setStringifierSchema, {stringifier},
            [&] { fromHandle(stringifier)->setCurrentSchema(ownedText(schema)); });
}

void yx_setStringifierConditionValueListMode(YXQueryComponentStringifier* stringifier, int32_t mode)
{
    barrier(Code::yx_setStringifierConditionValueListMode, {stringifier}, [&] {
        // The option is chosen by its name, so this string must stay equal to the one that the
        // stringifier reads. The mode travels as an integer variant.
        fromHandle(stringifier)->setOption("SQLConditionValueListMode", YX::YXVariant::fromInteger(mode));
    });
}

char* yx_copyStringifiedComponent(YXQueryComponentStringifier* stringifier, const AbstractQueryComponent* component)
{
    // The string that stringify returns ends with this call, so the host gets a copy of its text.
    return barrier(Code::yx_copyStringifiedComponent, nullptr, {stringifier},
                   [&] { return YX::copyHostText(fromHandle(stringifier)->stringify(writable(component))); });
}

YXComponentRangeMap* yx_componentRanges(YXQueryComponentStringifier* stringifier)
{
    return barrier(Code::yx_componentRanges, nullptr, {stringifier}, [&] {
        // The host gets a map of its own, which it gives back through yx_deleteComponentRanges. It
        // outlives the stringifier and is not replaced when another text is written, but its keys
        // are addresses and mean something only while the components live.
        return toHandle<YXComponentRangeMap>(new YX::ComponentRangeMap(fromHandle(stringifier)->componentRanges()));
    });
}

// Outputs untouched when the map does not hold the key.
void yx_findComponentRange(const YXComponentRangeMap* map, const AbstractQueryComponent* component, int32_t part,
                           int32_t* start, int32_t* length)
{
    barrier(Code::yx_findComponentRange, {map, start, length}, [&] {
        const YX::ComponentRangeMap& ranges = *fromHandle(map);
        // The key is the component together with a part number, so one component can have several
        // ranges, each found under its own part.
        const auto it = ranges.find({writable(component), part});
        // There is no return value to report a miss. A host can see one by setting the outputs to
        // an impossible value first, for example a start of -1, and looking whether it is still
        // there.
        if (it == ranges.end())
            return;
        *start = it->second.start;
        *length = it->second.length;
    });
}

void yx_deleteComponentRanges(YXComponentRangeMap* map)
{
    barrier(Code::yx_deleteComponentRanges, {map}, [&] { delete fromHandle(map); });
}
