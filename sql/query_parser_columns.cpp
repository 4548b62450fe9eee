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

// Whether the key of a source in the sources map (its alias, or the object
// name of an identifier source) was delimited in the source text.
bool keyQuoted(SQLAbstractSourceComponent* source, const std::string& key)
{
    if (source->alias == key)
        return source->aliasQuoted.holds(key);
    const auto* identifier = Component::as<SQLIdentifierSourceComponent>(source);
    return identifier && identifier->objectNameQuoted.holds(key);
}

// The qualifier that a column of an unaliased source takes in front of its
// table name: the source's own path, or the default schema. An empty default
// schema adds no part, so that no path begins with an empty name. Bit i of
// `quoted` says that the text delimited part i; the bits move with the parts.
void prependOwnQualifierPath(std::vector<std::string>& path, uint32_t& quoted, SQLAbstractSourceComponent* source,
                             const std::string& defaultSchema)
{
    const SQLIdentifierSourceComponent* own = Component::as<SQLIdentifierSourceComponent>(source);
    if (own && own->qualifierPath.empty())
        own = nullptr;
    if (!own && defaultSchema.empty())
        return;
    std::vector<std::string> rebuilt;
    rebuilt.reserve((own ? own->qualifierPath.size() : 1) + path.size());
    uint32_t ownQuoted = 0;
    if (own) {
        rebuilt.insert(rebuilt.end(), own->qualifierPath.begin(), own->qualifierPath.end());
        for (size_t i = 0; i < rebuilt.size(); ++i)
            if (own->qualifierPathQuoted.holds(i, rebuilt[i]))
                ownQuoted |= 1u << i;
    } else {
        rebuilt.push_back(defaultSchema);
    }
    quoted = ownQuoted | (quoted << rebuilt.size());
    for (std::string& part : path)
        rebuilt.push_back(std::move(part));
    path.swap(rebuilt);
}

// `delimited`: the item's OSTRA_QUOTED_* bits.
std::unique_ptr<SQLAbstractColumnComponent> fieldColumn(const std::string& defaultSchema, OstraColumnItem item,
                                                        const char* name, const char* function, int delimited,
                                                        YXQueryParser::SourcesMap& sources,
                                                        YXQueryParser::AliasMap& aliases, bool* qualifierInferred)
{
    auto column = QueryParserDetail::makeComponent<SQLFieldColumnComponent>();
    std::vector<std::string>& path = column->qualifierPath;
    const char* parts[] = {ostra_select_column_parent0(item), ostra_select_column_parent1(item),
                           ostra_select_column_parent2(item)};
    const int partBits[] = {OSTRA_QUOTED_PARENT0, OSTRA_QUOTED_PARENT1, OSTRA_QUOTED_PARENT2};
    uint32_t quoted = 0; // bit i: the text delimited part i of the path
    path.reserve(size_t(parts[0] != nullptr) + size_t(parts[1] != nullptr) + size_t(parts[2] != nullptr));
    for (int k = 0; k < 3; ++k) {
        if (!parts[k])
            continue;
        if (delimited & partBits[k])
            quoted |= 1u << path.size();
        path.emplace_back(parts[k]);
    }
    const std::string_view fieldName = name;
    const bool allColumns = fieldName == "*" && viewOf(ostra_select_column_formatted_name(item)) == "*";

    // GROUP BY and ORDER BY (no flag): a bare name that is a select-list alias
    // names that column, whatever the number of sources.
    const bool namesSelectAlias = !qualifierInferred && !allColumns && path.empty() && aliases.contains(fieldName);

    // Only where the only key names the only source of FROM: beside a source
    // without a key of its own (a table function, a hinted table, a second
    // table of the same name) a bare name or * may be of that other source.
    if (path.empty() && sources.size() == 1 && sources.unkeyed == 0 && !namesSelectAlias) {
        path.push_back(sources.onlyName());
        if (keyQuoted(sources.find(path.front()), path.front()))
            quoted = 1;
        if (qualifierInferred)
            *qualifierInferred = true;
    }
    if (path.size() == 1) {
        if (SQLAbstractSourceComponent* source = sources.find(path.front())) {
            column->source = source;
            if (source->alias.empty())
                prependOwnQualifierPath(path, quoted, source, defaultSchema);
        }
    }
    for (size_t i = 0; quoted >> i; ++i)
        if (quoted >> i & 1u)
            column->qualifierPathQuoted.mark(i, path[i]);

    if (allColumns) {
        column->allColumns = true;
    } else {
        column->fieldName.assign(fieldName);
        if (delimited & OSTRA_QUOTED_NAME)
            column->fieldNameQuoted.mark(column->fieldName);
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
    const int delimited = ostra_select_column_quoted(item);
    if (const char* name = ostra_select_column_name(item)) {
        column = fieldColumn(defaultSchema, item, name, function, delimited, sources, aliases, qualifierInferred);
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
        if (delimited & OSTRA_QUOTED_ALIAS)
            column->aliasQuoted.mark(column->alias);
        aliases.emplace(alias, column.get());
    }
    return column.release();
}

} // namespace YX
