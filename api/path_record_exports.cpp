// Identifier object paths and field paths, with their records.

#include "api/barrier.h"
#include "api/containers.h"
#include "api/record_fields.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace Record = YX::Api::Record;

YX_API_RECORD_LAYOUT(YXIdentifierObjectPathData, YX::YXIdentifierObjectPath);
YX_API_RECORD_LAYOUT(YXIdentifierFieldPathData, YX::YXIdentifierFieldPath);

namespace {

using ObjectPathLayout = Record::LayoutOf<YXIdentifierObjectPathData>::type;
using FieldPathLayout = Record::LayoutOf<YXIdentifierFieldPathData>::type;

} // namespace

// The new path is on the heap and belongs to the host until yx_deleteIdentifierObjectPath.
YXIdentifierObjectPath* yx_createIdentifierObjectPath(void)
{
    return barrier(Code::yx_createIdentifierObjectPath, nullptr, {},
                   [] { return toHandle<YXIdentifierObjectPath>(new YX::YXIdentifierObjectPath()); });
}

void yx_getIdentifierObjectPathData(const YXIdentifierObjectPath* path, YXIdentifierObjectPathData* record)
{
    // Both texts in the record are the path's own buffers: the host must not free them, and a
    // later set-data or delete on this path can leave them dangling.
    barrier(Code::yx_getIdentifierObjectPathData, {path, record},
            [&] { ObjectPathLayout::get(*fromHandle(path), *record); });
}

void yx_setIdentifierObjectPathData(YXIdentifierObjectPath* path, const YXIdentifierObjectPathData* record)
{
    barrier(Code::yx_setIdentifierObjectPathData, {path, record},
            [&] { ObjectPathLayout::set(*fromHandle(path), *record); });
}

// Takes only paths that stand alone on the heap, from yx_createIdentifierObjectPath or
// yx_copyIdentifierObjectPathSetItem.
void yx_deleteIdentifierObjectPath(YXIdentifierObjectPath* path)
{
    barrier(Code::yx_deleteIdentifierObjectPath, {path}, [&] { delete fromHandle(path); });
}

YXIdentifierFieldPath* yx_createIdentifierFieldPath(void)
{
    return barrier(Code::yx_createIdentifierFieldPath, nullptr, {},
                   [] { return toHandle<YXIdentifierFieldPath>(new YX::YXIdentifierFieldPath()); });
}

// The object path comes back as a handle, so its schema and name take a second call, to
// yx_getIdentifierObjectPathData.
void yx_getIdentifierFieldPathData(const YXIdentifierFieldPath* path, YXIdentifierFieldPathData* record)
{
    barrier(Code::yx_getIdentifierFieldPathData, {path, record},
            [&] { FieldPathLayout::get(*fromHandle(path), *record); });
}

void yx_setIdentifierFieldPathData(YXIdentifierFieldPath* path, const YXIdentifierFieldPathData* record)
{
    // The whole record is applied. A zeroed record with only fieldName filled in also empties the
    // object path, so to change one field, start from a record filled by get-data.
    barrier(Code::yx_setIdentifierFieldPathData, {path, record},
            [&] { FieldPathLayout::set(*fromHandle(path), *record); });
}

// The object path is a member and goes with its owner, which ends the handle and the text that
// get-data gave out.
void yx_deleteIdentifierFieldPath(YXIdentifierFieldPath* path)
{
    barrier(Code::yx_deleteIdentifierFieldPath, {path}, [&] { delete fromHandle(path); });
}
