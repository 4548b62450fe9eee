// The engine's identifier-candidate requests, refresh and stored host functions.

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_tasks.h"
#include "model/host_service_hooks.h"

namespace YX {

// An empty path stands for the root.
void YXEngine::requestRootIdentifierCandidateChildren(bool force)
{
    requestIdentifierCandidateChildrenByPath({}, force);
}

void YXEngine::requestIdentifierCandidateChildren(YXIdentifierCandidate* candidate, bool force)
{
    std::vector<std::string> path;
    // Climbs from the node to the root, leaving the root's own name out, then reverses: for root >
    // "db" > "users" it collects "users", "db" and queues {"db", "users"}. A null candidate
    // collects nothing and so queues the root.
    for (YXIdentifierCandidate* node = candidate; node && node != candidateRoot_; node = node->parent)
        path.push_back(node->name);
    std::reverse(path.begin(), path.end());
    requestIdentifierCandidateChildrenByPath(std::move(path), force);
}

// Only queues; nothing is walked until a refresh takes the queue. Repeated paths are stored as
// separate requests.
void YXEngine::requestIdentifierCandidateChildrenByPath(std::vector<std::string> path, bool force)
{
    std::lock_guard<std::mutex> guard(requestQueueLock_);
    requestQueue_.push_back(YXIdentifierCandidateRequest{std::move(path), force});
}

void YXEngine::refreshRequestedIdentifierCandidateChildren(bool async)
{
    // The queue is taken here on the calling thread, even when async, so requests made after this
    // point wait for the next refresh.
    std::function<void()> walk = takeRefreshTask();
    if (async)
        YXHostServiceHooks::dispatchBackground.load()(std::move(walk));
    else
        walk();
}

std::function<void()> YXEngine::takeRefreshTask()
{
    return YXEngineTasks::makeWalk(this);
}

int32_t YXEngine::pendingIdentifierCandidateRequestCount() const
{
    // The counter lives in the liveness block, so a walk that outlasts the engine can still update
    // it.
    return liveness_->pendingRequestCount().load();
}

void YXEngine::setIdentifierCandidateChildrenUpdater(YXIdentifierCandidateChildrenUpdater updater)
{
    std::shared_ptr<const YXIdentifierCandidateChildrenUpdater> shared;
    // An empty function is stored as a null pointer, so readers need to test just the pointer.
    // Sharing keeps a replaced updater alive for a walk that still holds it.
    if (updater)
        shared = std::make_shared<const YXIdentifierCandidateChildrenUpdater>(std::move(updater));
    std::lock_guard<std::mutex> guard(hostFunctionsLock_);
    childrenUpdater_ = std::move(shared);
}

std::shared_ptr<const YXIdentifierCandidateChildrenUpdater> YXEngine::identifierCandidateChildrenUpdater()
{
    std::lock_guard<std::mutex> guard(hostFunctionsLock_);
    return childrenUpdater_;
}

void YXEngine::setForeignKeySearcher(YXForeignKeySearcher searcher)
{
    std::lock_guard<std::mutex> guard(hostFunctionsLock_);
    foreignKeySearcher_ = std::move(searcher);
}

YXIdentifierFieldPathPairSet YXEngine::searchForeignKeys(const YXIdentifierObjectPath& table,
                                                         const YXIdentifierObjectPathSet& tables)
{
    YXForeignKeySearcher searcher;
    {
        std::lock_guard<std::mutex> guard(hostFunctionsLock_);
        // The searcher is copied out and called without the lock, which is not recursive: it may
        // therefore call setForeignKeySearcher itself, and a replacement during the call leaves
        // the running copy intact.
        searcher = foreignKeySearcher_;
    }
    if (!searcher)
        return {};
    return searcher(table, tables);
}

} // namespace YX
