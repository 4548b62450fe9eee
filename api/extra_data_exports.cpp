// The extra data of a column: the ordering direction of a GROUP BY or ORDER
// BY column.

#include <cstdint>

#include "api/barrier.h"
#include "api/component_objects.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::objectOf;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
using OrderDirection = YX::Component::SQL::SQLAbstractColumnComponent::ExtraDataOrderDirection;

// Lets the host make, read, change and delete the extra data of a column. One kind is known here:
// the answer is 0 when dynamic_cast finds an OrderDirection and -1 for other data. The typed
// getter and setter reach the object through objectOf, while the delete takes the base handle, so
// one function frees whatever kind was made.
YXExtraDataKind yx_getExtraDataKind(const ExtraDataBase* data)
{
    return barrier(Code::yx_getExtraDataKind, -1, {data},
                   [&] { return dynamic_cast<const OrderDirection*>(fromHandle(data)) ? 0 : -1; });
}

ExtraDataOrderDirection* yx_createExtraDataOrderDirection(void)
{
    return barrier(Code::yx_createExtraDataOrderDirection, nullptr, {},
                   [] { return toHandle<ExtraDataOrderDirection>(new OrderDirection); });
}

void yx_getExtraDataOrderDirection(const ExtraDataOrderDirection* data, int32_t* direction)
{
    barrier(Code::yx_getExtraDataOrderDirection, {data, direction},
            [&] { *direction = objectOf(data, "ExtraDataOrderDirection").direction; });
}

void yx_setExtraDataOrderDirection(ExtraDataOrderDirection* data, const int32_t* direction)
{
    // The number is stored as the host gives it, with no range test on this side.
    barrier(Code::yx_setExtraDataOrderDirection, {data, direction},
            [&] { objectOf(data, "ExtraDataOrderDirection").direction = *direction; });
}

void yx_deleteExtraData(ExtraDataBase* data)
{
    barrier(Code::yx_deleteExtraData, {data}, [&] { delete fromHandle(data); });
}
