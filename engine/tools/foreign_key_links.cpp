// Join links from the host's foreign keys: the search runs on the
// background dispatcher, the links on the main dispatcher.
//
// Both steps run inside the engine's liveness block, never inside the
// instance registry's check: the links take the model lock, which a
// background parse holds while it creates components (and so takes the
// registry's lock). The host's search runs holding nothing of the engine.

#include <map>
#include <mutex>
#include <vector>

#include "engine/main_thread_handoff.h"
#include "engine/tools/current_statement.h"
#include "engine/tools/join_link.h"
#include "engine/tools/join_tools.h"
#include "engine/tools/live_instance.h"
#include "model/host_service_hooks.h"
#include "model/source_tree_search.h"
#include "model/system_errors.h"

namespace YX::Tools::SQL {

using namespace Component::SQL;

namespace {

// A source as a link request holds it: its id tells, later, whether it is
// still the same object.
struct HeldSource {
    SQLIdentifierSourceComponent* source;
    int32_t id;
};

struct LinkRequest {
    HeldSource own;
    std::string ownField;
    HeldSource far;
    std::string farField;
};

bool sameObjectPath(const YXIdentifierObjectPath& a, const YXIdentifierObjectPath& b)
{
    return a.objectName == b.objectName && a.schema == b.schema;
}


// Under the model lock: both sources still exist and are tables of the
// current FROM tree.
bool stillInFrom(ELEMSQLSourceExpr* from, const LinkRequest& request)
{
    if (!isLiveInstance(request.own.id) || !isLiveInstance(request.far.id))
        return false;
    bool own = false;
    bool far = false;
    for (SQLIdentifierSourceComponent* table : collectSourceTreeComponents<SQLIdentifierSourceComponent>(from->root)) {
        own = own || table == request.own.source;
        far = far || table == request.far.source;
    }
    return own && far;
}

void makeLinks(YXEngine* engine, void* sender, const std::vector<LinkRequest>& requests,
               const std::function<bool()>& stillAlive)
{
    for (const LinkRequest& request : requests) {
        modifyCurrentStatement<ELEMSQLSourceExpr>(
            engine, TopLevelQueryComponentElementSource,
            [&](ELEMSQLSourceExpr* from) {
                return stillInFrom(from, request) &&
                       linkSourcesInTree(from, request.own.source, request.ownField, request.far.source,
                                         request.farField);
            },
            sender);
        // The notification may have reached a handler that deleted the engine.
        if (!stillAlive())
            return;
    }
}

void searchAndLink(const YXEngineLivenessRef& liveness, YXEngine* engine, void* sender, const HeldSource& own,
                   const YXIdentifierObjectPath& ownPath)
{
    std::map<YXIdentifierObjectPath, std::vector<HeldSource>> others;
    YXForeignKeySearcher searcher;
    if (!liveness->runStep([&] {
            std::lock_guard<std::recursive_mutex> guard(engine->modelLock());
            searcher = engine->foreignKeySearcher();
            const ELEMSQLSourceExpr* from = currentSourceExpr(engine);
            if (!from)
                return;
            for (SQLIdentifierSourceComponent* table :
                 collectSourceTreeComponents<SQLIdentifierSourceComponent>(from->root)) {
                if (table->qualifierPath.empty())
                    continue;
                YXIdentifierObjectPath path{table->qualifierPath.back(), table->objectName};
                if (!sameObjectPath(path, ownPath))
                    others[path].push_back(HeldSource{table, table->instanceId});
            }
        }))
        return;
    if (!searcher)
        return;
    YXIdentifierObjectPathSet tables;
    for (const auto& entry : others)
        tables.insert(entry.first);
    const YXIdentifierFieldPathPairSet links = searcher(ownPath, tables);

    std::vector<LinkRequest> requests;
    for (const YXIdentifierFieldPathPair& link : links) {
        const bool firstIsOwn = sameObjectPath(link.first.objectPath, ownPath);
        // A pair that does not involve the own table links two others:
        // taking its second side for the own one would link the wrong fields.
        if (!firstIsOwn && !sameObjectPath(link.second.objectPath, ownPath))
            throwInvalidMapKey();
        const YXIdentifierFieldPath& mine = firstIsOwn ? link.first : link.second;
        const YXIdentifierFieldPath& far = firstIsOwn ? link.second : link.first;
        for (const HeldSource& listed : checkedFind(others, far.objectPath))
            requests.push_back(LinkRequest{own, mine.fieldName, listed, far.fieldName});
    }
    if (requests.empty())
        return;
    dispatchMainStep(liveness, [engine, sender, requests](const std::function<bool()>& stillAlive) {
        makeLinks(engine, sender, requests, stillAlive);
    });
}

} // namespace

void makeJoinLinkByForeignKeyIfNecessary(YXEngine* engine, void* sender, SQLIdentifierSourceComponent* source)
{
    if (!engine || !source || source->qualifierPath.empty())
        return;
    const YXIdentifierObjectPath ownPath{source->qualifierPath.back(), source->objectName};
    const HeldSource own{source, source->instanceId};
    YXEngineLivenessRef liveness = engine->liveness();
    YXTask task = [liveness, engine, sender, own, ownPath] { searchAndLink(liveness, engine, sender, own, ownPath); };
    YXHostServiceHooks::dispatchBackground.load()(std::move(task));
}

} // namespace YX::Tools::SQL
