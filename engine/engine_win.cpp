#include "engine/engine_win.h"

#include <cstring>
#include <exception>
#include <memory>

#include "model/host_service_hooks.h"
#include "model/system_errors.h"

namespace YX {

namespace {

const YXVariant& entry(const YXUserInfo* info, const std::string& key)
{
    if (info) {
        auto found = info->find(key);
        if (found != info->end())
            return found->second;
    }
    throwInvalidMapKey();
}

// Whether the notification is the one named: the lengths first, which tell
// most names apart, without scanning the literal for its end.
template <size_t N>
bool isNamed(const std::string& name, const char (&literal)[N])
{
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

} // namespace

YXEngine_WIN::~YXEngine_WIN()
{
    retire();
}

void YXEngine_WIN::setNotificationHandlers(const YXEngineNotificationHandlers& handlers)
{
    std::lock_guard<std::mutex> guard(handlersLock_);
    handlers_.databaseServerChanged.store(handlers.databaseServerChanged, std::memory_order_release);
    handlers_.currentSchemaChanged.store(handlers.currentSchemaChanged, std::memory_order_release);
    handlers_.childrenUpdateBegun.store(handlers.childrenUpdateBegun, std::memory_order_release);
    handlers_.childrenUpdateEnded.store(handlers.childrenUpdateEnded, std::memory_order_release);
    handlers_.elementModified.store(handlers.elementModified, std::memory_order_release);
    handlers_.layerChanged.store(handlers.layerChanged, std::memory_order_release);
    handlers_.componentIdentifierUpdated.store(handlers.componentIdentifierUpdated, std::memory_order_release);
    handlers_.componentFocusChanged.store(handlers.componentFocusChanged, std::memory_order_release);
}

// Each branch loads its handler once, first, and tests and calls that copy,
// so that a host clearing the table on another thread can neither make a
// call go through null nor leave an argument built for a handler that is no
// longer there.
void YXEngine_WIN::notifyHost(const std::string& name, const YXUserInfo* info)
{
    const auto load = [](const auto& slot) { return slot.load(std::memory_order_acquire); };
    if (isNamed(name, DatabaseServerChangedNotification)) {
        const auto handler = load(handlers_.databaseServerChanged);
        const bool typeChanged = entry(info, "dbTypeChanged").toInteger() != 0;
        if (handler && typeChanged)
            handler(hostContext_, databaseServer().databaseType);
    } else if (isNamed(name, CurrentSchemaChangedNotification)) {
        const auto handler = load(handlers_.currentSchemaChanged);
        if (handler) {
            const std::string schema = currentSchema();
            handler(hostContext_, schema.c_str());
        }
    } else if (isNamed(name, IdentifierCandidateChildrenUpdateBegunNotification)) {
        const auto handler = load(handlers_.childrenUpdateBegun);
        if (handler)
            handler(hostContext_,
                                         static_cast<YXIdentifierCandidate*>(entry(info, "ident").toPointer()));
    } else if (isNamed(name, IdentifierCandidateChildrenUpdateEndedNotification)) {
        const auto handler = load(handlers_.childrenUpdateEnded);
        if (handler)
            handler(hostContext_,
                                         static_cast<YXIdentifierCandidate*>(entry(info, "ident").toPointer()));
    } else if (isNamed(name, TopLevelQueryComponentLayerChangedNotification)) {
        const auto handler = load(handlers_.layerChanged);
        if (handler) {
            void* popped = nullptr;
            if (info && info->count("poppedLayer"))
                popped = entry(info, "poppedLayer").toPointer();
            handler(hostContext_, static_cast<Component::AbstractTopLevelQueryComponent*>(popped));
        }
    } else if (isNamed(name, TopLevelQueryComponentElementModifiedNotification)) {
        const auto handler = load(handlers_.elementModified);
        if (handler) {
            void* sender = entry(info, "sender").toPointer();
            const int32_t layer = entry(info, "layer").toInteger();
            const int32_t count = entry(info, "elements.size").toInteger();
            // Freed if reading a kind fails; once handed over, the host's.
            auto elements = std::make_unique<YXElementKindSet>();
            if (count > 0)
                elements->reserve(size_t(count));
            // The keys of the first ten kinds follow "elements.size" in the
            // map's order: read there, and looked up only when one is not.
            auto next = info->upper_bound("elements.size");
            for (int32_t i = 0; i < count; ++i) {
                const YXVariant* kind = nullptr;
                if (next != info->end() && isElementsKey(next->first, i))
                    kind = &(next++)->second;
                else
                    kind = &entry(info, elementsKey(i));
                elements->insert(kind->toInteger()); // kinds come in order: each is appended
            }
            handler(hostContext_, sender, elements.release(), layer);
        }
    } else if (isNamed(name, ComponentIdentifierUpdatedNotification)) {
        const auto handler = load(handlers_.componentIdentifierUpdated);
        if (handler)
            handler(
                hostContext_, static_cast<Component::AbstractQueryComponent*>(entry(info, "component").toPointer()));
    } else if (isNamed(name, ComponentFocusChangedNotification)) {
        const auto handler = load(handlers_.componentFocusChanged);
        if (handler)
            handler(
                hostContext_, static_cast<Component::AbstractQueryComponent*>(entry(info, "component").toPointer()),
                entry(info, "focused").toInteger() != 0);
    } else if (isNamed(name, ParsingQueryUnsupportedNotification)) {
        YXHostServiceHooks::showMessage.load()(entry(info, "message").toString());
    } else {
        throw std::exception();
    }
}

void YXEngine_WIN::postElementModified(int32_t layer, void* sender,
                                       std::span<const TopLevelQueryComponentElementEnum> kinds)
{
    const auto handler = handlers_.elementModified.load(std::memory_order_acquire);
    if (!handler)
        return;
    // Freed if the set cannot be filled; once handed over, the host's.
    auto elements = std::make_unique<YXElementKindSet>();
    elements->reserve(kinds.size());
    for (const TopLevelQueryComponentElementEnum kind : kinds)
        elements->insert(static_cast<int32_t>(kind));
    handler(hostContext_, sender, elements.release(), layer);
}

void YXEngine_WIN::postCandidateChildrenUpdate(bool ended, YXIdentifierCandidate* candidate)
{
    const auto handler = (ended ? handlers_.childrenUpdateEnded : handlers_.childrenUpdateBegun)
                             .load(std::memory_order_acquire);
    if (handler)
        handler(hostContext_, candidate);
}

} // namespace YX
