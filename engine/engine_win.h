#pragma once
// The engine that the exported interface creates: it delivers notifications
// to eight host handlers, each given the host's opaque context first.

#include <atomic>
#include <cstdint>
#include <mutex>
#include "engine/engine.h"
#include "model/int_set.h"

namespace YX {

namespace Component {
class AbstractQueryComponent;
class AbstractTopLevelQueryComponent;
} // namespace Component

// The element kinds handed to the element-modified handler; it becomes the host's.
using YXElementKindSet = IntSet;

using YXDatabaseServerChangedHandler = void (*)(void* hostContext, uint32_t databaseType);
using YXCurrentSchemaChangedHandler = void (*)(void* hostContext, const char* currentSchema);
using YXIdentifierCandidateChildrenUpdateBegunHandler = void (*)(void* hostContext, YXIdentifierCandidate* candidate);
using YXIdentifierCandidateChildrenUpdateEndedHandler = void (*)(void* hostContext, YXIdentifierCandidate* candidate);
using YXTopLevelQueryComponentElementModifiedHandler = void (*)(void* hostContext, void* sender,
                                                                YXElementKindSet* elements, int32_t layer);
using YXTopLevelQueryComponentLayerChangedHandler = void (*)(void* hostContext,
                                                             Component::AbstractTopLevelQueryComponent* popped);
using YXComponentIdentifierUpdatedHandler = void (*)(void* hostContext, Component::AbstractQueryComponent* component);
using YXComponentFocusChangedHandler = void (*)(void* hostContext, Component::AbstractQueryComponent* component,
                                                bool focused);

// In the order the host sets them; any may be null.
struct YXEngineNotificationHandlers {
    YXDatabaseServerChangedHandler databaseServerChanged = nullptr;
    YXCurrentSchemaChangedHandler currentSchemaChanged = nullptr;
    YXIdentifierCandidateChildrenUpdateBegunHandler childrenUpdateBegun = nullptr;
    YXIdentifierCandidateChildrenUpdateEndedHandler childrenUpdateEnded = nullptr;
    YXTopLevelQueryComponentElementModifiedHandler elementModified = nullptr;
    YXTopLevelQueryComponentLayerChangedHandler layerChanged = nullptr;
    YXComponentIdentifierUpdatedHandler componentIdentifierUpdated = nullptr;
    YXComponentFocusChangedHandler componentFocusChanged = nullptr;
};

class YXEngine_WIN : public YXEngine {
public:
    explicit YXEngine_WIN(void* hostContext) : hostContext_(hostContext) {}
    ~YXEngine_WIN() override;

    // Replaces all eight at once; any thread, also while a delivery runs.
    void setNotificationHandlers(const YXEngineNotificationHandlers& handlers);
    void* hostContext() const { return hostContext_; }

    // Routes a notification to its handler, as the table stood when the
    // notification arrived: a table replaced meanwhile (all handlers cleared
    // before the engine is deleted, say) changes the next notification, not
    // this one. A missing user-information key raises "invalid map<K, T>
    // key", an unknown name a general error.
    void notifyHost(const std::string& name, const YXUserInfo* userInfo) override;
    // The element-modified handler gets the kinds straight from the list,
    // as notifyHost would read them from their user information.
    void postElementModified(int32_t layer, void* sender,
                             std::span<const TopLevelQueryComponentElementEnum> kinds) override;
    // The begun or ended handler gets the candidate itself.
    void postCandidateChildrenUpdate(bool ended, YXIdentifierCandidate* candidate) override;

private:
    // The eight, each loaded on its own: a notification reads the one slot of
    // its handler, once, and calls what it read.
    template <typename Handler>
    using Slot = std::atomic<Handler>;
    struct HandlerSlots {
        Slot<YXDatabaseServerChangedHandler> databaseServerChanged{nullptr};
        Slot<YXCurrentSchemaChangedHandler> currentSchemaChanged{nullptr};
        Slot<YXIdentifierCandidateChildrenUpdateBegunHandler> childrenUpdateBegun{nullptr};
        Slot<YXIdentifierCandidateChildrenUpdateEndedHandler> childrenUpdateEnded{nullptr};
        Slot<YXTopLevelQueryComponentElementModifiedHandler> elementModified{nullptr};
        Slot<YXTopLevelQueryComponentLayerChangedHandler> layerChanged{nullptr};
        Slot<YXComponentIdentifierUpdatedHandler> componentIdentifierUpdated{nullptr};
        Slot<YXComponentFocusChangedHandler> componentFocusChanged{nullptr};
    };

    void* hostContext_;
    // Taken by the writers of the table only, so that two replacements do
    // not mix.
    std::mutex handlersLock_;
    HandlerSlots handlers_;
};

} // namespace YX
