// Columns and aliases, and the identifier-quoting hook they go through.

#include "model/components.h"
#include "model/host_service_hooks.h"
#include "sql/sql_text_nodes.h"
#include "sql/stringifier_sql.h"

namespace YX {

using namespace Component::SQL;
using namespace SQLText;

// Writes columns and their aliases as text nodes, with names going through a hook read afresh at
// each call. A name that was quoted in the source still gets delimiters when the hook is absent or
// gives it back unchanged, while other names then stay bare. Columns take their qualifier from the
// innermost statement's Scope and the current schema, so the statement must have pushed its Scope
// before they are written. Function names and free expressions are copied as they are.
std::string YXQueryComponentStringifier_SQL::quote(const std::string& name) const
{
    YXHostServiceHooks::QuoteFn hook = YXHostServiceHooks::quoteIdentifier.load();
    if (!hook)
        return name;
    return hook(name, static_cast<int32_t>(databaseServer_.databaseType),
                static_cast<int32_t>(databaseServer_.databaseVersion));
}

namespace {

// Appends a name between the delimiters of a database kind, a closing
// delimiter in it doubled.
void appendDelimited(std::string& out, const std::string& name, DatabaseType databaseType)
{
    // For SQL Server the name a]b comes out as [a]]b], and for a kind not tested here the name a"b
    // comes out as "a""b".
    char open = '"', close = '"';
    if (databaseType == DatabaseTypeMySQL || databaseType == DatabaseTypeMariaDB) {
        open = close = '`';
    } else if (databaseType == DatabaseTypeSQLServer) {
        open = '[';
        close = ']';
    }
    out.reserve(out.size() + name.size() + 2);
    out += open;
    size_t from = 0;
    // Each round copies up to and including a closing delimiter, then adds the second one. Only
    // the closing character is searched for, so an opening bracket inside a SQL Server name stays
    // single.
    for (size_t at; (at = name.find(close, from)) != std::string::npos; from = at + 1) {
        out.append(name, from, at + 1 - from);
        out += close;
    }
    out.append(name, from);
    out += close;
}

} // namespace

void YXQueryComponentStringifier_SQL::appendQuoted(std::string& out, const std::string& name, bool sourceQuoted) const
{
    YXHostServiceHooks::QuoteFn hook = YXHostServiceHooks::quoteIdentifier.load();
    if (!hook) {
        if (sourceQuoted)
            appendDelimited(out, name, databaseServer_.databaseType);
        else
            out += name;
        return;
    }
    const std::string quoted = hook(name, static_cast<int32_t>(databaseServer_.databaseType),
                                    static_cast<int32_t>(databaseServer_.databaseVersion));
    // An unchanged result means the hook added no delimiters, so a name quoted in the source gets
    // them here. A changed result is kept as it is, or the name would be delimited twice.
    if (sourceQuoted && quoted == name)
        appendDelimited(out, name, databaseServer_.databaseType);
    else
        out += quoted;
}

std::string YXQueryComponentStringifier_SQL::quoteDelimited(const std::string& name) const
{
    std::string out;
    appendQuoted(out, name, true);
    return out;
}

// The alias must arrive already quoted, as it is copied unchanged. The leading space belongs to
// the text, so callers add none.
Node YXQueryComponentStringifier_SQL::stringifyAlias(const std::string& quotedAlias)
{
    Node node;
    node.text.reserve(4 + quotedAlias.size());
    node.text += " AS ";
    node.text += quotedAlias;
    finish(node);
    return node;
}

void YXQueryComponentStringifier_SQL::addAliasPart(Node& node, const std::string& alias, const QuotedName& quoted)
{
    if (!alias.empty())
        add(node, stringifyAlias(quoted.holds(alias) ? quoteDelimited(alias) : quote(alias)));
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLFieldColumnComponent(SQLFieldColumnComponent* column,
                                                                                 int32_t)
{
    Node node;
    std::string& text = node.text;
    const bool withFunction = !column->functionName.empty();
    if (withFunction) {
        text += column->functionName;
        text += '(';
    }
    if (column->aliasedSelectColumn) {
        // A select-list alias is a name like any other: it goes through the
        // quoting hook, or a reserved or mixed-case alias would not read back.
        const SQLAbstractColumnComponent& named = *column->aliasedSelectColumn;
        appendQuoted(text, named.alias, named.aliasQuoted.holds(named.alias));
    } else {
        const bool inScope = !scopeStack_.empty();
        const Scope& scope = currentScope();
        // The qualifier is dropped only when the statement has exactly one source and it is this
        // column's own, compared by pointer. With a second source in the Scope the qualifier
        // stays.
        const bool inferred = inScope && scope.qualifierInferred && scope.sources.size() == 1 &&
                              scope.sources.front() == column->source;
        if (!inferred) {
            // A source alias wins over the stored path, because SQL hides a table's own name once
            // it has an alias.
            if (column->source && !column->source->alias.empty()) {
                const SQLAbstractSourceComponent& source = *column->source;
                appendQuoted(text, source.alias, source.aliasQuoted.holds(source.alias));
                text += '.';
            } else {
                const auto& path = column->qualifierPath;
                // The last path part names the table, so a path of one part is never shortened.
                // With current schema s, the path s, t gives "t." when the statement involves one
                // schema and "s.t." when it involves several.
                const bool dropSchema = path.size() >= 2 && inScope && !scope.multipleSchemasInvolved &&
                                        path.front() == currentSchema_;
                for (size_t i = dropSchema ? 1 : 0; i < path.size(); ++i) {
                    appendQuoted(text, path[i], column->qualifierPathQuoted.holds(i, path[i]));
                    text += '.';
                }
            }
        }
        if (column->allColumns)
            text += '*';
        else
            appendQuoted(text, column->fieldName, column->fieldNameQuoted.holds(column->fieldName));
    }
    if (withFunction)
        text += ')';

    // A bare star cannot carry an alias in SQL, but a call such as COUNT(*) can.
    if (!column->allColumns || withFunction)
        addAliasPart(node, column->alias, column->aliasQuoted);
    finish(node);
    return node;
}

Node YXQueryComponentStringifier_SQL::stringifyComponent_SQLAnyExpressionColumnComponent(
    SQLAnyExpressionColumnComponent* column, int32_t)
{
    Node node;
    node.text = column->expression;
    addAliasPart(node, column->alias, column->aliasQuoted);
    finish(node);
    return node;
}

} // namespace YX
