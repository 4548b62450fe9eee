#pragma once
// The containers that cross the boundary, as the library holds them, with
// their C handles. Every vector of pointers that an export returns or fills
// is a pointer list, whatever it points to.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/handles.h"
#include "include/yx/yx_types.h"
#include "model/identifier_paths.h"
#include "model/source_tree_node.h"

namespace YX::Api {

using StringList = std::vector<std::string>;
using PointerList = std::vector<void*>;
using IntSet = std::set<int32_t>;
using ObjectPathSet = std::set<YXIdentifierObjectPath>;
using FieldPathPair = std::pair<YXIdentifierFieldPath, YXIdentifierFieldPath>;
using FieldPathPairSet = std::set<FieldPathPair>;

// A vector of typed pointers seen as the pointer list that it has the layout of.
template <class T>
PointerList* asPointerList(std::vector<T*>& vector)
{
    static_assert(sizeof(std::vector<T*>) == sizeof(PointerList));
    return reinterpret_cast<PointerList*>(&vector);
}

} // namespace YX::Api

YX_API_HANDLE(::YXStringList, YX::Api::StringList);
YX_API_HANDLE(::YXPointerList, YX::Api::PointerList);
YX_API_HANDLE(::YXIntSet, YX::Api::IntSet);
YX_API_HANDLE(::YXIdentifierObjectPathSet, YX::Api::ObjectPathSet);
YX_API_HANDLE(::YXIdentifierFieldPathPairSet, YX::Api::FieldPathPairSet);
YX_API_HANDLE(::YXIdentifierObjectPath, YX::YXIdentifierObjectPath);
YX_API_HANDLE(::YXIdentifierFieldPath, YX::YXIdentifierFieldPath);
YX_API_HANDLE(::YXBinaryTreeNode, YX::YXSourceTreeNode);
YX_API_HANDLE(::SQLAbstractSourceComponent, YX::Component::SQL::SQLAbstractSourceComponent);
