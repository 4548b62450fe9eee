#pragma once
// The statement that the editing tools work on: the SELECT statement of the
// engine's top layer. A null engine, an engine without layers, a layer
// without a statement or with a statement of another kind has none, and the
// tools then change nothing and find nothing.

#include "engine/engine.h"
#include "model/components.h"

namespace YX::Tools {

// The current statement, or null; the layer stack is read under the model lock.
Component::SQL::SQLSelectStmtComponent* currentStatement(YXEngine* engine);

// The current statement's FROM element, or null.
ELEMSQLSourceExpr* currentSourceExpr(YXEngine* engine);

// Runs `block` as a modification block on the current statement's element
// of `kind` (as an E), followed by the element-modified notification when
// it reports a change; does nothing when there is no current statement, so
// that a tool never meets the engine's layer lookup without a layer.
template <typename E>
void modifyCurrentStatement(YXEngine* engine, TopLevelQueryComponentElementEnum kind,
                            const YXEngine::ModificationBlock<E>& block, void* sender)
{
    // Not held across the block: the engine releases its model lock before
    // it hands on the notification.
    if (!currentStatement(engine))
        return;
    engine->modifyInTopLayer<E>(kind, block, sender);
}

} // namespace YX::Tools
