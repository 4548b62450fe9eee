// The drawer's boxes from the catalog: kinds of table and field rows.

#include <set>

#include "diagram/boxes/database_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/boxes/item_body_style.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_drawer.h"
#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/links/join_link.h"
#include "model/component_type_test.h"
#include "model/identifier_candidate.h"

namespace YX {

using namespace DiagramDG;
using namespace Component::SQL;

namespace {

// Catalog types: a schema, three kinds of table, the fields of a subquery.
constexpr IdentifierType SchemaType = 1;
constexpr IdentifierType SubqueryFieldsType = 5;

bool isTableType(IdentifierType type) { return type >= 2 && type <= 4; }

// The box's kind of table for a catalog type: 2, 3, 4 give 1, 2, 3.
YXDGDatabaseItemBody::DatabaseObjectType kindOf(IdentifierType type) {
    return isTableType(type) ? YXDGDatabaseItemBody::DatabaseObjectType(type - 1) : 0;
}

std::vector<std::string> childNames(const YXIdentifierCandidate& candidate) {
    std::vector<std::string> names;
    names.reserve(candidate.children.size());
    for (const YXIdentifierCandidate* child : candidate.children)
        if (child) names.push_back(child->name);
    return names;
}

void setKind(YXDGDatabaseItemBody* body, YXDGDatabaseItemBody::DatabaseObjectType kind) {
    body->databaseObjectType = kind;
    applyDatabasePreset(body->style, kind);
}

// The adaptors of a box: its own and one per field row.
template <class F>
void forEachAdaptor(const YXDGItem* item, F&& f) {
    f(item->itemJoinLinkAdaptor);
    if (item->body)
        for (const auto& [name, adaptor] : item->body->fieldJoinLinkAdaptors()) f(adaptor);
}

} // namespace

void YXDGDiagramDrawer::updateItemComponentIdentifier(Source* source, YXIdentifierCandidate* candidate) {
    if (!getCanvas()) return;
    auto* table = Component::TypeTest(source).as<SQLIdentifierSourceComponent>();
    YXDGItem* item = table ? itemOf(table) : nullptr;
    auto* body = item ? dynamic_cast<YXDGDatabaseItemBody*>(item->body) : nullptr;
    if (!body) return;
    body->setTitle(table->objectName);
    body->setAlias(table->alias);
    updateComponentsOnIdentifierUpdate({body}, candidate);
    body->invalidate();
}

void YXDGDiagramDrawer::updateAllComponentsUsingIdentifier(YXIdentifierCandidate* candidate) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas || !candidate) return;
    std::vector<YXDGDatabaseItemBody*> bodies;
    const bool schema = candidate->type == SchemaType;
    if (schema || isTableType(candidate->type)) {
        const std::string schemaName = schema ? candidate->name : candidate->ancestorNameOfType(SchemaType);
        for (YXDGItem* item : canvas->items()) {
            auto* body = dynamic_cast<YXDGDatabaseItemBody*>(item->body);
            if (body && body->schema == schemaName && (schema || body->getTitle() == candidate->name))
                bodies.push_back(body);
        }
    }
    // Other types name no table box; the fields of a subquery find theirs.
    updateComponentsOnIdentifierUpdate(bodies, candidate);
}

void YXDGDiagramDrawer::updateComponentsOnIdentifierUpdate(std::vector<YXDGDatabaseItemBody*> bodies,
                                                           YXIdentifierCandidate* candidate) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas || !candidate) return;
    std::set<YXDGItem*> touched;
    auto touch = [&](YXDGBaseItemBody* body) {
        body->invalidate();
        if (YXDGItem* item = findParentItem(body)) touched.insert(item);
    };
    if (candidate->type == SchemaType) {
        for (YXDGDatabaseItemBody* body : bodies) {
            const YXIdentifierCandidate* table = nullptr;
            for (const YXIdentifierCandidate* child : candidate->children)
                if (child && child->name == body->getTitle()) {
                    table = child;
                    break;
                }
            setKind(body, table ? kindOf(table->type) : 0);
            touch(body);
        }
    } else if (isTableType(candidate->type)) {
        const std::vector<std::string> names = childNames(*candidate);
        for (YXDGDatabaseItemBody* body : bodies) {
            setKind(body, kindOf(candidate->type));
            body->setFieldNames(names);
            touch(body);
        }
    } else if (candidate->type == SubqueryFieldsType && candidate->userData != 0) {
        // The host's user data names a source; it is a source only when the
        // drawer shows one there, so it is looked up before anything reads it.
        auto it = itemsBySource.find(reinterpret_cast<Source*>(candidate->userData));
        auto* body = it == itemsBySource.end() ? nullptr : dynamic_cast<YXDGTextBasedItemBody*>(it->second->body);
        if (body) {
            body->setFieldNames(childNames(*candidate));
            touch(body);
        }
    }

    // The joins with a link at a touched box follow its new rows.
    std::set<YXDGJoinLink*> links;
    for (YXDGItem* item : touched)
        forEachAdaptor(item, [&](const YXDGJoinLinkAdaptor* adaptor) {
            for (const auto& [link, sides] : adaptor->getAttachedLinks()) links.insert(link);
        });
    std::set<Join*> joins;
    for (YXDGJoinLink* link : links) {
        if (!joinLinkEntries_.count(link)) continue;
        if (const JoinLinkEntry* entry = liveEntryOf(link))
            joins.insert(entry->key.first);
        else
            dropJoinLink(canvas, link);
    }
    for (Join* join : joins) addOrUpdateJoinComponentInDiagram(join);
    canvas->flushDirtyRect();
}

} // namespace YX
