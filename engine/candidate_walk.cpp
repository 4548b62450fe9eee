// The walk of identifier-candidate requests on the background dispatcher.

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/engine_tasks.h"
#include "engine/main_thread_handoff.h"
#include "engine/pending_requests.h"
#include "model/component_storage.h"
#include "model/host_service_hooks.h"

namespace YX {

namespace {

class CandidateWalk {
public:
    CandidateWalk(YXEngineLivenessRef liveness, YXEngine* engine, YXIdentifierCandidate* root)
        : liveness_(std::move(liveness)), engine_(engine), root_(root)
    {
    }

    // Walks one request; false when the engine is gone. A node that a fetch
    // of this walk left without children is not fetched again for a later
    // request of the walk unless that request forces it or names the root
    // alone: a parse queues a request for each table of the statement, and
    // an empty catalog would otherwise be asked as often.
    bool walk(const YXIdentifierCandidateRequest& request)
    {
        if (request.path.empty())
            return fetchAndNote(root_);
        YXIdentifierCandidate* node = root_;
        for (const std::string& part : request.path) {
            if (node->children.empty()) {
                if (leftEmpty(node))
                    return true;
                if (!fetchAndNote(node))
                    return false;
                if (node->children.empty())
                    return true;
            }
            auto child = std::find_if(node->children.begin(), node->children.end(),
                                      [&](const YXIdentifierCandidate* c) { return c && c->name == part; });
            if (child == node->children.end())
                return true;
            node = *child;
        }
        if (request.force || (node->children.empty() && !leftEmpty(node)))
            return fetchAndNote(node);
        return true;
    }

private:
    bool leftEmpty(const YXIdentifierCandidate* node) const
    {
        return std::find(leftEmpty_.begin(), leftEmpty_.end(), node) != leftEmpty_.end();
    }

    bool fetchAndNote(YXIdentifierCandidate* node)
    {
        if (!fetch(node))
            return false;
        if (node->children.empty() && !leftEmpty(node))
            leftEmpty_.push_back(node);
        return true;
    }

    // The children update of one node between its begun and ended
    // notifications. The updater is taken from the engine inside the begun
    // step, while the engine is known to be alive, and called here without
    // touching the engine.
    bool fetch(YXIdentifierCandidate* node)
    {
        YXIdentifierCandidate* ident = node == root_ ? nullptr : node;
        std::shared_ptr<const YXIdentifierCandidateChildrenUpdater> updater;
        bool alive = dispatchMainStepAndWait(liveness_, [&](const std::function<bool()>& stillAlive) {
            engine_->postCandidateChildrenUpdate(false, ident);
            if (stillAlive())
                updater = engine_->identifierCandidateChildrenUpdater();
        });
        if (!alive)
            return false;
        if (!updater)
            throw std::runtime_error("identCand: Updater not set");
        {
            YXEngineIdentifierCandidateAccessor accessor(root_);
            (*updater)(&accessor, ident);
        }
        return dispatchMainStepAndWait(liveness_, [&](const std::function<bool()>&) {
            engine_->postCandidateChildrenUpdate(true, ident);
        });
    }

    YXEngineLivenessRef liveness_;
    YXEngine* engine_;
    YXIdentifierCandidate* root_;
    // Nodes that a fetch of this walk left without children: after a parse
    // against an empty catalog, the root, once per walk, in a block of the
    // component storage rather than the heap.
    std::vector<const YXIdentifierCandidate*, ComponentStorage::Allocator<const YXIdentifierCandidate*>> leftEmpty_;
};

} // namespace

std::function<void()> YXEngineTasks::makeWalk(YXEngine* engine, std::vector<YXIdentifierCandidateRequest> more)
{
    std::vector<YXIdentifierCandidateRequest> requests;
    {
        // Moved out at their number, the queue keeping its room for the
        // requests of the next parse; with none queued, `more` is the list.
        std::lock_guard<std::mutex> guard(engine->requestQueueLock_);
        std::vector<YXIdentifierCandidateRequest>& queue = engine->requestQueue_;
        if (queue.empty()) {
            requests = std::move(more);
        } else {
            requests.reserve(queue.size() + more.size());
            std::move(queue.begin(), queue.end(), std::back_inserter(requests));
            std::move(more.begin(), more.end(), std::back_inserter(requests));
            queue.clear();
        }
    }
    const auto fewerParts = [](const YXIdentifierCandidateRequest& a, const YXIdentifierCandidateRequest& b) {
        return a.path.size() < b.path.size();
    };
    // A parse's requests all have two parts: no sort, and no sorting buffer.
    if (!std::is_sorted(requests.begin(), requests.end(), fewerParts))
        std::stable_sort(requests.begin(), requests.end(), fewerParts);
    // One shared block, so that a host's copy of the task copies no requests.
    struct Walk {
        Walk(YXEngine* e, std::vector<YXIdentifierCandidateRequest> r)
            : liveness(e->liveness_), engine(e), root(e->candidateRoot_), requests(std::move(r)),
              pending(liveness, static_cast<int32_t>(requests.size()))
        {
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() { liveness->giveRequestList(requests); }
        YXEngineLivenessRef liveness;
        YXEngine* engine;
        YXIdentifierCandidate* root;
        std::vector<YXIdentifierCandidateRequest> requests;
        YXPendingRequests pending;
    };
    auto job = std::allocate_shared<Walk>(ComponentStorage::Allocator<Walk>(), engine, std::move(requests));
    return pooledTask([job] {
        CandidateWalk walk(job->liveness, job->engine, job->root);
        try {
            for (const YXIdentifierCandidateRequest& request : job->requests) {
                bool alive;
                {
                    std::lock_guard<std::mutex> tree(job->liveness->candidateTreeLock());
                    alive = walk.walk(request);
                }
                job->pending.finishOne();
                if (!alive)
                    break;
            }
        } catch (...) {
            // The request that failed and the ones after it are dropped.
            job->pending.finishAll();
            throw;
        }
        job->pending.finishAll();
    });
}

} // namespace YX
