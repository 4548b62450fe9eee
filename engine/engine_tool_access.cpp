// What the editing tools' background tasks take from the engine.

#include "engine/engine.h"

namespace YX {

YXForeignKeySearcher YXEngine::foreignKeySearcher()
{
    std::lock_guard<std::mutex> guard(hostFunctionsLock_);
    return foreignKeySearcher_;
}

std::function<void()> YXEngine::takeIdentifierCandidateChildrenWalk()
{
    return takeRefreshTask();
}

} // namespace YX
