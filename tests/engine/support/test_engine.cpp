/*
 * Owns an engine for the length of a test and frees what the engine leaves to its host. The
 * statements and the root are noted while the engine still exists, and deleted only once it is
 * gone.
 */
#include "support/test_engine.h"

#include <vector>

#include "model/components.h"

namespace YXTest {

void deleteCandidateTree(YX::YXIdentifierCandidate* node)
{
    std::vector<YX::YXIdentifierCandidate*> pending{node};
    while (!pending.empty()) {
        YX::YXIdentifierCandidate* next = pending.back();
        pending.pop_back();
        if (!next)
            continue;
        // The children are queued before their parent is deleted, since its list goes with it.
        pending.insert(pending.end(), next->children.begin(), next->children.end());
        delete next;
    }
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
    // Cleared before the delete, so a second destroy(), such as the one from the destructor,
    // returns at once.
    engine_ = nullptr;
    {
        // The guard's scope must close before the delete, because the lock belongs to the engine.
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
        for (int32_t i = 0; i < engine->topLevelQueryComponentLayerCount(); ++i)
            statements_.push_back(engine->topLevelQueryComponent(i));
    }
    delete engine;
}

void TestEngine::releaseLeftovers()
{
    for (auto* statement : statements_)
        delete statement;
    statements_.clear();
    deleteCandidateTree(root_);
    root_ = nullptr;
}

} // namespace YXTest
