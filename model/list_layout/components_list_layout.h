#pragma once
// The list-layout facade: binds one clause of a statement to an
// implementation that lists it as rows, and runs every edit as one
// modification block of the engine on the layout's element.
//
// Each edit takes the engine, the element kind that names the layout's
// element (the block runs on it and the notification reports it) and an
// opaque sender handed on to the notification. Every block that runs
// reports a change, so one element-modified notification follows it. An edit
// whose precondition fails, given a null engine, or on a layout that no setup
// has bound, does nothing and returns its empty result.
//
// Setups and reads of rows take no lock; a reader that may meet an edit on
// another thread holds the engine's model lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/code_tables.h"
#include "model/list_layout/basic_list_layout_impl.h"
#include "model/list_layout/list_layout_item.h"
#include "model/list_layout/top_layer_modifier.h"
#include "model/source_tree_node.h"

namespace YX {

namespace Component {
class AbstractQueryComponent;
namespace SQL {
class SQLAbstractColumnComponent;
class SQLAbstractConditionComponent;
} // namespace SQL
} // namespace Component

class YXComponentsListLayout {
public:
    using Impl = YXComponentsListLayout_Private::BasicYXComponentsListLayoutImpl;
    using Item = YXComponentsListLayoutItem;
    using ItemVector = YXComponentsListLayoutItemVector;

    YXComponentsListLayout() = default;
    YXComponentsListLayout(const YXComponentsListLayout&) = delete;
    YXComponentsListLayout& operator=(const YXComponentsListLayout&) = delete;
    // Deletes the implementation with every row; no component.
    virtual ~YXComponentsListLayout();

    // The current implementation, null before the first setup. Readers
    // read its rows directly.
    Impl* implementation() const { return impl_.get(); }

    // --- setups: each replaces the implementation (row pointers handed out
    // before become invalid), then builds and refreshes the rows. The storage
    // must outlive the binding.
    // A column list over the column vector of a select list, GROUP BY or ORDER BY.
    void setupWithColumns(std::vector<Component::SQL::SQLAbstractColumnComponent*>& columns);
    // A FROM-tree list over the slot that holds the tree's root (the root
    // field of a FROM element).
    void setupWithSourceTree(YXSourceTreeNode** root);
    // A condition list over the slot that holds a chain's first condition
    // (the head field of a WHERE or HAVING element, or a join's ON condition).
    void setupWithConditions(Component::SQL::SQLAbstractConditionComponent** head);

    // --- edits
    void groupItemsByBracket(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender,
                             const ItemVector& items, int32_t index);
    void ungroupItemsByBracket(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender,
                               const ItemVector& items);
    // The rows the block made (empty when it did not run); they stay the layout's.
    ItemVector addItem(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender,
                       Component::AbstractQueryComponent* component, int32_t index);
    ItemVector insertItem(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender,
                          Component::AbstractQueryComponent* component, int32_t index);
    // Runs when at least one item is a row; removes the items in the given
    // order, skipping one that is no longer a row when its turn comes.
    void removeItems(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender,
                     ItemVector items);
    // Runs when the item is a row; no refresh follows.
    void replaceItemComponent(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender,
                              Item* item, Component::AbstractQueryComponent* component, bool deleteOld);
    // Runs when the item is a row and no placeholder.
    void moveItem(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender, Item* item,
                  size_t index);

private:
    // Installs a new implementation over its storage: rows are built and
    // refreshed first, then the old implementation goes. Every setup form
    // comes down to it.
    void setupWith(std::unique_ptr<Impl> impl);
    // Runs `body` on the implementation as one block that reports a change.
    template <typename Body>
    void runBlock(YXTopLayerModifier* engine, TopLevelQueryComponentElementEnum element, void* sender, Body&& body);
    // Whether `item` is one of `rows` (a copy taken before the block).
    static bool isRowOf(const ItemVector& rows, const Item* item);

    std::unique_ptr<Impl> impl_;
};

} // namespace YX
