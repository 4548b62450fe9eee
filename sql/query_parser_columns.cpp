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

// Whether the key of a source in the sources map (its alias, or the object
// name of an identifier source) was delimited in the source text.
bool keyQuoted(SQLAbstractSourceComponent* source, std::string_view key)
{
    if (source->alias == key)
        return source->aliasQuoted.holds(key);
    const auto* identifier = Component::as<SQLIdentifierSourceComponent>(source);
    return identifier && identifier->objectNameQuoted.holds(key);
}

// The qualifier that a column of an unaliased source takes in front of its
// table name: the source's own path, or the default schema (null when that
// is empty: no path begins with an empty name).
const SQLIdentifierSourceComponent* ownQualifierPath(SQLAbstractSourceComponent* source)
{
    if (auto* identifier = Component::as<SQLIdentifierSourceComponent>(source))
        if (!identifier->qualifierPath.empty())
            return identifier;
    return nullptr;
}

// `texts`: the item's texts and OSTRA_QUOTED_* bits.
std::unique_ptr<SQLAbstractColumnComponent> fieldColumn(const std::string& defaultSchema,
                                                        const OstraColumnTexts& texts,
                                                        YXQueryParser::SourcesMap& sources,
                                                        YXQueryParser::AliasMap& aliases, bool* qualifierInferred)
{
    auto column = QueryParserDetail::makeComponent<SQLFieldColumnComponent>();
    const int delimited = texts.quoted;
    std::string_view parts[3];
    size_t count = 0;
    uint32_t quoted = 0; // bit i: the text delimited part i of the path
    auto take = [&](const OstraText& written, int partBit) {
        if (!written.text)
            return;
        if (delimited & partBit)
            quoted |= 1u << count;
        parts[count++] = viewOf(written);
    };
    take(texts.parent0, OSTRA_QUOTED_PARENT0);
    take(texts.parent1, OSTRA_QUOTED_PARENT1);
    take(texts.parent2, OSTRA_QUOTED_PARENT2);
    const std::string_view fieldName = viewOf(texts.name);
    const bool allColumns = fieldName == "*" && viewOf(texts.formatted_name) == "*";

    // GROUP BY and ORDER BY (no flag): a bare name that is a select-list alias
    // names that column, whatever the number of sources.
    SQLAbstractColumnComponent* selectAlias = nullptr; // found once, kept for the end
    const bool namesSelectAlias =
        !qualifierInferred && !allColumns && count == 0 && (selectAlias = aliases.find(fieldName)) != nullptr;

    // A bare name takes the only key as its qualifier only where that key
    // names the only source of FROM: beside a source without a key of its own
    // (a table function, a hinted table, a second table of the same name) a
    // bare name or * may be of that other source.
    const bool inferred = count == 0 && sources.size() == 1 && sources.unkeyed == 0 && !namesSelectAlias;
    if (inferred && qualifierInferred)
        *qualifierInferred = true;
    // A one-part qualifier that names a source refers to it; a source without
    // alias then puts its own qualifier in front.
    const std::string_view single = inferred ? sources.onlyName()
                                             : count == 1 ? parts[0] : std::string_view();
    SQLAbstractSourceComponent* source = inferred || count == 1 ? sources.find(single) : nullptr;
    if (inferred && keyQuoted(source, sources.onlyName()))
        quoted = 1;
    const SQLIdentifierSourceComponent* own = nullptr;
    size_t prefix = 0;
    if (source) {
        column->source = source;
        if (source->alias.empty()) {
            own = ownQualifierPath(source);
            prefix = own ? own->qualifierPath.size() : size_t(!defaultSchema.empty());
        }
    }

    // The path made at its final size; the quoted bits move with the parts.
    std::vector<std::string>& path = column->qualifierPath;
    if (const size_t size = prefix + (inferred ? 1 : count))
        ComponentBuffers::reserve(path, size);
    if (prefix) {
        uint32_t ownQuoted = 0;
        if (own) {
            for (const std::string& part : own->qualifierPath) {
                if (own->qualifierPathQuoted.holds(path.size(), part))
                    ownQuoted |= 1u << path.size();
                ComponentBuffers::append(path, part);
            }
        } else {
            ComponentBuffers::append(path, defaultSchema);
        }
        quoted = ownQuoted | (quoted << prefix);
    }
    if (inferred)
        ComponentBuffers::append(path, single);
    for (size_t i = 0; i < count; ++i)
        ComponentBuffers::append(path, parts[i]);
    for (size_t i = 0; quoted >> i; ++i)
        if (quoted >> i & 1u)
            column->qualifierPathQuoted.mark(i, path[i]);

    if (allColumns) {
        column->allColumns = true;
    } else {
        ComponentBuffers::assign(column->fieldName, fieldName);
        if (delimited & OSTRA_QUOTED_NAME)
            column->fieldNameQuoted.mark(column->fieldName);
        if (path.empty()) // without a flag the name was looked up above already
            column->aliasedSelectColumn = qualifierInferred ? aliases.find(fieldName) : selectAlias;
    }
    if (texts.aggre_func.text)
        ComponentBuffers::assign(column->functionName, viewOf(texts.aggre_func));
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
    const OstraColumnTexts texts = QueryParserDetail::textsOf(item);
    if (texts.name.text) {
        column = fieldColumn(defaultSchema, texts, sources, aliases, qualifierInferred);
    } else if (texts.aggre_func.text && viewOf(texts.aggre_func_param) == "*") {
        auto countAll = QueryParserDetail::makeComponent<SQLFieldColumnComponent>(); // COUNT(*)
        countAll->allColumns = true;
        ComponentBuffers::assign(countAll->functionName, viewOf(texts.aggre_func));
        column = std::move(countAll);
    } else {
        auto expression = QueryParserDetail::makeComponent<SQLAnyExpressionColumnComponent>();
        ComponentBuffers::assign(expression->expression, viewOf(texts.complex));
        column = std::move(expression);
    }

    const std::string_view alias = viewOf(texts.alias);
    if (!alias.empty()) {
        ComponentBuffers::assign(column->alias, alias);
        if (texts.quoted & OSTRA_QUOTED_ALIAS)
            column->aliasQuoted.mark(column->alias);
        aliases.emplace(alias, column.get());
    }
    return column.release();
}

} // namespace YX
