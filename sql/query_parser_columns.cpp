// Columns: ostra column items into column components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/component_buffers.h"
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
// table name: the source's own path, or the default schema (null when that
// is empty: no path begins with an empty name).
const std::vector<std::string>* ownQualifierPath(SQLAbstractSourceComponent* source)
{
    if (auto* identifier = Component::as<SQLIdentifierSourceComponent>(source))
        if (!identifier->qualifierPath.empty())
            return &identifier->qualifierPath;
    return nullptr;
}

std::unique_ptr<SQLAbstractColumnComponent> fieldColumn(const std::string& defaultSchema, OstraColumnItem item,
                                                        const char* name, const char* function,
                                                        YXQueryParser::SourcesMap& sources,
                                                        YXQueryParser::AliasMap& aliases, bool* qualifierInferred)
{
    auto column = QueryParserDetail::makeComponent<SQLFieldColumnComponent>();
    const char* const written[] = {ostra_select_column_parent0(item), ostra_select_column_parent1(item),
                                   ostra_select_column_parent2(item)};
    const char* parts[3];
    size_t count = 0;
    for (const char* part : written)
        if (part)
            parts[count++] = part;
    const std::string_view fieldName = name;
    const bool allColumns = fieldName == "*" && viewOf(ostra_select_column_formatted_name(item)) == "*";

    // GROUP BY and ORDER BY (no flag): a bare name that is a select-list alias
    // names that column, whatever the number of sources.
    const bool namesSelectAlias = !qualifierInferred && !allColumns && count == 0 && aliases.contains(fieldName);

    // A bare name with one source takes that source's key as its qualifier.
    const bool inferred = count == 0 && sources.size() == 1 && !namesSelectAlias;
    if (inferred && qualifierInferred)
        *qualifierInferred = true;
    // A one-part qualifier that names a source refers to it; a source without
    // alias then puts its own qualifier in front.
    const std::string_view single = inferred ? std::string_view(sources.onlyName())
                                             : count == 1 ? std::string_view(parts[0]) : std::string_view();
    SQLAbstractSourceComponent* source = inferred || count == 1 ? sources.find(single) : nullptr;
    const std::vector<std::string>* own = nullptr;
    bool prefixed = false;
    if (source) {
        column->source = source;
        if (source->alias.empty()) {
            own = ownQualifierPath(source);
            prefixed = own || !defaultSchema.empty();
        }
    }

    // The path made at its final size.
    std::vector<std::string>& path = column->qualifierPath;
    const size_t size = (prefixed ? (own ? own->size() : 1) : 0) + (inferred ? 1 : count);
    if (size)
        ComponentBuffers::reserve(path, size);
    if (own)
        path.insert(path.end(), own->begin(), own->end());
    else if (prefixed)
        ComponentBuffers::append(path, defaultSchema);
    if (inferred)
        ComponentBuffers::append(path, single);
    for (size_t i = 0; i < count; ++i)
        ComponentBuffers::append(path, parts[i]);

    if (allColumns) {
        column->allColumns = true;
    } else {
        ComponentBuffers::assign(column->fieldName, fieldName);
        if (path.empty())
            column->aliasedSelectColumn = aliases.find(fieldName);
    }
    if (function)
        ComponentBuffers::assign(column->functionName, function);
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
        ComponentBuffers::assign(countAll->functionName, function);
        column = std::move(countAll);
    } else {
        auto expression = QueryParserDetail::makeComponent<SQLAnyExpressionColumnComponent>();
        ComponentBuffers::assign(expression->expression, viewOf(ostra_select_column_complex(item)));
        column = std::move(expression);
    }

    const std::string_view alias = viewOf(ostra_select_column_alias(item));
    if (!alias.empty()) {
        ComponentBuffers::assign(column->alias, alias);
        aliases.emplace(alias, column.get());
    }
    return column.release();
}

} // namespace YX
