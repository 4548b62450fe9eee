#pragma once
// A list layout over a vector of elements, one row per element, all at
// level 0; an empty vector shows one placeholder row. The value-initialised
// element (null for pointers) stands for "no element": elementOf gives it for
// a component of another kind, and such a component is refused.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "model/components/query_component.h"
#include "model/list_layout/basic_list_layout_impl.h"

namespace YX::YXComponentsListLayout_Private {

template <typename T>
class YXComponentVectorListLayoutImpl : public BasicYXComponentsListLayoutImpl {
public:
    void rebuildItems() override;
    // Always appends: the index is ignored.
    ItemVector addItem(Component::AbstractQueryComponent* component, int32_t index) override;
    // Index -1 appends; otherwise 0 to the number of elements. Another index,
    // or a component without element, changes nothing and makes no row.
    ItemVector insertItem(Component::AbstractQueryComponent* component, int32_t index) override;
    // Lands the row (and its element) just before the row that stood at
    // min(index, row count), or at the end.
    void moveItem(Item* item, size_t index) override;
    // Erases the row's element, deletes its component and frees the row.
    void removeItem(Item* item) override;
    void replaceItemComponent(Item* item, Component::AbstractQueryComponent* component, bool deleteOld) override;

    virtual bool elementsEqual(T a, T b) = 0;
    virtual T elementOf(Component::AbstractQueryComponent* component) = 0;
    virtual Component::AbstractQueryComponent* componentOf(T element) = 0;

protected:
    explicit YXComponentVectorListLayoutImpl(std::vector<T>& elements) : elements_(elements) {}

    std::vector<T>& elements_; // not owned

private:
    size_t findElement(T element);
    // Moves v[from] so that it lands just before the entry that stood at
    // `to`, or at the end when `to` is the size; allocates nothing.
    template <typename V>
    static void moveEntry(V& v, size_t from, size_t to);
    Item* appendPlaceholder();
};

template <typename T>
void YXComponentVectorListLayoutImpl<T>::rebuildItems()
{
    for (T element : elements_)
        insertNewItem(items_.size())->component = componentOf(element);
    if (elements_.empty())
        appendPlaceholder();
}

template <typename T>
typename YXComponentVectorListLayoutImpl<T>::ItemVector
YXComponentVectorListLayoutImpl<T>::addItem(Component::AbstractQueryComponent* component, int32_t)
{
    return insertItem(component, -1);
}

template <typename T>
typename YXComponentVectorListLayoutImpl<T>::ItemVector
YXComponentVectorListLayoutImpl<T>::insertItem(Component::AbstractQueryComponent* component, int32_t index)
{
    const T element = elementOf(component);
    if (element == T{})
        return {};
    const size_t count = elements_.size();
    if (index < -1 || (index >= 0 && static_cast<size_t>(index) > count))
        return {};
    const bool append = index == -1;
    const size_t elementPos = append ? count : static_cast<size_t>(index);

    ItemVector result;
    result.reserve(1);
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(elementPos), element);
    Item* item = nullptr;
    try {
        // The new row goes in before the placeholder it replaces is freed,
        // so a failed allocation leaves the rows as they were.
        if (append) {
            item = insertNewItem(items_.size());
            if (items_.size() >= 2 && items_[items_.size() - 2]->placeholder)
                eraseItem(items_.size() - 2);
        } else {
            const size_t rowPos = std::min(elementPos, items_.size());
            item = insertNewItem(rowPos);
            if (rowPos + 1 < items_.size() && items_[rowPos + 1]->placeholder)
                eraseItem(rowPos + 1);
        }
    } catch (...) {
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(elementPos));
        throw;
    }
    item->component = component;
    result.push_back(item);
    return result;
}

template <typename T>
void YXComponentVectorListLayoutImpl<T>::moveItem(Item* item, size_t index)
{
    size_t rowPos = indexOfItem(item);
    if (rowPos == npos)
        return;
    const T element = elementOf(item->component);
    if (element == T{})
        return;
    const size_t elementPos = findElement(element);
    if (elementPos == npos)
        return;
    const size_t target = std::min(index, items_.size());

    moveEntry(elements_, elementPos, std::min(target, elements_.size()));
    if (target < items_.size() && target != rowPos && items_[target]->placeholder) {
        eraseItem(target);
        if (rowPos > target)
            --rowPos;
    }
    moveEntry(items_, rowPos, std::min(target, items_.size()));
}

template <typename T>
void YXComponentVectorListLayoutImpl<T>::removeItem(Item* item)
{
    const size_t rowPos = indexOfItem(item);
    if (rowPos == npos)
        return;
    // Made before anything changes, so that the list keeps a row.
    std::unique_ptr<Item> placeholder;
    if (items_.size() == 1) {
        placeholder = std::make_unique<Item>();
        placeholder->placeholder = true;
    }
    const T element = elementOf(item->component);
    if (element != T{})
        elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                       [&](T e) { return elementsEqual(e, element); }),
                        elements_.end());
    delete item->component;
    eraseItem(rowPos);
    if (placeholder)
        items_.push_back(placeholder.release()); // capacity is left from the erased row
}

template <typename T>
void YXComponentVectorListLayoutImpl<T>::replaceItemComponent(Item* item, Component::AbstractQueryComponent* component,
                                                              bool deleteOld)
{
    if (!containsItem(item))
        return;
    const T old = elementOf(item->component);
    if (old == T{})
        return; // a placeholder row
    const size_t elementPos = findElement(old);
    if (elementPos == npos)
        return;
    const T element = elementOf(component);
    if (element == T{})
        return;
    if (deleteOld && componentOf(old) != component)
        delete componentOf(old);
    elements_[elementPos] = element;
    item->component = component;
}

template <typename T>
size_t YXComponentVectorListLayoutImpl<T>::findElement(T element)
{
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elementsEqual(elements_[i], element))
            return i;
    return npos;
}

template <typename T>
template <typename V>
void YXComponentVectorListLayoutImpl<T>::moveEntry(V& v, size_t from, size_t to)
{
    auto at = [&](size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to));
    else
        std::rotate(at(to), at(from), at(from + 1));
}

template <typename T>
typename YXComponentVectorListLayoutImpl<T>::Item* YXComponentVectorListLayoutImpl<T>::appendPlaceholder()
{
    Item* item = insertNewItem(items_.size());
    item->placeholder = true;
    return item;
}

} // namespace YX::YXComponentsListLayout_Private
