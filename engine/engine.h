#pragma once
// One designer window's engine: database server, current schema, the stack
// of query layers, the model lock, modification blocks and notifications,
// the parse road and the identifier-candidate tree.
//
// The engine has no thread of its own. Work runs on the caller's thread, on
// the host's background dispatcher (parse, candidate walks) or on its main
// dispatcher (deliveries and notifications that follow them). Steps handed
// to the dispatchers hold the engine's liveness block (engine_liveness.h).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine_liveness.h"
#include "engine/identifier_candidate.h"
#include "engine/identifier_candidate_accessor.h"
#include "engine/notifications.h"
#include "model/code_tables.h"
#include "model/database_server.h"
#include "model/identifier_paths.h"
#include "model/range.h"

namespace YX {

class ELEMAbstractTopLevelQueryExpr;
namespace Component {
class AbstractTopLevelQueryComponent;
}

// One entry of the layer stack: index 0 is the root, the last the current.
struct YXLayer {
    Component::AbstractTopLevelQueryComponent* statement = nullptr; // owned by the stack, may be null
    std::string name;
};

using YXIdentifierObjectPathSet = std::set<YXIdentifierObjectPath>;
using YXIdentifierFieldPathPair = std::pair<YXIdentifierFieldPath, YXIdentifierFieldPath>;
using YXIdentifierFieldPathPairSet = std::set<YXIdentifierFieldPathPair>;

// Fills the children of `candidate` (null = the root) through the accessor;
// runs on the background dispatcher under the candidate-tree lock.
using YXIdentifierCandidateChildrenUpdater =
    std::function<void(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* candidate)>;
// The foreign-key links between fields of one table and fields of others.
using YXForeignKeySearcher = std::function<YXIdentifierFieldPathPairSet(
    const YXIdentifierObjectPath& table, const YXIdentifierObjectPathSet& tables)>;
// Completion of a parse, on the main dispatcher: success and the statement's range.
using YXParseCompletion = std::function<void(bool ok, YXRange range)>;

class YXEngine {
public:
    template <typename E>
    using ModificationBlock = std::function<bool(E* element)>;

    YXEngine();
    YXEngine(const YXEngine&) = delete;
    YXEngine& operator=(const YXEngine&) = delete;

    // Delivers a notification to the host.
    virtual void notifyHost(const std::string& name, const YXUserInfo* userInfo) = 0;
    // Calls notifyHost on the calling thread.
    virtual void postNotification(const std::string& name, const YXUserInfo* userInfo);
    // Posts the element-modified notification of `kinds` (in the order
    // given) for layer `layer`: by default its user information
    // (elementModifiedUserInfo) through postNotification; an engine that
    // hands the host the entries themselves may deliver them without it.
    virtual void postElementModified(int32_t layer, void* sender,
                                     std::span<const TopLevelQueryComponentElementEnum> kinds);
    // Posts the begun notification of a candidate's children update, or the
    // ended one when `ended`; a null candidate is the root. By default its
    // user information ("ident") through postNotification, as above.
    virtual void postCandidateChildrenUpdate(bool ended, YXIdentifierCandidate* candidate);
    // Retires the engine (below) first, then deletes the statements of the
    // remaining layers; a statement that the host popped is the host's. The
    // candidate tree is left to the host.
    virtual ~YXEngine();

    const int32_t instanceId;

    // --- database server and schema
    // Stores the pair; on a change deletes every statement, rebuilds the root
    // layer and posts the layer-changed, then the server-changed notification.
    void setDatabaseServer(uint32_t databaseType, uint32_t databaseVersion);
    YXDatabaseServer databaseServer();
    std::string currentSchema();
    // Posts the schema-changed notification when the text differs.
    void setCurrentSchema(const std::string& schema);
    // A new empty statement for the engine's kind, or null; the caller owns it.
    Component::AbstractTopLevelQueryComponent* createTopLevelQueryComponent();

    // --- layers
    // Takes the statement over; posts the layer-changed notification.
    void pushLayerTopLevelQueryComponent(Component::AbstractTopLevelQueryComponent* statement,
                                         const std::string& name);
    // Removes the current layer without deleting its statement, which goes
    // to the host with the layer-changed notification. The root layer (and
    // an engine without layers) cannot be popped.
    void popCurrentLayerTopLevelQueryComponent();
    int32_t topLevelQueryComponentLayerCount();
    // The three lookups reject an index outside the stack with
    // "topLevelQueryComponentLayerName: Out of bound".
    std::string topLevelQueryComponentLayerName(int32_t index);
    Component::AbstractTopLevelQueryComponent* topLevelQueryComponent(int32_t index);
    ELEMAbstractTopLevelQueryExpr* topLevelQueryComponentElement(TopLevelQueryComponentElementEnum kind,
                                                                 int32_t index);

    // --- modification blocks
    // Runs `block` on the element of `kind` of layer `layer` under the model
    // lock; when it reports a change, hands the element-modified notification
    // to the main dispatcher. E is ELEMAbstractTopLevelQueryExpr or one of the
    // five element classes.
    template <typename E>
    void modifyIn(TopLevelQueryComponentElementEnum kind, int32_t layer, const ModificationBlock<E>& block,
                  void* sender);
    template <typename E>
    void modifyInTopLayer(TopLevelQueryComponentElementEnum kind, const ModificationBlock<E>& block, void* sender)
    {
        modifyIn<E>(kind, topLevelQueryComponentLayerCount() - 1, block, sender);
    }
    void modify_notify(TopLevelQueryComponentElementEnum kind, int32_t layer, void* sender);

    // --- model lock (recursive); the host may hold it across several calls
    std::recursive_mutex& modelLock() { return modelLock_; }

    // The root layer's statement as SQL text; empty without a layer or
    // without a stringifier for the kind.
    std::string stringifyRootTopLevelQueryComponent();

    // --- parse road
    // Returns at once: the parse runs on the background dispatcher and
    // delivers on the main dispatcher.
    void parseQuery(std::string_view sql, YXParseCompletion completion);
    // [schema, table] of the identifier sources of the current layer's FROM.
    std::vector<YXIdentifierObjectPath> collectIdentifierObjectPaths();

    // --- identifier candidates
    YXIdentifierCandidate* identifierCandidateRoot() const { return candidateRoot_; }
    void requestRootIdentifierCandidateChildren(bool force);
    // A null candidate queues the root.
    void requestIdentifierCandidateChildren(YXIdentifierCandidate* candidate, bool force);
    void requestIdentifierCandidateChildrenByPath(std::vector<std::string> path, bool force);
    // Takes every queued request and walks them, on the background
    // dispatcher when `async`, else at once.
    void refreshRequestedIdentifierCandidateChildren(bool async);
    // Requests taken by a refresh whose walk has not finished them yet.
    int32_t pendingIdentifierCandidateRequestCount() const;

    void setIdentifierCandidateChildrenUpdater(YXIdentifierCandidateChildrenUpdater updater);
    // The registered updater, shared with the walks that call it; null when
    // none is.
    std::shared_ptr<const YXIdentifierCandidateChildrenUpdater> identifierCandidateChildrenUpdater();
    void setForeignKeySearcher(YXForeignKeySearcher searcher);
    // The searcher's answer; empty when none is registered. Any thread.
    YXIdentifierFieldPathPairSet searchForeignKeys(const YXIdentifierObjectPath& table,
                                                   const YXIdentifierObjectPathSet& tables);
    // A copy of the registered searcher (empty when none is), for a task that
    // calls it while holding nothing of the engine.
    YXForeignKeySearcher foreignKeySearcher();
    // Takes every queued request and returns the walk that
    // refreshRequestedIdentifierCandidateChildren(false) would run at once,
    // for a task that runs it after leaving a step of its own (the walk waits
    // for main-thread steps).
    std::function<void()> takeIdentifierCandidateChildrenWalk();

    // The block that keeps what tasks touch alive; tools that hand steps to
    // the dispatchers hold it.
    const YXEngineLivenessRef& liveness() const { return liveness_; }

protected:
    // Unregisters the id, waits for a task step running on another thread
    // and marks the engine gone; later calls do nothing. Every derived
    // destructor calls it first, so no step runs while the object is
    // partly destroyed (its notifyHost would no longer be there).
    void retire();

private:
    friend class YXEngineTasks;

    YXLayer& layerAt(int32_t index); // under the model lock
    // Deletes every layer's statement and empties the stack, under the model lock.
    void deleteLayers();
    // Takes the queued requests and makes the walk task (null when the engine
    // is unusable). Touches the engine; dispatching it does not.
    std::function<void()> takeRefreshTask();

    YXDatabaseServer databaseServer_;
    std::string currentSchema_;

    std::mutex requestQueueLock_;
    std::vector<YXIdentifierCandidateRequest> requestQueue_;
    YXIdentifierCandidate* candidateRoot_;
    // Guards the two stored host functions, which are replaced on the host's
    // thread and read from background tasks.
    std::mutex hostFunctionsLock_;
    std::shared_ptr<const YXIdentifierCandidateChildrenUpdater> childrenUpdater_;
    YXForeignKeySearcher foreignKeySearcher_;

    std::vector<YXLayer> layers_;
    std::recursive_mutex modelLock_;

    YXEngineLivenessRef liveness_;
    bool retired_ = false;
};

} // namespace YX
