// The parse road: parse on the background dispatcher, deliver on the main
// dispatcher, then ask for the catalog entries of the statement's tables.

#include <iterator>
#include <vector>

#include "engine/engine_tasks.h"
#include "engine/main_thread_handoff.h"
#include "model/component_storage.h"
#include "model/component_type_test.h"
#include "model/components.h"
#include "model/host_service_hooks.h"
#include "model/source_tree_walk.h"
#include "sql/query_parser.h"

namespace YX {

using Component::SQL::SQLIdentifierSourceComponent;
using Component::SQL::SQLSelectStmtComponent;

namespace {

struct ParseOutcome {
    // A parse of an accepted database kind changes all seven elements, on
    // success and on rejection alike, so it is not handed a set to fill;
    // any other kind fills `changed` (with nothing).
    bool allChanged = false;
    YXQueryParser::ChangedSet changed;
    std::string error;
    // Stays {-1, 0} unless the parser writes a range; the completion gets it either way.
    YXRange range{-1, 0};
};

constexpr TopLevelQueryComponentElementEnum kAllElements[] = {
    TopLevelQueryComponentElementSelectColumns, TopLevelQueryComponentElementSource,
    TopLevelQueryComponentElementWhere,         TopLevelQueryComponentElementGroupBy,
    TopLevelQueryComponentElementHaving,        TopLevelQueryComponentElementOrderBy,
    TopLevelQueryComponentElementLimit};
static_assert(std::size(kAllElements) == size_t(kTopLevelQueryComponentElementCount));

// Completion, element-modified, then parsing-unsupported, re-testing after
// each host callback that the engine is still there.
void deliver(YXEngine* engine, const YXParseCompletion& completion, const ParseOutcome& outcome,
             const std::function<bool()>& stillAlive)
{
    if (completion) {
        completion(outcome.error.empty(), outcome.range);
        if (!stillAlive())
            return;
    }
    const int32_t layer = engine->topLevelQueryComponentLayerCount() - 1;
    if (outcome.allChanged) {
        engine->postElementModified(layer, engine, kAllElements);
    } else {
        const std::vector<TopLevelQueryComponentElementEnum> changed(outcome.changed.begin(), outcome.changed.end());
        engine->postElementModified(layer, engine, changed);
    }
    if (outcome.error.empty() || !stillAlive())
        return;
    YXUserInfo unsupported;
    unsupported["message"] = YXVariant::fromText(outcome.error);
    engine->postNotification(ParsingQueryUnsupportedNotification, &unsupported);
}

// Calls fn(schema, table) for each identifier source of the statement's FROM
// clause, in the collectors' order (joins on both sides, brackets inside,
// never into subqueries): the schema is the last part of the source's
// qualifier when there is one and it is not empty, else `currentSchema`.
template <typename Fn>
void forEachTablePath(Component::AbstractTopLevelQueryComponent* top, const std::string& currentSchema, Fn&& fn)
{
    auto* statement = Component::TypeTest(top).as<SQLSelectStmtComponent>();
    if (!statement || !statement->sourceExpr)
        return;
    walkSourceTree(statement->sourceExpr->root, [&](Component::SQL::SQLAbstractSourceComponent*,
                                                   const Component::TypeTest& type) {
        if (auto* source = type.as<SQLIdentifierSourceComponent>()) {
            const bool qualified = !source->qualifierPath.empty() && !source->qualifierPath.back().empty();
            fn(qualified ? source->qualifierPath.back() : currentSchema, source->objectName);
        }
        return true;
    });
}

} // namespace

void YXEngine::parseQuery(std::string_view sql, YXParseCompletion completion)
{
    // One shared block: the host's dispatcher may copy the task, and copying
    // the text with it would cost as much as reading it. The text is copied
    // once, here, into a buffer that goes back to the engine's liveness block
    // when the last copy of the task is gone.
    struct Parse {
        Parse(const YXEngineLivenessRef& l, YXEngine* e, std::string_view text, YXParseCompletion c)
            : liveness(l), engine(e), sql(l->takeTextBuffer()), completion(std::move(c))
        {
            sql->assign(text);
        }
        Parse(const Parse&) = delete;
        Parse& operator=(const Parse&) = delete;
        ~Parse() { liveness->giveTextBuffer(std::move(sql)); }

        YXEngineLivenessRef liveness;
        YXEngine* engine;
        std::unique_ptr<std::string> sql;
        YXParseCompletion completion;
    };
    auto parse = std::allocate_shared<const Parse>(ComponentStorage::Allocator<Parse>(), liveness_, this, sql,
                                                   std::move(completion));
    YXTask task =
        pooledTask([parse] { YXEngineTasks::runParse(parse->liveness, parse->engine, *parse->sql, parse->completion); });
    YXHostServiceHooks::dispatchBackground.load()(std::move(task));
}

std::vector<YXIdentifierObjectPath> YXEngine::collectIdentifierObjectPaths()
{
    std::lock_guard<std::recursive_mutex> guard(modelLock_);
    std::vector<YXIdentifierObjectPath> paths;
    forEachTablePath(layers_.empty() ? nullptr : layers_.back().statement, currentSchema_,
                     [&](const std::string& schema, const std::string& table) {
                         YXIdentifierObjectPath path;
                         path.schema = schema;
                         path.objectName = table;
                         paths.push_back(std::move(path));
                     });
    return paths;
}

void YXEngineTasks::runParse(const YXEngineLivenessRef& liveness, YXEngine* engine, const std::string& sql,
                             const YXParseCompletion& completion)
{
    ParseOutcome outcome;
    // The model lock only around the rebuild: never across the wait below.
    bool alive = liveness->runStep([&] {
        std::lock_guard<std::recursive_mutex> guard(engine->modelLock_);
        Component::AbstractTopLevelQueryComponent* target =
            engine->layers_.empty() ? nullptr : engine->layers_.back().statement;
        const DatabaseType type = engine->databaseServer_.databaseType;
        outcome.allChanged = isSQLDatabaseType(type);
        YXQueryParser::parse(target, sql, type, engine->currentSchema_, outcome.allChanged ? nullptr : &outcome.changed,
                             &outcome.error, &outcome.range);
    });
    if (!alive)
        return;

    alive = dispatchMainStepAndWait(liveness, [&](const std::function<bool()>& stillAlive) {
        deliver(engine, completion, outcome, stillAlive);
    });
    if (!alive)
        return;

    std::function<void()> walk;
    alive = liveness->runStep([&] {
        // The requests for the statement's tables are made under the model
        // lock, and handed to the walk under the queue's: one lock at a time.
        // They are made in the requests of an earlier walk, when there are.
        std::vector<YXIdentifierCandidateRequest> requests = liveness->takeRequestList();
        size_t made = 0;
        {
            std::lock_guard<std::recursive_mutex> guard(engine->modelLock_);
            forEachTablePath(engine->layers_.empty() ? nullptr : engine->layers_.back().statement,
                             engine->currentSchema_, [&](const std::string& schema, const std::string& table) {
                                 if (made == requests.size()) {
                                     if (requests.capacity() == 0)
                                         requests.reserve(8); // a FROM clause's usual number, not one by one
                                     requests.emplace_back();
                                 }
                                 YXIdentifierCandidateRequest& request = requests[made++];
                                 request.path.resize(2);
                                 request.path[0].assign(schema);
                                 request.path[1].assign(table);
                                 request.force = false;
                             });
        }
        requests.resize(made);
        // Queued behind the requests already waiting and taken with them.
        walk = YXEngineTasks::makeWalk(engine, std::move(requests));
    });
    // Dispatched outside the liveness block: an inline background dispatcher
    // runs the walk here, and the walk waits for main-thread steps.
    if (alive)
        YXHostServiceHooks::dispatchBackground.load()(std::move(walk));
}

} // namespace YX
