#pragma once
// The names of the engine's notifications and their user information.

#include <cstdint>
#include <iterator>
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

// A notification's name as the text that postNotification takes, made once:
// posting a name this long would otherwise copy it into a new block each time.
template <const char* Name>
const std::string& notificationName()
{
    static const std::string name(Name);
    return name;
}

// The key of the i-th changed element kind of an element-modified
// notification: "elements[" + i + "]".
std::string elementsKey(int32_t index);
// Whether `key` is elementsKey(index), for an index of one digit.
bool isElementsKey(const std::string& key, int32_t index);

// The user information of an element-modified notification: "layer",
// "sender", "elements.size" and the kinds in the order given, the i-th under
// elementsKey(i).
template <typename Kinds>
YXUserInfo elementModifiedUserInfo(int32_t layer, void* sender, const Kinds& kinds)
{
    // Entered in the map's own key order ("elements.size", the kinds, "layer",
    // "sender"), each at the end, so that no entry searches for its place.
    YXUserInfo info;
    info.emplace_hint(info.end(), "elements.size", YXVariant::fromInteger(static_cast<int32_t>(std::size(kinds))));
    int32_t index = 0;
    for (auto kind : kinds)
        info.emplace_hint(info.end(), elementsKey(index++), YXVariant::fromInteger(static_cast<int32_t>(kind)));
    info.emplace_hint(info.end(), "layer", YXVariant::fromInteger(layer));
    info.emplace_hint(info.end(), "sender", YXVariant::fromPointer(sender));
    return info;
}

} // namespace YX
