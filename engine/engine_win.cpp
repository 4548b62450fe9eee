/*
 * Turns a named notification into a call of one host function. The name picks the branch, which
 * takes its arguments from the user-information map or from the engine itself and passes the host
 * context first. When the handler for a known name is not set, the notification is dropped without
 * an error. Unsupported-query messages go to the message hook instead of a handler.
 */
#include "engine/engine_win.h"

#include <exception>

#include "model/host_service_hooks.h"
#include "model/system_errors.h"

namespace YX {

namespace {

// Null information and a missing key end in the same error. The result refers into the map, so it
// is valid only as long as the map's entry.
const YXVariant& entry(const YXUserInfo* info, const char* key)
{
    if (info) {
        auto found = info->find(key);
        if (found != info->end())
            return found->second;
    }
    throwInvalidMapKey();
}

} // namespace

YXEngine_WIN::~YXEngine_WIN()
{
    retire();
}

void YXEngine_WIN::notifyHost(const std::string& name, const YXUserInfo* info)
{
    if (name == DatabaseServerChangedNotification) {
        // Read before the handler is tested, so the key is required even when no handler is set. A
        // change of the version alone does not reach the host.
        const bool typeChanged = entry(info, "dbTypeChanged").toInteger() != 0;
        if (handlers_.databaseServerChanged && typeChanged)
            handlers_.databaseServerChanged(hostContext_, databaseServer().databaseType);
    } else if (name == CurrentSchemaChangedNotification) {
        if (handlers_.currentSchemaChanged) {
            // The local copy keeps the text alive during the call; the pointer is not valid after
            // the handler returns.
            const std::string schema = currentSchema();
            handlers_.currentSchemaChanged(hostContext_, schema.c_str());
        }
    } else if (name == IdentifierCandidateChildrenUpdateBegunNotification) {
        if (handlers_.childrenUpdateBegun)
            handlers_.childrenUpdateBegun(
                hostContext_, static_cast<YXIdentifierCandidate*>(entry(info, "ident").toPointer()));
    } else if (name == IdentifierCandidateChildrenUpdateEndedNotification) {
        if (handlers_.childrenUpdateEnded)
            handlers_.childrenUpdateEnded(
                hostContext_, static_cast<YXIdentifierCandidate*>(entry(info, "ident").toPointer()));
    } else if (name == TopLevelQueryComponentLayerChangedNotification) {
        if (handlers_.layerChanged) {
            void* popped = nullptr;
            // This key is optional, so its absence is tested first and gives the handler null
            // instead of an error.
            if (info && info->count("poppedLayer"))
                popped = entry(info, "poppedLayer").toPointer();
            handlers_.layerChanged(hostContext_, static_cast<Component::AbstractTopLevelQueryComponent*>(popped));
        }
    } else if (name == TopLevelQueryComponentElementModifiedNotification) {
        if (handlers_.elementModified) {
            void* sender = entry(info, "sender").toPointer();
            const int32_t layer = entry(info, "layer").toInteger();
            const int32_t count = entry(info, "elements.size").toInteger();
            // Owned here until the handler is called, hence the delete when a lookup or insert
            // throws. From the call on, the set belongs to the host.
            auto* elements = new YXElementKindSet;
            try {
                // A count of 2 reads elementsKey(0) and elementsKey(1); equal kinds collapse into
                // one entry of the set.
                for (int32_t i = 0; i < count; ++i)
                    elements->insert(entry(info, elementsKey(i).c_str()).toInteger());
            } catch (...) {
                delete elements;
                throw;
            }
            handlers_.elementModified(hostContext_, sender, elements, layer);
        }
    } else if (name == ComponentIdentifierUpdatedNotification) {
        if (handlers_.componentIdentifierUpdated)
            handlers_.componentIdentifierUpdated(
                hostContext_, static_cast<Component::AbstractQueryComponent*>(entry(info, "component").toPointer()));
    } else if (name == ComponentFocusChangedNotification) {
        if (handlers_.componentFocusChanged)
            handlers_.componentFocusChanged(
                hostContext_, static_cast<Component::AbstractQueryComponent*>(entry(info, "component").toPointer()),
                entry(info, "focused").toInteger() != 0);
    } else if (name == ParsingQueryUnsupportedNotification) {
        YXHostServiceHooks::showMessage.load()(entry(info, "message").toString());
    } else {
        throw std::exception();
    }
}

} // namespace YX
