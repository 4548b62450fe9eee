// The value list of a value condition: its first entry and its clearing,
// on the condition's own vector.

#include "api/barrier.h"
#include "api/component_objects.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::objectOf;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

namespace {

// All three exports hand this name to objectOf with their handle, so they ask for the same
// component type.
const char kValueCondition[] = "SQLConditionValueComponent";

} // namespace

AbstractQueryComponent* yx_getConditionValueListFirst(SQLConditionValueComponent* condition)
{
    return barrier(Code::yx_getConditionValueListFirst, nullptr, {condition}, [&] {
        // The entry itself is returned and still belongs to the list.
        return toHandle<AbstractQueryComponent>(*objectOf(condition, kValueCondition).firstColumnSlot());
    });
}

void yx_setConditionValueListFirst(SQLConditionValueComponent* condition, AbstractQueryComponent* value)
{
    // The list takes the value over. yx_clearConditionValueList deletes what the vector holds, so
    // the host must not delete the value as well.
    barrier(Code::yx_setConditionValueListFirst, {condition},
            [&] { *objectOf(condition, kValueCondition).firstColumnSlot() = fromHandle(value); });
}

void yx_clearConditionValueList(SQLConditionValueComponent* condition)
{
    barrier(Code::yx_clearConditionValueList, {condition}, [&] {
        auto& values = objectOf(condition, kValueCondition).values;
        // The vector holds plain pointers, so clearing it alone would leak the values. Handles to
        // them are invalid afterwards.
        for (YX::Component::AbstractQueryComponent* value : values)
            delete value;
        values.clear();
    });
}
