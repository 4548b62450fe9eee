#include "engine/tools/identifier_tools.h"

#include <algorithm>
#include <memory>

#include "engine/engine_top_layer_modifier.h"
#include "engine/tools/current_statement.h"
#include "model/component_type_test.h"
#include "model/list_layout/components_list_layout.h"
#include "model/source_tree_search.h"

namespace YX::Tools::Identifier {

using namespace Component::SQL;
using Component::AbstractQueryComponent;

namespace {

YXIdentifierCandidate* firstChildNamed(const YXIdentifierCandidate* node, const std::string& name)
{
    for (YXIdentifierCandidate* child : node->children)
        if (child && child->name == name)
            return child;
    return nullptr;
}

// The table of an identifier source: the first root child named like its
// schema, then that node's first child named like the object. The name path
// is the source's own, found or not.
YXIdentifierCandidateFindResult findTable(const SQLIdentifierSourceComponent* source, YXEngine* engine)
{
    YXIdentifierCandidateFindResult found;
    found.namePath = source->qualifierPath;
    found.namePath.push_back(source->objectName);
    YXIdentifierCandidate* root = engine->identifierCandidateRoot();
    if (!root)
        return found;
    // The first level of the tree holds schemas, and a schema is the last
    // part of a qualifier path (as the parse road requests them).
    const std::string schema = source->qualifierPath.empty() ? engine->currentSchema() : source->qualifierPath.back();
    if (YXIdentifierCandidate* schemaNode = firstChildNamed(root, schema))
        found.candidate = firstChildNamed(schemaNode, source->objectName);
    return found;
}

YXIdentifierCandidateFindResult findForColumn(const SQLFieldColumnComponent* column, YXEngine* engine,
                                             bool sourceOnly)
{
    YXIdentifierCandidate* table = nullptr;
    std::vector<std::string> tablePath;
    if (column->source) {
        YXIdentifierCandidateFindResult found = findTargetIdentifierCandidate(column->source, engine, true);
        table = found.candidate;
        tablePath = std::move(found.namePath);
    } else {
        YXIdentifierCandidate* node = engine->identifierCandidateRoot();
        if (!node)
            return {};
        tablePath = column->qualifierPath;
        for (const std::string& part : tablePath) {
            node = firstChildNamed(node, part);
            if (!node)
                break;
            table = node;
        }
    }
    if (!table && tablePath.empty())
        return {};
    if (sourceOnly)
        return {table, std::move(tablePath)};
    if (column->allColumns)
        return {};
    YXIdentifierCandidateFindResult found;
    found.namePath = candidateNamePath(table, engine);
    found.namePath.push_back(column->fieldName);
    found.candidate = table ? firstChildNamed(table, column->fieldName) : nullptr;
    return found;
}

// Whether a node below `root` holds `source`. When the search itself fails
// the answer is yes: a source left to the tree may leak, one deleted beside
// it would be deleted twice.
bool heldByTree(YXSourceTreeNode** root, const SQLIdentifierSourceComponent* source) noexcept
{
    try {
        return obtainBinaryTreeNodeRefPtrIf(root, [source](YXSourceTreeNode* node) {
                   return node->value == source;
               }) != nullptr;
    } catch (...) {
        return true;
    }
}

} // namespace

YXIdentifierCandidateFindResult findTargetIdentifierCandidate(const AbstractQueryComponent* component,
                                                              YXEngine* engine, bool sourceOnly)
{
    if (!component || !engine)
        return {};
    // The type test reads the component only.
    const Component::TypeTest type(const_cast<AbstractQueryComponent*>(component));
    if (const auto* column = type.as<SQLFieldColumnComponent>())
        return findForColumn(column, engine, sourceOnly);
    if (const auto* source = type.as<SQLIdentifierSourceComponent>())
        return findTable(source, engine);
    return {};
}

std::vector<std::string> candidateNamePath(const YXIdentifierCandidate* candidate, const YXEngine* engine)
{
    std::vector<std::string> path;
    const YXIdentifierCandidate* root = engine ? engine->identifierCandidateRoot() : nullptr;
    for (const YXIdentifierCandidate* node = candidate; node && node != root; node = node->parent)
        path.push_back(node->name);
    std::reverse(path.begin(), path.end());
    return path;
}

SQLIdentifierSourceComponent* addIdentifierComponentToExpression(YXEngine* engine, void* sender,
                                                                 YXIdentifierCandidate* candidate)
{
    if (!engine || !candidate)
        return nullptr;
    auto made = std::make_unique<SQLIdentifierSourceComponent>();
    made->objectName = candidate->name;
    // The ancestors up to the first of type 0 (the root is one).
    for (const YXIdentifierCandidate* node = candidate->parent; node && node->type != 0; node = node->parent)
        made->qualifierPath.push_back(node->name);
    std::reverse(made->qualifierPath.begin(), made->qualifierPath.end());

    SQLIdentifierSourceComponent* source = made.get();
    modifyCurrentStatement<ELEMSQLSourceExpr>(
        engine, TopLevelQueryComponentElementSource,
        [&](ELEMSQLSourceExpr* from) {
            YXComponentsListLayout layout;
            layout.setupWithSourceTree(&from->root);
            YXEngineTopLayerModifier modifier(engine);
            const auto last = static_cast<int32_t>(layout.implementation()->items().size()) - 1;
            YXComponentsListLayoutItemVector rows;
            try {
                rows = layout.addItem(&modifier, TopLevelQueryComponentElementSource, sender, source, last);
            } catch (...) {
                // The edit may fail after the tree took the source (its rows
                // or its notification): the tree deletes it then.
                if (heldByTree(&from->root, source))
                    made.release();
                throw;
            }
            if (rows.empty())
                return true;
            made.release(); // the tree's now
            // The join that attaches it to the sources before it.
            if (auto* join = Component::as<SQLJoinSourceNodeComponent>(rows.front()->component))
                join->joinType = JoinTypeComma;
            return true;
        },
        sender);
    // Without a current statement the source is the caller's.
    made.release();
    return source;
}

} // namespace YX::Tools::Identifier
