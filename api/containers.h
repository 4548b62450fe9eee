#pragma once
// The containers that cross the boundary, as the library holds them, with
// their C handles. Every vector of pointers that an export returns or fills
// is a pointer list: a PointerVector of whatever it points to, reached
// through its untyped face.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/component_handles.h"
#include "api/handles.h"
#include "include/yx/yx_types.h"
#include "model/identifier_paths.h"
#include "model/int_set.h"
#include "model/pointer_vector.h"
#include "model/source_tree_node.h"

namespace YX::Api {

using StringList = std::vector<std::string>;
// A pointer list that the host makes.
using PointerList = PointerVector<void>;
using IntSet = YX::IntSet;
using ObjectPathSet = std::set<YXIdentifierObjectPath>;
using FieldPathPair = std::pair<YXIdentifierFieldPath, YXIdentifierFieldPath>;
using FieldPathPairSet = std::set<FieldPathPair>;
// Texts by a 64-bit key: each statement's alias path under the statement's
// address, and the identifying names of the diagram's layouts under their
// keys, which the host may take from the alias paths.
using AliasPathMap = std::map<uint64_t, StringList>;

} // namespace YX::Api

YX_API_HANDLE(::YXStringList, YX::Api::StringList);
YX_API_HANDLE(::YXPointerList, YX::UntypedPointerVector);
YX_API_HANDLE(::YXIntSet, YX::Api::IntSet);
YX_API_HANDLE(::YXIdentifierObjectPathSet, YX::Api::ObjectPathSet);
YX_API_HANDLE(::YXIdentifierFieldPathPairSet, YX::Api::FieldPathPairSet);
YX_API_HANDLE(::YXAliasPathMap, YX::Api::AliasPathMap);
YX_API_HANDLE(::YXIdentifierObjectPath, YX::YXIdentifierObjectPath);
YX_API_HANDLE(::YXIdentifierFieldPath, YX::YXIdentifierFieldPath);
YX_API_HANDLE(::YXBinaryTreeNode, YX::YXSourceTreeNode);
