// Columns: ostra column items into column components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/component_type_test.h"
#include "model/components/column_components.h"
#include "model/components/source_components.h"
#include "sql/parser/make_component.h"
#include "sql/parser/ostra_text.h"
#include "sql/query_parser.h"

namespace YX {

using namespace Component::SQL;
using QueryParserDetail::OstraColumnItem;
using QueryParserDetail::viewOf;

namespace {

// The qualifier that a column of an unaliased source takes in front of its
// table name: the source's own path, or the default schema. An empty default
// schema adds no part, so that no path begins with an empty name.
void prependOwnQualifierPath(std::vector<std::string>& path, SQLAbstractSourceComponent* source,
                             const std::string& defaultSchema)
{
    const std::vector<std::string>* own = nullptr;
    if (auto* identifier = Component::as<SQLIdentifierSourceComponent>(source))
        if (!identifier->qualifierPath.empty())
            own = &identifier->qualifierPath;
    if (!own && defaultSchema.empty())
        return;
    std::vector<std::string> rebuilt;
    rebuilt.reserve((own ? own->size() : 1) + path.size());
    if (own)
        rebuilt.insert(rebuilt.end(), own->begin(), own->end());
    else
        rebuilt.push_back(defaultSchema);
    for (std::string& part : path)
        rebuilt.push_back(std::move(part));
    path.swap(rebuilt);
}

std::unique_ptr<SQLAbstractColumnComponent> fieldColumn(const std::string& defaultSchema, OstraColumnItem item,
                                                        const char* name, const char* function,
                                                        YXQueryParser::SourcesMap& sources,
                                                        YXQueryParser::AliasMap& aliases, bool* qualifierInferred)
{
    auto column = QueryParserDetail::makeComponent<SQLFieldColumnComponent>();
    std::vector<std::string>& path = column->qualifierPath;
    const char* parts[] = {ostra_select_column_parent0(item), ostra_select_column_parent1(item),
                           ostra_select_column_parent2(item)};
    path.reserve(size_t(parts[0] != nullptr) + size_t(parts[1] != nullptr) + size_t(parts[2] != nullptr));
    for (const char* part : parts)
        if (part)
            path.emplace_back(part);
    const std::string_view fieldName = name;
    const bool allColumns = fieldName == "*" && viewOf(ostra_select_column_formatted_name(item)) == "*";

    // GROUP BY and ORDER BY (no flag): a bare name that is a select-list alias
    // names that column, whatever the number of sources.
    const bool namesSelectAlias = !qualifierInferred && !allColumns && path.empty() && aliases.contains(fieldName);

    if (path.empty() && sources.size() == 1 && !namesSelectAlias) {
        path.push_back(sources.onlyName());
        if (qualifierInferred)
            *qualifierInferred = true;
    }
    if (path.size() == 1) {
        if (SQLAbstractSourceComponent* source = sources.find(path.front())) {
            column->source = source;
            if (source->alias.empty())
                prependOwnQualifierPath(path, source, defaultSchema);
        }
    }

    if (allColumns) {
        column->allColumns = true;
    } else {
        column->fieldName.assign(fieldName);
        if (path.empty())
            column->aliasedSelectColumn = aliases.find(fieldName);
    }
    if (function)
        column->functionName.assign(function);
    return column;
}

} // namespace

SQLAbstractColumnComponent* YXQueryParser::buildColumnComponent(const std::string& defaultSchema,
                                                                OstraColumnItem item, SourcesMap& sources,
                                                                AliasMap& aliases, bool* qualifierInferred)
{
    if (!item)
        return nullptr;

    std::unique_ptr<SQLAbstractColumnComponent> column;
    const char* function = ostra_select_column_aggre_func(item);
    if (const char* name = ostra_select_column_name(item)) {
        column = fieldColumn(defaultSchema, item, name, function, sources, aliases, qualifierInferred);
    } else if (function && viewOf(ostra_select_column_aggre_func_param(item)) == "*") {
        auto countAll = QueryParserDetail::makeComponent<SQLFieldColumnComponent>(); // COUNT(*)
        countAll->allColumns = true;
        countAll->functionName.assign(function);
        column = std::move(countAll);
    } else {
        auto expression = QueryParserDetail::makeComponent<SQLAnyExpressionColumnComponent>();
        expression->expression.assign(viewOf(ostra_select_column_complex(item)));
        column = std::move(expression);
    }

    const std::string_view alias = viewOf(ostra_select_column_alias(item));
    if (!alias.empty()) {
        column->alias.assign(alias);
        aliases.emplace(alias, column.get());
    }
    return column.release();
}

} // namespace YX
