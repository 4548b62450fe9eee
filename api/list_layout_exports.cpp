// List layouts: a clause bound as rows, its edits run as modification blocks
// of an engine, and its rows read into a record.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "api/barrier.h"
#include "api/component_objects.h"
#include "api/containers.h"
#include "api/engine_handles.h"
#include "api/host_lists.h"
#include "api/list_layout_handles.h"
#include "api/record_fields.h"
#include "engine/engine_top_layer_modifier.h"
#include "include/yx/yx.h"
#include "model/list_layout/components_list_layout.h"
#include "model/system_errors.h"

namespace {

using Layout = YX::YXComponentsListLayout;
using Impl = Layout::Impl;
using Item = YX::YXComponentsListLayoutItem;
using ItemVector = YX::YXComponentsListLayoutItemVector;

// The row's members that the record's fields pass to.
struct ItemMembers {
    static constexpr auto component = &Item::component;
    static constexpr auto level = &Item::level;
    static constexpr auto opening = &Item::openingItem;
    static constexpr auto placeholder = &Item::placeholder;
    static constexpr auto lastAtLevel = &Item::lastOfLevel;
};

} // namespace

YX_API_RECORD_LAYOUT_MEMBERS(YXComponentsListLayoutItemData, YX::YXComponentsListLayoutItem, ItemMembers);

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::itemsOf;
using YX::Api::objectOf;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

namespace {

using ItemLayout = YX::Api::Record::LayoutOf<YXComponentsListLayoutItemData>::type;

YX::TopLevelQueryComponentElementEnum elementKind(int32_t element)
{
    return static_cast<YX::TopLevelQueryComponentElementEnum>(element);
}

// Runs `run` (facade, engine) as the edit of a bound layout through the
// engine. With a null engine or an unbound layout nothing runs: the result
// is the edit's empty one.
template <class Run>
auto editLayout(YXComponentsListLayout* layout, YXEngine_WIN* engine, Run&& run)
{
    using Result = std::invoke_result_t<Run&, Layout&, YX::YXTopLayerModifier&>;
    Layout& facade = *fromHandle(layout);
    if (!engine || !facade.implementation())
        return Result();
    YX::YXEngineTopLayerModifier modifier(fromHandle(engine));
    return run(facade, modifier);
}

using AddEdit = ItemVector (Layout::*)(YX::YXTopLayerModifier*, YX::TopLevelQueryComponentElementEnum, void*,
                                       YX::Component::AbstractQueryComponent*, int32_t);

// Add or insert, the rows made handed over in a new pointer list.
YXPointerList* addRows(AddEdit edit, YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element,
                       void* sender, AbstractQueryComponent* component, int32_t index)
{
    return editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) -> YXPointerList* {
        // Made first: once the edit has run, handing its rows over cannot fail.
        auto list = std::make_unique<YX::PointerVector<Item>>();
        ItemVector made = (facade.*edit)(&modifier, elementKind(element), sender, fromHandle(component), index);
        list->swap(made);
        return toHandle<YXPointerList>(list.release());
    });
}

// One step up or down: the row's position (the row count for an item that
// is not a row) moved by the implementation's offset, kept within the rows.
void moveOneStep(bool up, YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                 YXComponentsListLayoutItem* item)
{
    editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
        if (!item)
            return;
        Item* row = fromHandle(item);
        Impl& impl = *facade.implementation();
        const int64_t count = static_cast<int64_t>(impl.items().size());
        const size_t found = impl.indexOfItem(row);
        const int64_t p = found == Impl::npos ? count : static_cast<int64_t>(found);
        const int64_t target =
            up ? std::max<int64_t>(0, p + impl.moveUpOffset(row)) : std::min(count, p + impl.moveDownOffset(row));
        facade.moveItem(&modifier, elementKind(element), sender, row, static_cast<size_t>(target));
    });
}

} // namespace

YXComponentsListLayout* yx_createComponentsListLayout(void)
{
    return barrier(Code::yx_createComponentsListLayout, nullptr, {},
                   [] { return toHandle<YXComponentsListLayout>(new Layout); });
}

void yx_deleteComponentsListLayout(YXComponentsListLayout* layout)
{
    barrier(Code::yx_deleteComponentsListLayout, {layout}, [&] { delete fromHandle(layout); });
}

void yx_setListLayoutSelectColumns(YXComponentsListLayout* layout, ELEMSQLSelectColumnExpr* element)
{
    barrier(Code::yx_setListLayoutSelectColumns, {layout, element}, [&] {
        fromHandle(layout)->setupWithColumns(objectOf(element, "ELEMSQLSelectColumnExpr").columns);
    });
}

void yx_setListLayoutColumns(YXComponentsListLayout* layout, ELEMSQLColumnExpr* element)
{
    barrier(Code::yx_setListLayoutColumns, {layout, element},
            [&] { fromHandle(layout)->setupWithColumns(objectOf(element, "ELEMSQLColumnExpr").columns); });
}

void yx_setListLayoutSources(YXComponentsListLayout* layout, ELEMSQLSourceExpr* element)
{
    barrier(Code::yx_setListLayoutSources, {layout, element},
            [&] { fromHandle(layout)->setupWithSourceTree(&objectOf(element, "ELEMSQLSourceExpr").root); });
}

void yx_setListLayoutConditions(YXComponentsListLayout* layout, ELEMSQLConditionExpr* element)
{
    barrier(Code::yx_setListLayoutConditions, {layout, element},
            [&] { fromHandle(layout)->setupWithConditions(&objectOf(element, "ELEMSQLConditionExpr").first); });
}

void yx_setListLayoutJoinConditions(YXComponentsListLayout* layout, SQLJoinSourceNodeComponent* join)
{
    barrier(Code::yx_setListLayoutJoinConditions, {layout, join}, [&] {
        fromHandle(layout)->setupWithConditions(&objectOf(join, "SQLJoinSourceNodeComponent").condition);
    });
}

bool yx_canGroupItemsByBracket(YXComponentsListLayout* layout, const YXPointerList* items)
{
    return barrier(Code::yx_canGroupItemsByBracket, false, {layout, items}, [&] {
        Impl* impl = fromHandle(layout)->implementation();
        return impl && impl->canGroupItemsByBracket(itemsOf<Item>(items));
    });
}

void yx_groupItemsByBracket(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                            int32_t index, const YXPointerList* items)
{
    barrier(Code::yx_groupItemsByBracket, {layout, items}, [&] {
        editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
            facade.groupItemsByBracket(&modifier, elementKind(element), sender, itemsOf<Item>(items), index);
        });
    });
}

bool yx_canUngroupItemsByBracket(YXComponentsListLayout* layout, const YXPointerList* items)
{
    return barrier(Code::yx_canUngroupItemsByBracket, false, {layout, items}, [&] {
        Impl* impl = fromHandle(layout)->implementation();
        return impl && impl->canUngroupItemsByBracket(itemsOf<Item>(items));
    });
}

void yx_ungroupItemsByBracket(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                              const YXPointerList* items)
{
    barrier(Code::yx_ungroupItemsByBracket, {layout, items}, [&] {
        editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
            facade.ungroupItemsByBracket(&modifier, elementKind(element), sender, itemsOf<Item>(items));
        });
    });
}

YXPointerList* yx_addItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                          AbstractQueryComponent* component, int32_t index)
{
    return barrier(Code::yx_addItem, nullptr, {layout},
                   [&] { return addRows(&Layout::addItem, layout, engine, element, sender, component, index); });
}

YXPointerList* yx_insertItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                             AbstractQueryComponent* component, int32_t index)
{
    return barrier(Code::yx_insertItem, nullptr, {layout},
                   [&] { return addRows(&Layout::insertItem, layout, engine, element, sender, component, index); });
}

void yx_removeItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                   YXComponentsListLayoutItem* item)
{
    barrier(Code::yx_removeItem, {layout}, [&] {
        editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
            facade.removeItems(&modifier, elementKind(element), sender, ItemVector{fromHandle(item)});
        });
    });
}

void yx_removeItems(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                    const YXPointerList* items)
{
    barrier(Code::yx_removeItems, {layout, items}, [&] {
        editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
            facade.removeItems(&modifier, elementKind(element), sender, itemsOf<Item>(items));
        });
    });
}

void yx_replaceItemComponent(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                             YXComponentsListLayoutItem* item, AbstractQueryComponent* component, bool deleteOld)
{
    barrier(Code::yx_replaceItemComponent, {layout}, [&] {
        editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
            facade.replaceItemComponent(&modifier, elementKind(element), sender, fromHandle(item),
                                        fromHandle(component), deleteOld);
        });
    });
}

void yx_moveItem(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                 YXComponentsListLayoutItem* item, size_t index)
{
    barrier(Code::yx_moveItem, {layout}, [&] {
        editLayout(layout, engine, [&](Layout& facade, YX::YXTopLayerModifier& modifier) {
            facade.moveItem(&modifier, elementKind(element), sender, fromHandle(item), index);
        });
    });
}

void yx_moveItemUp(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                   YXComponentsListLayoutItem* item)
{
    barrier(Code::yx_moveItemUp, {layout}, [&] { moveOneStep(true, layout, engine, element, sender, item); });
}

void yx_moveItemDown(YXComponentsListLayout* layout, YXEngine_WIN* engine, int32_t element, void* sender,
                     YXComponentsListLayoutItem* item)
{
    barrier(Code::yx_moveItemDown, {layout}, [&] { moveOneStep(false, layout, engine, element, sender, item); });
}

size_t yx_getListLayoutItemCount(const YXComponentsListLayout* layout)
{
    return barrier(Code::yx_getListLayoutItemCount, 0, {layout}, [&]() -> size_t {
        const Impl* impl = fromHandle(layout)->implementation();
        return impl ? impl->items().size() : 0;
    });
}

YXComponentsListLayoutItem* yx_getListLayoutItem(const YXComponentsListLayout* layout, size_t index)
{
    return barrier(Code::yx_getListLayoutItem, nullptr, {layout}, [&]() -> YXComponentsListLayoutItem* {
        const Impl* impl = fromHandle(layout)->implementation();
        return impl ? toHandle<YXComponentsListLayoutItem>(YX::checkedAt(impl->items(), index)) : nullptr;
    });
}

void yx_getListLayoutItemData(const YXComponentsListLayoutItem* item, YXComponentsListLayoutItemData* record)
{
    barrier(Code::yx_getListLayoutItemData, {item, record}, [&] { ItemLayout::get(*fromHandle(item), *record); });
}
