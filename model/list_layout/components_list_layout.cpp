/*
 * Runs the edits of a clause's row list against whichever implementation was set up last. An edit
 * first returns early on a null engine or an unbound layout; removal, replacement and moving also
 * compare the given rows with a copy of the current ones, so a call that names no current row
 * starts no block. What is left goes through runBlock, which hands the implementation to the
 * edit's own body inside the engine's block. That body changes the clause and then, except after a
 * replacement, refreshes the rows. A setup has to come before the first edit.
 */
#include "model/list_layout/components_list_layout.h"

#include <algorithm>
#include <utility>

#include "model/list_layout/column_list_layout_impl.h"
#include "model/list_layout/condition_list_layout_impl.h"
#include "model/list_layout/source_tree_list_layout_impl.h"

namespace YX {

YXComponentsListLayout::~YXComponentsListLayout() = default;

// The rows are complete before impl_ is assigned: if building them throws, the new implementation
// is destroyed with the parameter and the layout keeps the one it had.
void YXComponentsListLayout::setupWith(std::unique_ptr<Impl> impl)
{
    impl->rebuildItems();
    impl->refresh();
    impl_ = std::move(impl);
}

void YXComponentsListLayout::setupWithColumns(std::vector<Component::SQL::SQLAbstractColumnComponent*>& columns)
{
    setupWith(std::make_unique<YXComponentsListLayout_Private::YXColumnListLayoutImpl>(columns));
}

void YXComponentsListLayout::setupWithSourceTree(YXSourceTreeNode** root)
{
    setupWith(std::make_unique<YXComponentsListLayout_Private::YXSourceTreeListLayoutImpl>(root));
}

// The address of the slot is bound, not the first condition itself, because inserting or removing
// at the front of the chain rewrites the slot.
void YXComponentsListLayout::setupWithConditions(Component::SQL::SQLAbstractConditionComponent** head)
{
    setupWith(std::make_unique<YXComponentsListLayout_Private::YXConditionListLayoutImpl>(head));
}

// The lambda holds `body` by reference and the implementation as a raw pointer, so both have to
// last until the engine has called it. addItem and insertItem read their result right after this
// returns, so they depend on the block being finished by then.
template <typename Body>
void YXComponentsListLayout::runBlock(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element,
                                      void* sender, Body&& body)
{
    Impl* impl = impl_.get();
    engine->modifyElementInTopLayer(
        element,
        [impl, &body](ELEMAbstractTopLevelQueryExpr*) {
            // The layout edits the clause it was set up on, whichever
            // element the block was handed.
            body(*impl);
            return true;
        },
        sender);
}

// Compares pointers and never follows `item`, so it can be asked before a field of the item is
// read. Null is never a row.
bool YXComponentsListLayout::isRowOf(const ItemVector& rows, const Item* item)
{
    return item && std::find(rows.begin(), rows.end(), item) != rows.end();
}

void YXComponentsListLayout::groupItemsByBracket(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element,
                                                 void* sender, const ItemVector& items, int32_t index)
{
    if (!engine || !impl_)
        return;
    // The selection is not tested before the block. The condition list returns unchanged from a
    // grouping it cannot do, and the refresh still follows.
    runBlock(engine, element, sender, [&](Impl& impl) {
        impl.groupItemsByBracket(items, index);
        impl.refresh();
    });
}

void YXComponentsListLayout::ungroupItemsByBracket(YXTopLayerModifier* engine,
                                                   TopLevelQueryComponentElementEnum element, void* sender,
                                                   const ItemVector& items)
{
    if (!engine || !impl_)
        return;
    // The condition list throws when the selection does not designate one bracket, and the refresh
    // is then skipped.
    runBlock(engine, element, sender, [&](Impl& impl) {
        impl.ungroupItemsByBracket(items);
        impl.refresh();
    });
}

YXComponentsListLayout::ItemVector YXComponentsListLayout::addItem(YXTopLayerModifier* engine,
                                                                   TopLevelQueryComponentElementEnum element,
                                                                   void* sender,
                                                                   Component::AbstractQueryComponent* component,
                                                                   int32_t index)
{
    ItemVector made;
    if (!engine || !impl_)
        return made;
    runBlock(engine, element, sender, [&](Impl& impl) {
        made = impl.addItem(component, index);
        impl.refresh();
    });
    return made;
}

YXComponentsListLayout::ItemVector YXComponentsListLayout::insertItem(YXTopLayerModifier* engine,
                                                                      TopLevelQueryComponentElementEnum element,
                                                                      void* sender,
                                                                      Component::AbstractQueryComponent* component,
                                                                      int32_t index)
{
    ItemVector made;
    if (!engine || !impl_)
        return made;
    runBlock(engine, element, sender, [&](Impl& impl) {
        // One component can give several rows: in a condition list, a bracket around one
        // comparison returns three, the opening row, the inner row and the closing row.
        made = impl.insertItem(component, index);
        impl.refresh();
    });
    return made;
}

// The selection is a copy, so taking rows off the layout cannot alter the list being walked.
void YXComponentsListLayout::removeItems(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element,
                                         void* sender, ItemVector items)
{
    if (!engine || !impl_)
        return;
    const ItemVector rows = impl_->items();
    // none_of is also true for an empty selection, which therefore starts no block.
    if (std::none_of(items.begin(), items.end(), [&](const Item* item) { return isRowOf(rows, item); }))
        return;
    // In a condition list, removing a bracket's opening row takes its whole block, so an inner row
    // selected after it is no longer found and is skipped.
    runBlock(engine, element, sender, [&](Impl& impl) {
        for (Item* item : items)
            // Checked against the rows as they are now: an earlier removal
            // may have taken this one away, or it is given twice.
            if (impl.containsItem(item))
                impl.removeItem(item);
        impl.refresh();
    });
}

void YXComponentsListLayout::replaceItemComponent(YXTopLayerModifier* engine,
                                                  TopLevelQueryComponentElementEnum element, void* sender, Item* item,
                                                  Component::AbstractQueryComponent* component, bool deleteOld)
{
    if (!engine || !impl_)
        return;
    const ItemVector rows = impl_->items();
    if (!isRowOf(rows, item))
        return;
    runBlock(engine, element, sender,
             [&](Impl& impl) { impl.replaceItemComponent(item, component, deleteOld); });
}

void YXComponentsListLayout::moveItem(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element,
                                      void* sender, Item* item, size_t index)
{
    if (!engine || !impl_)
        return;
    const ItemVector rows = impl_->items();
    // Membership first: only a row of this layout is looked into.
    if (!isRowOf(rows, item) || item->placeholder)
        return;
    runBlock(engine, element, sender, [&](Impl& impl) {
        // `index` counts the rows as they stand before the move; the condition list itself allows
        // for those the move takes out.
        impl.moveItem(item, index);
        impl.refresh();
    });
}

} // namespace YX
