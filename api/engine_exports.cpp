// Engine life and handlers, layers, database server and schema, the root
// text and the two notifications that only the host can cause.

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/host_engine_lock.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

namespace {

// The host's C handlers take handles where the engine's take its own types;
// both are the same addresses, so the functions are stored as they are.
template <class EngineHandler, class HostHandler>
EngineHandler asEngineHandler(HostHandler handler)
{
    // The compiler no longer compares the two signatures after this cast, so a parameter changed
    // on one side must be changed on the other by hand. A null handler stays null.
    return reinterpret_cast<EngineHandler>(handler);
}

} // namespace

YXEngine_WIN* yx_createEngine(void* hostContext)
{
    // No handle is listed, so a null host context is accepted and goes to the constructor. If the
    // constructor throws, new frees the memory and the host gets null.
    return barrier(Code::yx_createEngine, nullptr, {},
                   [&] { return toHandle<YXEngine_WIN>(new YX::YXEngine_WIN(hostContext)); });
}

void yx_deleteEngine(YXEngine_WIN* engine)
{
    barrier(Code::yx_deleteEngine, {engine}, [&] {
        // This must come before the delete, because it unlocks a mutex that it reaches through the
        // engine. If this thread locked twice, its count is 2 and two unlocks follow. The count is
        // keyed by the engine's address, so one left behind could be taken for that of a later
        // engine at the same address. Holds of other threads are not released here.
        YX::Api::releaseHostEngineLock(*fromHandle(engine));
        delete fromHandle(engine);
    });
}

void yx_setEngineNotificationHandlers(YXEngine_WIN* engine, YXDatabaseServerChangedHandler databaseServerChanged,
                                      YXCurrentSchemaChangedHandler currentSchemaChanged,
                                      YXIdentifierCandidateChildrenUpdateBegunHandler childrenUpdateBegun,
                                      YXIdentifierCandidateChildrenUpdateEndedHandler childrenUpdateEnded,
                                      YXTopLevelQueryComponentElementModifiedHandler elementModified,
                                      YXTopLevelQueryComponentLayerChangedHandler layerChanged,
                                      YXComponentIdentifierUpdatedHandler componentIdentifierUpdated,
                                      YXComponentFocusChangedHandler componentFocusChanged)
{
    barrier(Code::yx_setEngineNotificationHandlers, {engine}, [&] {
        // The handlers are gathered in one local struct and handed over in a single call, after
        // every field has been filled.
        YX::YXEngineNotificationHandlers handlers;
        // These first two are assigned without a cast because their types already agree on both
        // sides; the other six go through asEngineHandler.
        handlers.databaseServerChanged = databaseServerChanged;
        handlers.currentSchemaChanged = currentSchemaChanged;
        handlers.childrenUpdateBegun =
            asEngineHandler<YX::YXIdentifierCandidateChildrenUpdateBegunHandler>(childrenUpdateBegun);
        handlers.childrenUpdateEnded =
            asEngineHandler<YX::YXIdentifierCandidateChildrenUpdateEndedHandler>(childrenUpdateEnded);
        handlers.elementModified = asEngineHandler<YX::YXTopLevelQueryComponentElementModifiedHandler>(elementModified);
        handlers.layerChanged = asEngineHandler<YX::YXTopLevelQueryComponentLayerChangedHandler>(layerChanged);
        handlers.componentIdentifierUpdated =
            asEngineHandler<YX::YXComponentIdentifierUpdatedHandler>(componentIdentifierUpdated);
        handlers.componentFocusChanged = asEngineHandler<YX::YXComponentFocusChangedHandler>(componentFocusChanged);
        fromHandle(engine)->setNotificationHandlers(handlers);
    });
}

int32_t yx_getCurrentLayerIndex(YXEngine_WIN* engine)
{
    // The top layer is the last one, so 3 layers give index 2. No layers give -1, the same answer
    // as a null engine or a failure.
    return barrier(Code::yx_getCurrentLayerIndex, -1, {engine},
                   [&] { return fromHandle(engine)->topLevelQueryComponentLayerCount() - 1; });
}

AbstractTopLevelQueryComponent* yx_getCurrentLayerComponent(YXEngine_WIN* engine)
{
    // The return type is spelled out because one branch returns nullptr and the other a typed
    // handle, from which the compiler could not deduce a single type.
    return barrier(Code::yx_getCurrentLayerComponent, nullptr, {engine}, [&]() -> AbstractTopLevelQueryComponent* {
        auto* e = fromHandle(engine);
        const int32_t count = e->topLevelQueryComponentLayerCount();
        // Without this test the index below would be -1. An engine with no layers is answered with
        // null and no message, and one with 3 layers with the component at index 2.
        if (count == 0)
            return nullptr;
        return toHandle<AbstractTopLevelQueryComponent>(e->topLevelQueryComponent(count - 1));
    });
}

char* yx_topLevelQueryComponentLayerName(YXEngine_WIN* engine, int32_t index)
{
    // The index is passed on without a range check here. If the engine rejects it by throwing, the
    // host gets a message and null.
    return barrier(Code::yx_topLevelQueryComponentLayerName, nullptr, {engine},
                   [&] { return YX::copyHostText(fromHandle(engine)->topLevelQueryComponentLayerName(index)); });
}

AbstractTopLevelQueryComponent* yx_topLevelQueryComponent(YXEngine_WIN* engine, int32_t index)
{
    return barrier(Code::yx_topLevelQueryComponent, nullptr, {engine}, [&] {
        // As with the layer name, judging the index is left to the engine.
        return toHandle<AbstractTopLevelQueryComponent>(fromHandle(engine)->topLevelQueryComponent(index));
    });
}

void yx_pushLayerTopLevelQueryComponent(YXEngine_WIN* engine, AbstractTopLevelQueryComponent* statement,
                                        const char* name)
{
    // Only the engine is tested for null. A null statement reaches the engine as it is, and a null
    // name arrives as the empty text.
    barrier(Code::yx_pushLayerTopLevelQueryComponent, {engine},
            [&] { fromHandle(engine)->pushLayerTopLevelQueryComponent(fromHandle(statement), ownedText(name)); });
}

void yx_popCurrentLayerTopLevelQueryComponent(YXEngine_WIN* engine)
{
    // The number of layers is not looked at first, so popping with none left is for the engine to
    // decide.
    barrier(Code::yx_popCurrentLayerTopLevelQueryComponent, {engine},
            [&] { fromHandle(engine)->popCurrentLayerTopLevelQueryComponent(); });
}

AbstractTopLevelQueryComponent* yx_createTopLevelQueryComponent(YXEngine_WIN* engine)
{
    return barrier(Code::yx_createTopLevelQueryComponent, nullptr, {engine}, [&] {
        return toHandle<AbstractTopLevelQueryComponent>(fromHandle(engine)->createTopLevelQueryComponent());
    });
}

uint32_t yx_getDatabaseType(YXEngine_WIN* engine)
{
    // The cast gives the host a plain 32-bit number, so the result matches the C signature
    // whatever type the engine stores.
    return barrier(Code::yx_getDatabaseType, 0u, {engine},
                   [&] { return static_cast<uint32_t>(fromHandle(engine)->databaseServer().databaseType); });
}

uint32_t yx_getDatabaseVersion(YXEngine_WIN* engine)
{
    // The empty result has all bits set, so a version of 0 can still be told from a null engine or
    // a failure, which is not possible for the type above.
    return barrier(Code::yx_getDatabaseVersion, 0xFFFFFFFFu, {engine},
                   [&] { return fromHandle(engine)->databaseServer().databaseVersion; });
}

void yx_setDatabaseServer(YXEngine_WIN* engine, uint32_t databaseType, uint32_t databaseVersion)
{
    // Type and version travel in one call, so the engine is not given a new type while it still
    // has the old version.
    barrier(Code::yx_setDatabaseServer, {engine},
            [&] { fromHandle(engine)->setDatabaseServer(databaseType, databaseVersion); });
}

char* yx_currentSchema(YXEngine_WIN* engine)
{
    // The host receives a copy, which a later change of schema does not touch.
    return barrier(Code::yx_currentSchema, nullptr, {engine},
                   [&] { return YX::copyHostText(fromHandle(engine)->currentSchema()); });
}

void yx_setCurrentSchema(YXEngine_WIN* engine, const char* schema)
{
    // A null schema is not ignored: it reaches the engine as the empty text.
    barrier(Code::yx_setCurrentSchema, {engine}, [&] { fromHandle(engine)->setCurrentSchema(ownedText(schema)); });
}

char* yx_stringifyRootTopLevelQueryComponent(YXEngine_WIN* engine)
{
    // Building the text and copying it both happen under the barrier, so a failure in either gives
    // null and one message.
    return barrier(Code::yx_stringifyRootTopLevelQueryComponent, nullptr, {engine},
                   [&] { return YX::copyHostText(fromHandle(engine)->stringifyRootTopLevelQueryComponent()); });
}

void yx_postComponentIdentifierUpdated(YXEngine_WIN* engine, AbstractQueryComponent* component, void* sender)
{
    barrier(Code::yx_postComponentIdentifierUpdated, {engine}, [&] {
        // The sender is stored exactly as the host gave it, while the component is first turned
        // into the library's own type, since receivers inside the library know no C handles.
        // Either may be null. The map is a local, so the pointer to it is valid only while
        // postNotification runs.
        const YX::YXUserInfo info = {{"sender", YX::YXVariant::fromPointer(sender)},
                                     {"component", YX::YXVariant::fromPointer(fromHandle(component))}};
        fromHandle(engine)->postNotification(YX::ComponentIdentifierUpdatedNotification, &info);
    });
}

void yx_postComponentFocusChanged(YXEngine_WIN* engine, AbstractQueryComponent* component, bool focused,
                                  void* sender)
{
    barrier(Code::yx_postComponentFocusChanged, {engine}, [&] {
        // Focus travels as the integer 1 or 0 under its own key, beside the same two entries as in
        // the identifier notification. A receiver must read it as an integer.
        const YX::YXUserInfo info = {{"sender", YX::YXVariant::fromPointer(sender)},
                                     {"component", YX::YXVariant::fromPointer(fromHandle(component))},
                                     {"focused", YX::YXVariant::fromInteger(focused ? 1 : 0)}};
        fromHandle(engine)->postNotification(YX::ComponentFocusChangedNotification, &info);
    });
}
