// The string list and the pointer list.

#include "api/barrier.h"
#include "api/containers.h"
#include "include/yx/yx.h"
#include "model/system_errors.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

// Gives the host two containers behind handles: a list that keeps its own strings, and a list of
// untyped pointers that are stored and compared as bare addresses. Each begins with its create
// function and ends with the matching delete function, after which the handle is dead. Indexes
// start at 0. Getting or setting a pointer outside the list is an error, while removing one there
// does nothing.
YXStringList* yx_createStringList(void)
{
    return barrier(Code::yx_createStringList, nullptr, {},
                   [] { return toHandle<YXStringList>(new YX::Api::StringList()); });
}

void yx_appendStringToList(YXStringList* list, const char* text)
{
    barrier(Code::yx_appendStringToList, {list}, [&] { fromHandle(list)->push_back(ownedText(text)); });
}

size_t yx_getStringListCount(const YXStringList* list)
{
    return barrier(Code::yx_getStringListCount, 0, {list}, [&] { return fromHandle(list)->size(); });
}

const char* yx_getStringListItem(const YXStringList* list, size_t index)
{
    // The text belongs to the list and is not a copy. It may become invalid when a string is
    // appended, since the vector can move its strings, and it is gone once the list is cleared or
    // deleted.
    return barrier(Code::yx_getStringListItem, nullptr, {list},
                   [&] { return YX::checkedAt(*fromHandle(list), index).c_str(); });
}

void yx_clearStringList(YXStringList* list)
{
    barrier(Code::yx_clearStringList, {list}, [&] { fromHandle(list)->clear(); });
}

void yx_deleteStringList(YXStringList* list)
{
    barrier(Code::yx_deleteStringList, {list}, [&] { delete fromHandle(list); });
}

YXPointerList* yx_createPointerList(void)
{
    return barrier(Code::yx_createPointerList, nullptr, {},
                   [] { return toHandle<YXPointerList>(new YX::Api::PointerList()); });
}

namespace {

// The index, or "invalid vector subscript" when it is not below the count.
size_t checkedIndex(const YX::UntypedPointerVector& list, size_t index)
{
    // An index equal to the count is refused too: a list of three accepts 0 to 2, and an empty
    // list accepts none. As size_t is unsigned, a -1 from the host becomes a huge index and is
    // refused as well.
    if (index >= list.itemCount())
        YX::throwInvalidVectorSubscript();
    return index;
}

} // namespace

void yx_assignPointerList(YXPointerList* target, const YXPointerList* source)
{
    barrier(Code::yx_assignPointerList, {target, source},
            [&] { fromHandle(target)->assignItems(*fromHandle(source)); });
}

void yx_appendPointerToList(YXPointerList* list, void* p)
{
    barrier(Code::yx_appendPointerToList, {list}, [&] {
        auto& v = *fromHandle(list);
        // Inserting at the count puts the item behind the last one, at index 2 in a list of two. p
        // may be null and still takes up a place.
        v.insertItemAt(v.itemCount(), p);
    });
}

void yx_setPointerListItem(YXPointerList* list, size_t index, void* p)
{
    barrier(Code::yx_setPointerListItem, {list}, [&] {
        auto& v = *fromHandle(list);
        v.setItemAt(checkedIndex(v, index), p);
    });
}

size_t yx_getPointerListCount(const YXPointerList* list)
{
    return barrier(Code::yx_getPointerListCount, 0, {list}, [&] { return fromHandle(list)->itemCount(); });
}

void* yx_getPointerListItem(const YXPointerList* list, size_t index)
{
    return barrier(Code::yx_getPointerListItem, nullptr, {list}, [&] {
        const auto& v = *fromHandle(list);
        // A null result can be a stored null item, so compare the index with the count to tell
        // that from a failure.
        return v.itemAt(checkedIndex(v, index));
    });
}

void yx_removePointerFromList(YXPointerList* list, void* p)
{
    barrier(Code::yx_removePointerFromList, {list}, [&] {
        auto& v = *fromHandle(list);
        for (size_t i = 0; i < v.itemCount(); ++i)
            if (v.itemAt(i) == p) {
                // Removes only the first match and stops: taking A from A, B, A leaves B, A. A
                // pointer that is not in the list changes nothing.
                v.eraseItemAt(i);
                return;
            }
    });
}

void yx_removePointerListItemAt(YXPointerList* list, size_t index)
{
    barrier(Code::yx_removePointerListItemAt, {list}, [&] {
        auto& v = *fromHandle(list);
        // Tested here instead of through checkedIndex, so an index past the end is ignored and
        // raises no error.
        if (index < v.itemCount())
            v.eraseItemAt(index);
    });
}

void yx_clearPointerList(YXPointerList* list)
{
    barrier(Code::yx_clearPointerList, {list}, [&] { fromHandle(list)->clearItems(); });
}

void yx_deletePointerList(YXPointerList* list)
{
    barrier(Code::yx_deletePointerList, {list}, [&] { delete fromHandle(list); });
}
