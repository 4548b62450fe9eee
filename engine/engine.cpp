/*
 * Keeps the stack of query layers in step with the chosen database server and reports changes to
 * the host. Mutators change state under the recursive model lock, leave that scope and then
 * notify, so a host handler runs without the lock unless a caller further up still holds it. Edits
 * through modifyIn take a longer road: the block changes the element in place, and the
 * notification is handed to the main dispatcher along with the liveness block. Teardown retires
 * the engine before any statement is deleted.
 */
#include "engine/engine.h"

#include <cstdio>
#include <stdexcept>

#include "engine/main_thread_handoff.h"
#include "engine/root_layer.h"
#include "model/components.h"
#include "model/instance_registry.h"

namespace YX {

using Component::AbstractTopLevelQueryComponent;

// A new engine has no layers, so the index lookups throw until setDatabaseServer sees a changed
// pair or a layer is pushed.
YXEngine::YXEngine()
    : instanceId(YXInstanceRegistry::registerInstance()),
      candidateRoot_(new YXIdentifierCandidate),
      liveness_(std::make_shared<YXEngineLiveness>())
{
}

YXEngine::~YXEngine()
{
    // No task step can reach the statements once the engine is retired.
    retire();
    deleteLayers();
}

// Call this without holding the model lock: markGone waits for the liveness lock, and a running
// step may itself be waiting for the model lock. The base destructor calls it again after a
// derived one has, which the flag turns into a no-op.
void YXEngine::retire()
{
    if (retired_)
        return;
    retired_ = true;
    YXInstanceRegistry::unregisterInstance(instanceId);
    liveness_->markGone();
}

void YXEngine::postNotification(const std::string& name, const YXUserInfo* userInfo)
{
    notifyHost(name, userInfo);
}

// Notifies at once on the calling thread, unlike modify_notify; the user information is a local
// that lives just for the duration of the call.
void YXEngine::postElementModified(int32_t layer, void* sender,
                                   std::span<const TopLevelQueryComponentElementEnum> kinds)
{
    const YXUserInfo info = elementModifiedUserInfo(layer, sender, kinds);
    postNotification(notificationName<TopLevelQueryComponentElementModifiedNotification>(), &info);
}

void YXEngine::postCandidateChildrenUpdate(bool ended, YXIdentifierCandidate* candidate)
{
    YXUserInfo info;
    info.emplace("ident", YXVariant::fromPointer(candidate));
    postNotification(ended ? notificationName<IdentifierCandidateChildrenUpdateEndedNotification>()
                           : notificationName<IdentifierCandidateChildrenUpdateBegunNotification>(),
                     &info);
}

// --- database server and schema

void YXEngine::setDatabaseServer(uint32_t databaseType, uint32_t databaseVersion)
{
    YXDatabaseServer old;
    {
        std::lock_guard<std::recursive_mutex> guard(modelLock_);
        old = databaseServer_;
        databaseServer_.databaseType = static_cast<DatabaseType>(databaseType);
        databaseServer_.databaseVersion = databaseVersion;
        // An unchanged pair leaves the existing layers and their statements untouched and posts
        // nothing.
        if (old.databaseType == databaseServer_.databaseType && old.databaseVersion == databaseVersion)
            return;
        // Statement and element pointers handed out earlier dangle from here on, including those
        // of pushed layers, as the whole stack is replaced by one root.
        deleteLayers();
        std::string name = rootLayerName(databaseServer_.databaseType);
        layers_.push_back(YXLayer{nullptr, std::move(name)});
        // The entry is on the stack before its statement is made, so the new statement has an
        // owner at once. The new server type must already be stored, because
        // createTopLevelQueryComponent reads it; a non-SQL type leaves the root with a null
        // statement.
        layers_.back().statement = createTopLevelQueryComponent();
    }
    postNotification(TopLevelQueryComponentLayerChangedNotification, nullptr);
    YXUserInfo info;
    // The flags compare the replaced pair with the arguments: going from type 1, version 5 to type
    // 1, version 8 gives dbTypeChanged 0 and dbVersionChanged 1. At least one is 1, since equal
    // pairs returned above.
    info["dbTypeChanged"] = YXVariant::fromInteger(old.databaseType != databaseType ? 1 : 0);
    info["dbVersionChanged"] = YXVariant::fromInteger(old.databaseVersion != databaseVersion ? 1 : 0);
    postNotification(DatabaseServerChangedNotification, &info);
}

YXDatabaseServer YXEngine::databaseServer()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    return databaseServer_;
}

std::string YXEngine::currentSchema()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    return currentSchema_;
}

void YXEngine::setCurrentSchema(const std::string& schema)
{
    {
        std::lock_guard<std::recursive_mutex> guard(modelLock_);
        if (currentSchema_ == schema)
            return;
        currentSchema_ = schema;
    }
    postNotification(CurrentSchemaChangedNotification, nullptr);
}

AbstractTopLevelQueryComponent* YXEngine::createTopLevelQueryComponent()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    if (!isSQLDatabaseType(databaseServer_.databaseType))
        return nullptr;
    return new Component::SQL::SQLSelectStmtComponent;
}

// --- layers

YXLayer& YXEngine::layerAt(int32_t index)
{
    // With an empty stack, modifyInTopLayer computes 0 - 1 = -1 and ends up here. The message is
    // the same whichever lookup was called.
    if (index < 0 || static_cast<size_t>(index) >= layers_.size())
        throw std::runtime_error("topLevelQueryComponentLayerName: Out of bound");
    return layers_[static_cast<size_t>(index)];
}

void YXEngine::deleteLayers()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    // Layers may hold a null statement, which delete ignores.
    for (YXLayer& layer : layers_)
        delete layer.statement;
    layers_.clear();
}

void YXEngine::pushLayerTopLevelQueryComponent(AbstractTopLevelQueryComponent* statement, const std::string& name)
{
    {
        std::lock_guard<std::recursive_mutex> guard(modelLock_);
        layers_.push_back(YXLayer{statement, name});
    }
    postNotification(TopLevelQueryComponentLayerChangedNotification, nullptr);
}

void YXEngine::popCurrentLayerTopLevelQueryComponent()
{
    AbstractTopLevelQueryComponent* popped;
    {
        std::lock_guard<std::recursive_mutex> guard(modelLock_);
        // Covers both the empty stack and the lone root; with two layers, the pop leaves size 1
        // and the next call throws.
        if (layers_.size() <= 1)
            throw std::runtime_error("popCurrentLayerTopLevelQueryComponent: You cannot pop the root layer");
        popped = layers_.back().statement;
        layers_.pop_back();
    }
    YXUserInfo info;
    // The stack no longer refers to this statement, so the pointer in the notification is how the
    // host receives ownership. It is null when the layer had no statement.
    info["poppedLayer"] = YXVariant::fromPointer(popped);
    postNotification(TopLevelQueryComponentLayerChangedNotification, &info);
}

int32_t YXEngine::topLevelQueryComponentLayerCount()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    return static_cast<int32_t>(layers_.size());
}

std::string YXEngine::topLevelQueryComponentLayerName(int32_t index)
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    return layerAt(index).name;
}

// The lock is released on return, so a caller that goes on using the pointer while other threads
// may change the stack should hold modelLock() around both the call and the use.
AbstractTopLevelQueryComponent* YXEngine::topLevelQueryComponent(int32_t index)
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    return layerAt(index).statement;
}

ELEMAbstractTopLevelQueryExpr* YXEngine::topLevelQueryComponentElement(TopLevelQueryComponentElementEnum kind,
                                                                       int32_t index)
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    AbstractTopLevelQueryComponent* statement = layerAt(index).statement;
    return statement ? statement->getElement(kind) : nullptr;
}

// --- modification blocks

template <typename E>
void YXEngine::modifyIn(TopLevelQueryComponentElementEnum kind, int32_t layer, const ModificationBlock<E>& block,
                        void* sender)
{
    if (!block)
        throw std::runtime_error("No modification block");
    bool modified = false;
    {
        std::lock_guard<std::recursive_mutex> guard(modelLock_);
        // The result is null when the layer has no statement, the statement has no such element,
        // or the element is not an E. The block is then skipped and no notification follows. An
        // index outside the stack throws instead.
        E* element = dynamic_cast<E*>(topLevelQueryComponentElement(kind, layer));
        if (element)
            modified = block(element);
        else
            std::perror("Inconsistent component requested");
    }
    // The block ran under the model lock, which is recursive, so it may call back into the engine
    // on the same thread. Notifying waits until this scope has let go of the lock.
    if (modified)
        modify_notify(kind, layer, sender);
}

// The template's body is in this source file, so other files can link only against the element
// types instantiated here; a new element class needs its own line.
template void YXEngine::modifyIn<ELEMAbstractTopLevelQueryExpr>(TopLevelQueryComponentElementEnum, int32_t,
                                                                const ModificationBlock<ELEMAbstractTopLevelQueryExpr>&,
                                                                void*);
template void YXEngine::modifyIn<ELEMSQLSelectColumnExpr>(TopLevelQueryComponentElementEnum, int32_t,
                                                          const ModificationBlock<ELEMSQLSelectColumnExpr>&, void*);
template void YXEngine::modifyIn<ELEMSQLSourceExpr>(TopLevelQueryComponentElementEnum, int32_t,
                                                    const ModificationBlock<ELEMSQLSourceExpr>&, void*);
template void YXEngine::modifyIn<ELEMSQLConditionExpr>(TopLevelQueryComponentElementEnum, int32_t,
                                                       const ModificationBlock<ELEMSQLConditionExpr>&, void*);
template void YXEngine::modifyIn<ELEMSQLColumnExpr>(TopLevelQueryComponentElementEnum, int32_t,
                                                    const ModificationBlock<ELEMSQLColumnExpr>&, void*);
template void YXEngine::modifyIn<ELEMSQLLimitExpr>(TopLevelQueryComponentElementEnum, int32_t,
                                                   const ModificationBlock<ELEMSQLLimitExpr>&, void*);

void YXEngine::modify_notify(TopLevelQueryComponentElementEnum kind, int32_t layer, void* sender)
{
    const TopLevelQueryComponentElementEnum kinds[] = {kind};
    YXUserInfo info = elementModifiedUserInfo(layer, sender, kinds);
    // The lambda owns its copy of the information because it may run after this function has
    // returned. It uses the bare engine pointer, which is why the liveness block travels with it.
    dispatchMainStep(liveness_, [this, info = std::move(info)](const std::function<bool()>&) {
        postNotification(notificationName<TopLevelQueryComponentElementModifiedNotification>(), &info);
    });
}

} // namespace YX
