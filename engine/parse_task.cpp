// The parse road: parse on the background dispatcher, deliver on the main
// dispatcher, then ask for the catalog entries of the statement's tables.


#include "engine/engine_tasks.h"
#include "engine/main_thread_handoff.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "model/source_tree_search.h"
#include "sql/query_parser.h"

namespace YX {

using Component::SQL::SQLIdentifierSourceComponent;
using Component::SQL::SQLSelectStmtComponent;

namespace {

struct ParseOutcome {
    YXQueryParser::ChangedSet changed;
    std::string error;
    // Stays {-1, 0} unless the parser writes a range; the completion gets it either way.
    YXRange range{-1, 0};
};

// Completion, element-modified, then parsing-unsupported, re-testing after
// each host callback that the engine is still there.
void deliver(YXEngine* engine, const YXParseCompletion& completion, const ParseOutcome& outcome,
             const std::function<bool()>& stillAlive)
{
    if (completion) {
        completion(outcome.error.empty(), outcome.range);
        // The completion may have destroyed the engine, and everything below dereferences
        // `engine`.
        if (!stillAlive())
            return;
    }
    YXUserInfo modified;
    // Index of the current layer: three layers give 2, none gives -1. It is read after the
    // completion has run, so it reflects layers pushed or popped there.
    modified["layer"] = YXVariant::fromInteger(engine->topLevelQueryComponentLayerCount() - 1);
    modified["sender"] = YXVariant::fromPointer(engine);
    modified["elements.size"] = YXVariant::fromInteger(static_cast<int32_t>(outcome.changed.size()));
    int32_t index = 0;
    // Keys count from 0 without gaps: two changed kinds give "elements.size" 2 with "elements[0]"
    // and "elements[1]".
    for (TopLevelQueryComponentElementEnum kind : outcome.changed)
        modified[elementsKey(index++)] = YXVariant::fromInteger(kind);
    engine->postNotification(TopLevelQueryComponentElementModifiedNotification, &modified);
    if (outcome.error.empty() || !stillAlive())
        return;
    YXUserInfo unsupported;
    unsupported["message"] = YXVariant::fromText(outcome.error);
    engine->postNotification(ParsingQueryUnsupportedNotification, &unsupported);
}

} // namespace

void YXEngine::parseQuery(const std::string& sql, YXParseCompletion completion)
{
    // The task holds its own liveness reference, which outlasts the engine; the raw `engine`
    // pointer is dereferenced only inside steps that the liveness block guards.
    YXEngineLivenessRef liveness = liveness_;
    YXEngine* engine = this;
    YXTask task = [liveness, engine, sql, completion = std::move(completion)] {
        YXEngineTasks::runParse(liveness, engine, sql, completion);
    };
    YXHostServiceHooks::dispatchBackground.load()(std::move(task));
}

std::vector<YXIdentifierObjectPath> YXEngine::collectIdentifierObjectPaths()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    std::vector<YXIdentifierObjectPath> paths;
    // The cast also gives null for a statement that is not a SELECT, so that case ends in an empty
    // list just as having no layer does.
    auto* statement = layers_.empty() ? nullptr : dynamic_cast<SQLSelectStmtComponent*>(layers_.back().statement);
    if (!statement || !statement->sourceExpr)
        return paths;
    for (SQLIdentifierSourceComponent* source :
         collectSourceTreeComponents<SQLIdentifierSourceComponent>(statement->sourceExpr->root)) {
        YXIdentifierObjectPath path;
        // Only the last qualifier counts: {"db", "sales"} gives schema "sales". With no qualifier,
        // or an empty last one, the current schema stands in.
        if (!source->qualifierPath.empty() && !source->qualifierPath.back().empty())
            path.schema = source->qualifierPath.back();
        else
            path.schema = currentSchema_;
        path.objectName = source->objectName;
        paths.push_back(std::move(path));
    }
    return paths;
}

void YXEngineTasks::runParse(const YXEngineLivenessRef& liveness, YXEngine* engine, const std::string& sql,
                             const YXParseCompletion& completion)
{
    // Both steps below reach this local by reference, so each must have finished before the
    // function returns.
    ParseOutcome outcome;
    // The model lock only around the rebuild: never across the wait below.
    bool alive = liveness->runStep([&] {
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock_);
        // With no layer the target is null; the text is still parsed and the outcome still
        // delivered.
        Component::AbstractTopLevelQueryComponent* target =
            engine->layers_.empty() ? nullptr : engine->layers_.back().statement;
        YXQueryParser::parse(target, sql, engine->databaseServer_.databaseType, engine->currentSchema_,
                             &outcome.changed, &outcome.error, &outcome.range);
    });
    if (!alive)
        return;

    // Waiting is what keeps the by-reference captures valid. False also covers a dropped or failed
    // step, and then no catalog entries are requested.
    alive = dispatchMainStepAndWait(liveness, [&](const std::function<bool()>& stillAlive) {
        deliver(engine, completion, outcome, stillAlive);
    });
    if (!alive)
        return;

    std::function<void()> walk;
    // Runs after delivery, so the tables come from the statement as the host's handlers left it,
    // not from a copy taken at parse time.
    alive = liveness->runStep([&] {
        for (YXIdentifierObjectPath& path : engine->collectIdentifierObjectPaths())
            engine->requestIdentifierCandidateChildrenByPath({std::move(path.schema), std::move(path.objectName)},
                                                             false);
        // Taken while the engine is known to be alive; only the resulting task leaves this block.
        walk = engine->takeRefreshTask();
    });
    // Dispatched outside the liveness block: an inline background dispatcher
    // runs the walk here, and the walk waits for main-thread steps.
    if (alive)
        YXHostServiceHooks::dispatchBackground.load()(std::move(walk));
}

} // namespace YX
