// The walk of identifier-candidate requests on the background dispatcher.

#include <algorithm>
#include <stdexcept>

#include "engine/engine_tasks.h"
#include "engine/main_thread_handoff.h"
#include "engine/pending_requests.h"

namespace YX {

namespace {

// Follows request paths down the candidate tree and fetches children where they are needed. The
// engine pointer is used only inside steps dispatched to the main thread, with the liveness
// deciding whether they may still run.
class CandidateWalk {
public:
    CandidateWalk(YXEngineLivenessRef liveness, YXEngine* engine, YXIdentifierCandidate* root)
        : liveness_(std::move(liveness)), engine_(engine), root_(root)
    {
    }

    // Walks one request; false when the engine is gone.
    bool walk(const YXIdentifierCandidateRequest& request)
    {
        // An empty path means the root itself, which is fetched whether or not it already has
        // children or force is set.
        if (request.path.empty())
            return fetch(root_);
        YXIdentifierCandidate* node = root_;
        for (const std::string& part : request.path) {
            // No children may just mean not loaded yet, so the node is fetched once. If it is
            // still empty the path leads nowhere, and the request ends normally.
            if (node->children.empty()) {
                if (!fetch(node))
                    return false;
                if (node->children.empty())
                    return true;
            }
            auto child = std::find_if(node->children.begin(), node->children.end(),
                                      [&](const YXIdentifierCandidate* c) { return c && c->name == part; });
            // An unknown name is not a failure: true lets the remaining requests go on.
            if (child == node->children.end())
                return true;
            node = *child;
        }
        // For the node at the end of the path, children already present are kept unless the
        // request forces a new fetch.
        if (node->children.empty() || request.force)
            return fetch(node);
        return true;
    }

private:
    // The children update of one node between its begun and ended
    // notifications. The updater is taken from the engine inside the begun
    // step, while the engine is known to be alive, and called here without
    // touching the engine.
    bool fetch(YXIdentifierCandidate* node)
    {
        // The root is presented as null to both the notification and the updater.
        YXIdentifierCandidate* ident = node == root_ ? nullptr : node;
        YXUserInfo info;
        info["ident"] = YXVariant::fromPointer(ident);
        YXIdentifierCandidateChildrenUpdater updater;
        bool alive = dispatchMainStepAndWait(liveness_, [&](const std::function<bool()>& stillAlive) {
            engine_->postNotification(IdentifierCandidateChildrenUpdateBegunNotification, &info);
            // Handlers of the begun notification may end the engine, so it is checked again before
            // being read.
            if (stillAlive())
                updater = engine_->identifierCandidateChildrenUpdater();
        });
        if (!alive)
            return false;
        if (!updater)
            throw std::runtime_error("identCand: Updater not set");
        {
            YXEngineIdentifierCandidateAccessor accessor(root_);
            updater(&accessor, ident);
        }
        // info can be captured by reference because this call waits for the step.
        return dispatchMainStepAndWait(liveness_, [&](const std::function<bool()>&) {
            engine_->postNotification(IdentifierCandidateChildrenUpdateEndedNotification, &info);
        });
    }

    YXEngineLivenessRef liveness_;
    YXEngine* engine_;
    YXIdentifierCandidate* root_;
};

} // namespace

// Takes over the queued requests and copies what the walk needs out of the engine, so the engine
// must be alive during this call, though not when the returned function runs.
std::function<void()> YXEngineTasks::makeWalk(YXEngine* engine)
{
    std::vector<YXIdentifierCandidateRequest> requests;
    {
        std::lock_guard<std::mutex> guard(engine->requestQueueLock_);
        requests.swap(engine->requestQueue_);
    }
    auto pending = std::make_shared<YXPendingRequests>(engine->liveness_, static_cast<int32_t>(requests.size()));
    // Short paths go first, so a parent is loaded before requests for its descendants: {"db"} runs
    // before {"db", "t"}. Equal lengths keep their order of arrival.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const YXIdentifierCandidateRequest& a, const YXIdentifierCandidateRequest& b) {
                         return a.path.size() < b.path.size();
                     });
    YXEngineLivenessRef liveness = engine->liveness_;
    YXIdentifierCandidate* root = engine->candidateRoot_;
    return [liveness, engine, root, requests = std::move(requests), pending] {
        CandidateWalk walk(liveness, engine, root);
        try {
            for (const YXIdentifierCandidateRequest& request : requests) {
                bool alive;
                {
                    // Locked for one request at a time, so others can reach the tree between
                    // requests.
                    std::lock_guard<std::mutex> tree(liveness->candidateTreeLock());
                    alive = walk.walk(request);
                }
                pending->finishOne();
                if (!alive)
                    break;
            }
        } catch (...) {
            // The request that failed and the ones after it are dropped.
            pending->finishAll();
            throw;
        }
        // Also settles the requests left over when the loop stopped because the engine was gone.
        pending->finishAll();
    };
}

} // namespace YX
