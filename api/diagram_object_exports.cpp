// The diagram's objects as the host meets them: kinds of objects and boxes,
// a box's alias and title, the source of a box, and the right-click record.

#include "api/barrier.h"
#include "api/containers.h"
#include "api/diagram_handles.h"
#include "api/record_fields.h"
#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/text_based_item_body.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace DG = YX::DiagramDG;
namespace Record = YX::Api::Record;

// Answers the host's questions about diagram objects: each call turns a handle back into its
// library object and reads it inside barrier, and nothing here changes the object. Kinds are found
// by dynamic_cast on the object or on an item's body, so they follow the real type and not the
// handle type that the host used. Texts go out as copies through YX::copyHostText. The right-click
// record is read either whole, through the layout declared here, or key by key from its userInfo
// map.
YX_API_RECORD_LAYOUT(YXRightClickInfoData, DG::YXDGRightClickInfo);

namespace {

using RightClickInfoLayout = Record::LayoutOf<YXRightClickInfoData>::type;

} // namespace

// A null object needs no test: dynamic_cast of a null pointer gives null, so both checks miss and
// the answer is YXDiagramObjectKindNone.
YXDiagramObjectKind yx_getDiagramObjectKind(DGObject* object)
{
    return barrier(Code::yx_getDiagramObjectKind, YXDiagramObjectKindNone, {}, [&]() -> YXDiagramObjectKind {
        if (dynamic_cast<DG::YXDGItem*>(object))
            return YXDiagramObjectKindItem;
        if (dynamic_cast<DG::YXDGJoinLink*>(object))
            return YXDiagramObjectKindJoinLink;
        return YXDiagramObjectKindNone;
    });
}

YXDiagramItemKind yx_getDiagramItemKind(YXDGItem* item)
{
    return barrier(Code::yx_getDiagramItemKind, YXDiagramItemKindNone, {}, [&]() -> YXDiagramItemKind {
        // item is not in the list given to barrier, so null is answered here, before body is read
        // through it. An item without a body needs no such test, as both casts below then miss.
        if (!item)
            return YXDiagramItemKindNone;
        DG::YXDGBaseItemBody* body = fromHandle(item)->body;
        if (auto* table = dynamic_cast<DG::YXDGDatabaseItemBody*>(body)) {
            const int32_t type = table->databaseObjectType;
            // The three database kinds must stay consecutive in the host header: type 1 gives
            // YXDiagramItemKindDatabaseObject1 itself, type 3 gives that value plus 2, and 0 or 4
            // gives none.
            return type >= 1 && type <= 3 ? YXDiagramItemKindDatabaseObject1 + (type - 1) : YXDiagramItemKindNone;
        }
        if (auto* text = dynamic_cast<DG::YXDGTextBasedItemBody*>(body))
            return text->isSubquery ? YXDiagramItemKindSubquery : YXDiagramItemKindExpression;
        return YXDiagramItemKindNone;
    });
}

char* yx_copyDiagramItemAlias(YXDGItem* item)
{
    return barrier(Code::yx_copyDiagramItemAlias, nullptr, {item}, [&]() -> char* {
        const DG::YXDGBaseItemBody* body = fromHandle(item)->body;
        return body ? YX::copyHostText(body->getAlias()) : nullptr;
    });
}

char* yx_copyDiagramItemTitle(YXDGItem* item)
{
    return barrier(Code::yx_copyDiagramItemTitle, nullptr, {item}, [&]() -> char* {
        const auto* table = dynamic_cast<const DG::YXDGDatabaseItemBody*>(fromHandle(item)->body);
        // A box whose body is of another type, or that has no body, yields null and not an empty
        // text.
        return table ? YX::copyHostText(table->getTitle()) : nullptr;
    });
}

SQLAbstractSourceComponent* yx_findComponentByItem(YXDGDiagramDrawer_WIN* drawer, YXDGItem* item)
{
    return barrier(Code::yx_findComponentByItem, nullptr, {drawer, item}, [&] {
        return toHandle<SQLAbstractSourceComponent>(
            YX::YXDGDiagramDrawer::findComponentByItem(fromHandle(drawer)->itemsBySource, fromHandle(item)));
    });
}

void yx_getRightClickInfoData(const YXDGRightClickInfo* info, YXRightClickInfoData* out)
{
    barrier(Code::yx_getRightClickInfoData, {info, out}, [&] { RightClickInfoLayout::get(*fromHandle(info), *out); });
}

bool yx_rightClickInfoHasKey(const YXDGRightClickInfo* info, const char* key)
{
    // Tells only whether the key is there. A key whose value is not text counts too, although
    // yx_getRightClickInfoText returns null for it.
    return barrier(Code::yx_rightClickInfoHasKey, false, {info, key},
                   [&] { return fromHandle(info)->userInfo.count(ownedText(key)) != 0; });
}

char* yx_getRightClickInfoText(const YXDGRightClickInfo* info, const char* key)
{
    return barrier(Code::yx_getRightClickInfoText, nullptr, {info, key}, [&]() -> char* {
        const auto& userInfo = fromHandle(info)->userInfo;
        auto it = userInfo.find(ownedText(key));
        // The type is tested before toString, so a number or other value is not turned into text
        // for the host.
        if (it == userInfo.end() || it->second.type() != YX::YXVariantTypeText)
            return nullptr;
        return YX::copyHostText(it->second.toString());
    });
}
