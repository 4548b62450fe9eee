// The string list and the pointer list.

#include <algorithm>
#include <iterator>

#include "api/barrier.h"
#include "api/containers.h"
#include "include/yx/yx.h"
#include "model/system_errors.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

YXStringList* yx_createStringList(void)
{
    return barrier(Code::yx_createStringList, nullptr, {},
                   [] { return toHandle<YXStringList>(new YX::Api::StringList()); });
}

void yx_appendStringToList(YXStringList* list, const char* text)
{
    // A null text adds an empty item, so the count grows by one either way.
    barrier(Code::yx_appendStringToList, {list}, [&] { fromHandle(list)->push_back(ownedText(text)); });
}

size_t yx_getStringListCount(const YXStringList* list)
{
    // A null list counts as empty.
    return barrier(Code::yx_getStringListCount, 0, {list}, [&] { return fromHandle(list)->size(); });
}

const char* yx_getStringListItem(const YXStringList* list, size_t index)
{
    // The pointer leads into the list's own string. Appending can move the strings, and clearing
    // or deleting the list destroys them, so the caller must copy the text before any such change.
    return barrier(Code::yx_getStringListItem, nullptr, {list},
                   [&] { return YX::checkedAt(*fromHandle(list), index).c_str(); });
}

void yx_clearStringList(YXStringList* list)
{
    barrier(Code::yx_clearStringList, {list}, [&] { fromHandle(list)->clear(); });
}

void yx_deleteStringList(YXStringList* list)
{
    // This pairs with the new in yx_createStringList and ends the life of all item pointers handed
    // out.
    barrier(Code::yx_deleteStringList, {list}, [&] { delete fromHandle(list); });
}

YXPointerList* yx_createPointerList(void)
{
    return barrier(Code::yx_createPointerList, nullptr, {},
                   [] { return toHandle<YXPointerList>(new YX::Api::PointerList()); });
}

void yx_assignPointerList(YXPointerList* target, const YXPointerList* source)
{
    barrier(Code::yx_assignPointerList, {target, source}, [&] {
        // A list assigned to itself is left as it is. Otherwise the old items are replaced by
        // copies of the pointers, and both lists then refer to the same objects.
        if (target != source)
            *fromHandle(target) = *fromHandle(source);
    });
}

void yx_appendPointerToList(YXPointerList* list, void* p)
{
    barrier(Code::yx_appendPointerToList, {list}, [&] { fromHandle(list)->push_back(p); });
}

void yx_setPointerListItem(YXPointerList* list, size_t index, void* p)
{
    // This overwrites an existing slot and does not lengthen the list; appending is the way to add
    // one.
    barrier(Code::yx_setPointerListItem, {list}, [&] { YX::checkedAt(*fromHandle(list), index) = p; });
}

size_t yx_getPointerListCount(const YXPointerList* list)
{
    return barrier(Code::yx_getPointerListCount, 0, {list}, [&] { return fromHandle(list)->size(); });
}

void* yx_getPointerListItem(const YXPointerList* list, size_t index)
{
    // A null answer may be a stored null pointer, since the list accepts those.
    return barrier(Code::yx_getPointerListItem, nullptr, {list},
                   [&] { return YX::checkedAt(*fromHandle(list), index); });
}

void yx_removePointerFromList(YXPointerList* list, void* p)
{
    barrier(Code::yx_removePointerFromList, {list}, [&] {
        auto& v = *fromHandle(list);
        // Only the first match goes: removing a from a, b, a leaves b, a. A pointer that is not in
        // the list changes nothing.
        if (auto it = std::find(v.begin(), v.end(), p); it != v.end())
            v.erase(it);
    });
}

void yx_removePointerListItemAt(YXPointerList* list, size_t index)
{
    barrier(Code::yx_removePointerListItemAt, {list}, [&] {
        auto& v = *fromHandle(list);
        // An index past the end is ignored without a message. With 3 items, index 2 removes the
        // last one and index 3 does nothing. The test also guarantees that the cast to a signed
        // offset fits.
        if (index < v.size())
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(index));
    });
}

void yx_clearPointerList(YXPointerList* list)
{
    // Only the pointers are dropped; the objects behind them live on.
    barrier(Code::yx_clearPointerList, {list}, [&] { fromHandle(list)->clear(); });
}

void yx_deletePointerList(YXPointerList* list)
{
    // This is for lists from yx_createPointerList. A vector that is only viewed through
    // asPointerList belongs to the object that holds it and must not be deleted here.
    barrier(Code::yx_deletePointerList, {list}, [&] { delete fromHandle(list); });
}
