// The catalog side of the current statement, sources and field columns by
// their names, the join kind names, the field names of a subquery and the
// alias paths of a statement's nested statements.

#include <cstdint>
#include <string>
#include <vector>

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/returned_containers.h"
#include "engine/tools/identifier_tools.h"
#include "engine/tools/source_tree_tools.h"
#include "engine/tools/subquery_field_names.h"
#include "include/yx/yx.h"
#include "model/host_memory.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::newPointerList;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace SQL = YX::Component::SQL;
namespace Identifier = YX::Tools::Identifier;

namespace {

// The tools hand out the sources they find as const; the host edits them.
SQLIdentifierSourceComponent* editable(const SQL::SQLIdentifierSourceComponent* source)
{
    // The cast changes only the pointer's type. The address stays the same and nothing is copied,
    // so what the host edits is the very component that the tool found.
    return toHandle<SQLIdentifierSourceComponent>(const_cast<SQL::SQLIdentifierSourceComponent*>(source));
}

} // namespace

SQLIdentifierSourceComponent* yx_addIdentifierComponentToExpression(YXEngine_WIN* engine, void* sender,
                                                                    YXIdentifierCandidate* candidate)
{
    // The list given to barrier is empty, so engine and candidate are not named there. A null
    // handle stays null through fromHandle and reaches the tool as a null pointer.
    return barrier(Code::yx_addIdentifierComponentToExpression, nullptr, {}, [&] {
        return toHandle<SQLIdentifierSourceComponent>(
            Identifier::addIdentifierComponentToExpression(fromHandle(engine), sender, fromHandle(candidate)));
    });
}

YXIdentifierCandidate* yx_findTargetIdentifierCandidate(const AbstractQueryComponent* component, YXEngine_WIN* engine,
                                                        bool sourceOnly)
{
    return barrier(Code::yx_findTargetIdentifierCandidate, nullptr, {}, [&] {
        // The tool answers with a result object that dies at the end of this expression. Just its
        // candidate pointer goes out to the host, and the rest of the result is dropped.
        return toHandle<YXIdentifierCandidate>(
            Identifier::findTargetIdentifierCandidate(fromHandle(component), fromHandle(engine), sourceOnly)
                .candidate);
    });
}

SQLIdentifierSourceComponent* yx_findTargetIdentifierSourceNode(const ELEMSQLSourceExpr* element,
                                                                const YXStringList* path, const char* name,
                                                                const char* alias, bool ignoreAlias)
{
    // path is the one argument dereferenced here, so it has to be a real list, even if an empty
    // one, and it is the one named to barrier. element goes on as a pointer.
    return barrier(Code::yx_findTargetIdentifierSourceNode, nullptr, {path}, [&] {
        return editable(YX::Tools::findTargetIdentifierSourceNode(fromHandle(element), *fromHandle(path),
                                                                  ownedText(name), ownedText(alias), ignoreAlias));
    });
}

YXPointerList* yx_findTargetIdentifierSourceNodes(const ELEMSQLSourceExpr* element, const YXStringList* path,
                                                  const char* name, const char* alias, bool ignoreAlias)
{
    return barrier(Code::yx_findTargetIdentifierSourceNodes, nullptr, {path}, [&] {
        const std::vector<const SQL::SQLIdentifierSourceComponent*> found = YX::Tools::findTargetIdentifierSourceNodes(
            fromHandle(element), *fromHandle(path), ownedText(name), ownedText(alias), ignoreAlias);
        // A vector of const pointers does not convert to a vector of editable ones, so the result
        // is rebuilt item by item. Order and count stay the same: three sources found give a list
        // of three, and none found gives an empty list, not null.
        std::vector<SQL::SQLIdentifierSourceComponent*> sources;
        sources.reserve(found.size());
        for (const SQL::SQLIdentifierSourceComponent* source : found)
            sources.push_back(fromHandle(editable(source)));
        // The new list holds the addresses of the sources, not copies of them, so it is of use
        // only as long as those components exist.
        return newPointerList(sources);
    });
}

SQLFieldColumnComponent* yx_findFieldColumnComponent(ELEMSQLSelectColumnExpr* columns, const ELEMSQLSourceExpr* sources,
                                                     const YXStringList* sourcePath, const char* sourceName,
                                                     const char* sourceAlias, const char* field, const char* fieldAlias,
                                                     const char* function, bool ignoreFieldAlias)
{
    // The search gets the column expression and the source expression separately, since the field
    // is described both by its own names and by the path, name and alias of its source. As in the
    // source searches, only the path is dereferenced here.
    return barrier(Code::yx_findFieldColumnComponent, nullptr, {sourcePath}, [&] {
        return toHandle<SQLFieldColumnComponent>(YX::Tools::findFieldColumnComponent(
            fromHandle(columns), fromHandle(sources), *fromHandle(sourcePath), ownedText(sourceName),
            ownedText(sourceAlias), ownedText(field), ownedText(fieldAlias), ownedText(function), ignoreFieldAlias));
    });
}

char* yx_joinTypeName(uint32_t joinType)
{
    // The host passes the type unsigned and the tool takes it signed, so a value above 2147483647
    // arrives negative: 4294967295 becomes -1.
    return barrier(Code::yx_joinTypeName, nullptr, {},
                   [&] { return YX::copyHostText(YX::Tools::joinTypeName(static_cast<int32_t>(joinType))); });
}

void yx_obtainAndFetchSubqueryFieldList(YXEngine_WIN* engine, const SQLSubquerySourceComponent* subquery, int32_t id,
                                        void* context, YXSubqueryFieldListCallback done)
{
    // done, id and context are captured by value, so the callback does not depend on this
    // function's parameters still being there when the tool runs it. id and context are not read
    // here, only handed back, which lets the host match an answer to its request.
    barrier(Code::yx_obtainAndFetchSubqueryFieldList, {}, [&] {
        YX::Tools::obtainAndFetchSubqueryFieldList(
            fromHandle(engine), fromHandle(subquery),
            [done, id, context](const SQL::SQLSubquerySourceComponent* delivered,
                                const std::vector<std::string>& names) {
                // A null done is allowed and the names are then dropped. Otherwise the host gets a
                // handle to the tool's own vector, not a copy, so it has to copy the names it
                // wants to keep before it returns from done.
                if (done)
                    done(id, context, toHandle<SQLSubquerySourceComponent>(delivered), toHandle<YXStringList>(&names));
            });
    });
}

YXAliasPathMap* yx_obtainTopLevelQueryComponentAliasPaths(AbstractTopLevelQueryComponent* statement,
                                                          const YXStringList* prefix)
{
    return barrier(Code::yx_obtainTopLevelQueryComponentAliasPaths, nullptr, {prefix}, [&] {
        auto paths = YX::Tools::obtainTopLevelQueryComponentAliasPaths(fromHandle(statement), *fromHandle(prefix));
        // Held by a unique_ptr while it is filled, so that a failing insert frees the half-built
        // map.
        auto map = std::make_unique<YX::Api::AliasPathMap>();
        // The key is the nested statement's address as a number, which identifies the statement
        // only while it is alive. The paths can be moved because the local container is not used
        // again.
        for (auto& [nested, path] : paths)
            map->emplace(reinterpret_cast<uintptr_t>(nested), std::move(path));
        // From here the host owns the map and gives it back through yx_deleteAliasPathMap.
        return toHandle<YXAliasPathMap>(map.release());
    });
}

void yx_deleteAliasPathMap(YXAliasPathMap* map)
{
    barrier(Code::yx_deleteAliasPathMap, {map}, [&] { delete fromHandle(map); });
}
