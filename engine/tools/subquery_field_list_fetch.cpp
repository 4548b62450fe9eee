// The background form of the subquery field names: the worker reads the
// statement under the model lock, has the host fill the tables that its "*"
// columns name, adds the names of nested subqueries and delivers the list on
// the main dispatcher.
//
// Every step that touches the engine runs inside its liveness block (the
// liveness lock before the model lock); the candidate walk runs outside it,
// as it waits for main-thread steps. The subquery is looked at only while
// the model lock is held and its id is still live: a parse may have deleted
// it since the request was made.

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/main_thread_handoff.h"
#include "engine/tools/field_name_list.h"
#include "engine/tools/identifier_tools.h"
#include "engine/tools/live_instance.h"
#include "engine/tools/subquery_field_names.h"
#include "model/component_type_test.h"
#include "model/host_service_hooks.h"
#include "model/source_tree_search.h"

namespace YX::Tools {

using namespace Component::SQL;

namespace {

using Delivery = std::function<void(const std::vector<std::string>& names)>;

// Candidate requests still being served may be about to fill what the
// worker reads: it gives them up to 100 ms. It holds nothing meanwhile: the
// walks it waits for run their main-thread steps in the liveness block, and
// a main thread waiting for the model lock would wait with them.
void waitForPendingRequests(const YXEngineLivenessRef& liveness)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (liveness->pendingRequestCount().load() >= 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// What one run of the worker gathers.
struct FieldListRun {
    std::vector<std::string> names;
    std::set<YXIdentifierCandidate*> tables;                      // found in the tree
    std::map<const SQLSubquerySourceComponent*, int32_t> subqueries; // with their ids
    std::set<std::vector<std::string>> missingPaths;              // tables not in the tree yet

    void classify(YXEngine* engine, SQLAbstractSourceComponent* source)
    {
        const Component::TypeTest type(source);
        if (auto* subquery = type.as<SQLSubquerySourceComponent>()) {
            subqueries.emplace(subquery, subquery->instanceId);
        } else if (auto* table = type.as<SQLIdentifierSourceComponent>()) {
            Identifier::YXIdentifierCandidateFindResult found =
                Identifier::findTargetIdentifierCandidate(table, engine, true);
            if (found.candidate)
                tables.insert(found.candidate);
            else
                missingPaths.insert(std::move(found.namePath));
        }
    }

    // Step 1, under the model lock: false when there is nothing to list.
    bool read(YXEngine* engine, const SQLSubquerySourceComponent* subquery)
    {
        const SQLSelectStmtComponent* statement = subquery->statement;
        if (!statement || !statement->selectColumnExpr || statement->selectColumnExpr->columns.empty())
            return false;
        for (SQLAbstractColumnComponent* column : statement->selectColumnExpr->columns) {
            if (!column)
                continue;
            // Any named column is an output field, as in obtainSubqueryFieldNames.
            if (!column->alias.empty()) {
                appendUnique(names, column->alias);
                continue;
            }
            auto* field = Component::as<SQLFieldColumnComponent>(column);
            if (!field)
                continue;
            if (!field->allColumns) {
                if (!field->fieldName.empty())
                    appendUnique(names, field->fieldName);
            } else if (!standsForEveryField(field)) {
                // COUNT(*) without alias: no name
            } else if (field->source) {
                classify(engine, field->source);
            } else if (!field->qualifierPath.empty()) {
                missingPaths.insert(field->qualifierPath);
            } else {
                tables.clear();
                subqueries.clear();
                if (statement->sourceExpr)
                    for (SQLAbstractSourceComponent* value : collectSourceTreeComponents(statement->sourceExpr->root))
                        classify(engine, value);
            }
        }
        return true;
    }

    // Step 2: the names the tree holds, with requests for the tables it
    // does not; the walk that serves them, or null when none is needed.
    std::function<void()> request(YXEngine* engine)
    {
        for (YXIdentifierCandidate* table : tables) {
            if (table->children.empty())
                engine->requestIdentifierCandidateChildren(table, false);
            else
                appendChildNames(names, table);
        }
        for (const std::vector<std::string>& path : missingPaths)
            engine->requestIdentifierCandidateChildrenByPath(path, false);
        if (tables.empty() && missingPaths.empty())
            return nullptr;
        return engine->takeIdentifierCandidateChildrenWalk();
    }

    // Step 3, after the walk: the fields of every table, the ones it filled
    // included.
    void collectFetched(YXEngine* engine)
    {
        std::set<YXIdentifierCandidate*> nodes = tables;
        for (const std::vector<std::string>& path : missingPaths) {
            YXIdentifierCandidate* node = engine->identifierCandidateRoot();
            for (const std::string& part : path) {
                YXIdentifierCandidate* next = nullptr;
                for (YXIdentifierCandidate* child : node->children)
                    if (child && child->name == part) {
                        next = child;
                        break;
                    }
                node = next;
                if (!node)
                    break;
            }
            if (node)
                nodes.insert(node);
        }
        for (YXIdentifierCandidate* node : nodes)
            appendChildNames(names, node);
    }
};

void runWorker(const YXEngineLivenessRef& liveness, YXEngine* engine, const SQLSubquerySourceComponent* subquery,
               int32_t subqueryId, const Delivery& deliver)
{
    FieldListRun run;
    bool gone = false;
    bool listed = false;
    waitForPendingRequests(liveness);
    if (!liveness->runStep([&] {
            std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
            gone = !isLiveInstance(subqueryId);
            if (!gone)
                listed = run.read(engine, subquery);
        }))
        return;
    if (gone)
        return;
    if (!listed) {
        // Called here, not posted: the delivery of a nested run refers to
        // the run above it, which is still on the stack.
        deliver({});
        return;
    }

    std::function<void()> walk;
    if (!liveness->runStep([&] { walk = run.request(engine); }))
        return;
    if (walk) {
        walk();
        if (!liveness->runStep([&] { run.collectFetched(engine); }))
            return;
    }

    for (const auto& [nested, id] : run.subqueries)
        runWorker(liveness, engine, nested, id, [&run](const std::vector<std::string>& names) {
            for (const std::string& name : names)
                appendUnique(run.names, name);
        });
    deliver(run.names);
}

} // namespace

void obtainAndFetchSubqueryFieldList(YXEngine* engine, const SQLSubquerySourceComponent* subquery,
                                     YXSubqueryFieldListCallback callback)
{
    if (!engine || !subquery)
        return;
    const int32_t id = subquery->instanceId;
    YXEngineLivenessRef liveness = engine->liveness();
    YXTask task = [liveness, engine, subquery, id, callback = std::move(callback)] {
        runWorker(liveness, engine, subquery, id, [&](const std::vector<std::string>& names) {
            dispatchMainStep(liveness, [engine, subquery, id, callback, names](const std::function<bool()>&) {
                // The model lock keeps the subquery where it is while the
                // host looks at it.
                std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
                if (callback && isLiveInstance(id))
                    callback(subquery, names);
            });
        });
    };
    YXHostServiceHooks::dispatchBackground.load()(std::move(task));
}

} // namespace YX::Tools
