// Columns: ostra column items into column components.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/components/column_components.h"
#include "model/components/source_components.h"
#include "sql/parser/ostra_text.h"
#include "sql/query_parser.h"

namespace YX {

using namespace Component::SQL;
using QueryParserDetail::OstraColumnItem;
using QueryParserDetail::textOf;

namespace {

// The qualifier that a column of an unaliased source takes in front of its
// table name: the source's own path, or the default schema. An empty default
// schema adds no part, so that no path begins with an empty name.
std::vector<std::string> ownQualifierPath(SQLAbstractSourceComponent* source, const std::string& defaultSchema)
{
    if (auto* identifier = dynamic_cast<SQLIdentifierSourceComponent*>(source))
        if (!identifier->qualifierPath.empty())
            return identifier->qualifierPath;
    if (defaultSchema.empty())
        return {};
    return {defaultSchema};
}

std::unique_ptr<SQLAbstractColumnComponent> fieldColumn(const std::string& defaultSchema, OstraColumnItem item,
                                                        const char* name, YXQueryParser::SourcesMap& sources,
                                                        YXQueryParser::AliasMap& aliases, bool* qualifierInferred)
{
    auto column = std::make_unique<SQLFieldColumnComponent>();
    std::vector<std::string> path;
    for (const char* part : {ostra_select_column_parent0(item), ostra_select_column_parent1(item),
                             ostra_select_column_parent2(item)})
        if (part)
            path.emplace_back(part);
    const std::string fieldName = name;
    const bool allColumns = fieldName == "*" && textOf(ostra_select_column_formatted_name(item)) == "*";

    // GROUP BY and ORDER BY (no flag): a bare name that is a select-list alias
    // names that column, whatever the number of sources.
    const bool namesSelectAlias = !qualifierInferred && !allColumns && path.empty() && aliases.count(fieldName);

    if (path.empty() && sources.size() == 1 && !namesSelectAlias) {
        path.push_back(sources.begin()->first);
        if (qualifierInferred)
            *qualifierInferred = true;
    }
    if (path.size() == 1) {
        auto found = sources.find(path.front());
        if (found != sources.end()) {
            SQLAbstractSourceComponent* source = found->second;
            column->source = source;
            if (source->alias.empty()) {
                std::vector<std::string> rebuilt = ownQualifierPath(source, defaultSchema);
                rebuilt.push_back(path.front());
                path = std::move(rebuilt);
            }
        }
    }
    column->qualifierPath = std::move(path);

    if (allColumns) {
        column->allColumns = true;
    } else {
        column->fieldName = fieldName;
        if (column->qualifierPath.empty()) {
            auto aliased = aliases.find(fieldName);
            if (aliased != aliases.end())
                column->aliasedSelectColumn = aliased->second;
        }
    }
    if (const char* function = ostra_select_column_aggre_func(item))
        column->functionName = function;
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
        column = fieldColumn(defaultSchema, item, name, sources, aliases, qualifierInferred);
    } else if (function && textOf(ostra_select_column_aggre_func_param(item)) == "*") {
        auto countAll = std::make_unique<SQLFieldColumnComponent>(); // COUNT(*)
        countAll->allColumns = true;
        countAll->functionName = function;
        column = std::move(countAll);
    } else {
        auto expression = std::make_unique<SQLAnyExpressionColumnComponent>();
        expression->expression = textOf(ostra_select_column_complex(item));
        column = std::move(expression);
    }

    std::string alias = textOf(ostra_select_column_alias(item));
    if (!alias.empty()) {
        column->alias = alias;
        aliases.emplace(std::move(alias), column.get());
    }
    return column.release();
}

} // namespace YX
