#pragma once
// The names of the engine's notifications and their user information.

#include <map>
#include <string>

#include "model/variant.h"

namespace YX {

// Passed by pointer; null when a notification carries none.
using YXUserInfo = std::map<std::string, YXVariant>;

inline constexpr char DatabaseServerChangedNotification[] = "DatabaseServerChangedNotification";
inline constexpr char CurrentSchemaChangedNotification[] = "CurrentSchemaChangedNotification";
inline constexpr char IdentifierCandidateChildrenUpdateBegunNotification[] =
    "IdentifierCandidateChildrenUpdateBegunNotification";
inline constexpr char IdentifierCandidateChildrenUpdateEndedNotification[] =
    "IdentifierCandidateChildrenUpdateEndedNotification";
inline constexpr char TopLevelQueryComponentLayerChangedNotification[] =
    "TopLevelQueryComponentLayerChangedNotification";
inline constexpr char TopLevelQueryComponentElementModifiedNotification[] =
    "TopLevelQueryComponentElementModifiedNotification";
inline constexpr char ComponentIdentifierUpdatedNotification[] = "ComponentIdentifierUpdatedNotification";
inline constexpr char ComponentFocusChangedNotification[] = "ComponentFocusChangedNotification";
inline constexpr char ParsingQueryUnsupportedNotification[] = "ParsingQueryUnsupportedNotification";

// The key of the i-th changed element kind of an element-modified
// notification: "elements[" + i + "]".
std::string elementsKey(int32_t index);

} // namespace YX
