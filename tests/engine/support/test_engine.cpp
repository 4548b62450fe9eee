/*
 * Gives a test an engine wired to a log of its own and takes both down in order. The candidate
 * root is fetched at construction because the tree is released only after the engine is gone.
 */
#include "support/test_engine.h"

#include <vector>

#include "model/instance_registry.h"

namespace YXTest {

void deleteCandidateTree(YX::YXIdentifierCandidate* node)
{
    std::vector<YX::YXIdentifierCandidate*> pending{node};
    while (!pending.empty()) {
        YX::YXIdentifierCandidate* next = pending.back();
        pending.pop_back();
        if (!next)
            continue;
        // The children are queued before their parent is deleted; the explicit stack keeps deep
        // trees from recursing.
        pending.insert(pending.end(), next->children.begin(), next->children.end());
        delete next;
    }
}

bool isLiveInstance(int32_t id)
{
    bool live = false;
    YX::YXInstanceRegistry::checkInstanceExist(id, [&](bool answer) { live = answer; });
    return live;
}

TestEngine::TestEngine() : log_(std::make_unique<NotificationLog>())
{
    engine_ = new YX::YXEngine_WIN(log_->context());
    engine_->setNotificationHandlers(NotificationLog::handlers());
    root_ = engine_->identifierCandidateRoot();
}

TestEngine::~TestEngine()
{
    destroy();
    releaseLeftovers();
}

void TestEngine::destroy()
{
    if (!engine_)
        return;
    YX::YXEngine_WIN* engine = engine_;
    // Cleared before the delete, so a repeated destroy(), such as the destructor's after a test's
    // own, does nothing.
    engine_ = nullptr;
    delete engine;
}

void TestEngine::releaseLeftovers()
{
    deleteCandidateTree(root_);
    root_ = nullptr;
}

} // namespace YXTest
