/*
 * Wraps the library's C exports for one run of the tool: an engine is set up, parses a statement,
 * takes edits and hands the statement to a stringifier. Host services have to be registered first,
 * and they run tasks synchronously, which lets parsing return its result directly. Edits find
 * their sources by searching the engine's current FROM tree again, so a later edit works on what
 * earlier ones left. The two classes own the engine and the range map and release them in their
 * destructors.
 */
#include "tools/yxsql/library_session.h"

#include <cstdio>

#include "host/quoting.h"

namespace YX::Tool {

namespace {

// Runs the task on the calling thread before returning. parse relies on this, because its callback
// writes to a local variable.
void runAtOnce(void* task)
{
    yx_performTask(task);
}

// Names are quoted where the target kind needs it, and only there.
void quoteName(const char* name, int32_t databaseType, int32_t databaseVersion, const char** quoted)
{
    // The caller gets a bare pointer, so the text has to outlive this call. It holds until the
    // next name is quoted on the same thread.
    thread_local std::string text;
    text = Test::quoteNameForDialect(name, databaseType, databaseVersion);
    *quoted = text.c_str();
}

// Goes to standard error to keep messages out of the SQL on standard output.
void showMessage(void*, const char* message)
{
    std::fprintf(stderr, "yxsql: %s\n", message);
}

void onParsed(void* context, bool ok, int32_t, int32_t)
{
    *static_cast<bool*>(context) = ok;
}

// The text of a string list's parts and a last part, joined by ".".
std::string joined(const YXStringList* parts, const std::string& last)
{
    // Parts "db" and "s" with last "t" give "db.s.t"; without parts the result is "t".
    std::string out;
    for (size_t i = 0; i < yx_getStringListCount(parts); ++i)
        out += std::string(yx_getStringListItem(parts, i)) + ".";
    return out + last;
}

// The source that `name` names in the current FROM tree: the first whose
// alias is the name, else the first table whose name, bare or qualified, is.
SQLAbstractSourceComponent* sourceNamed(YXEngine_WIN* engine, const std::string& name)
{
    YXELEMSQLSourceExprData from{};
    yx_getELEMSQLSourceExprData(yx_sourceExprOfTopLevelQueryComponent(engine), &from);
    YXPointerList* sources = yx_collectSourceTreeComponents(from.root);
    SQLAbstractSourceComponent* byAlias = nullptr;
    SQLAbstractSourceComponent* byName = nullptr;
    // An alias ends the search, while a name match is only remembered, since a later source may
    // still have that alias. In FROM t, u AS t the name "t" finds u. Comparison is case-sensitive.
    for (size_t i = 0; i < yx_getPointerListCount(sources) && !byAlias; ++i) {
        auto* source = static_cast<SQLAbstractSourceComponent*>(yx_getPointerListItem(sources, i));
        YXSQLAbstractSourceComponentData named{};
        yx_getSQLAbstractSourceComponentData(source, &named);
        if (name == named.alias) {
            byAlias = source;
        } else if (!byName &&
                   yx_getComponentKind(reinterpret_cast<AbstractQueryComponent*>(source)) ==
                       YXComponentKindSQLIdentifierSourceComponent) {
            YXSQLIdentifierSourceComponentData table{};
            yx_getSQLIdentifierSourceComponentData(reinterpret_cast<SQLIdentifierSourceComponent*>(source), &table);
            if (name == table.objectName || name == joined(table.qualifierPath, table.objectName))
                byName = source;
        }
    }
    // The source found is used after its list is gone: the list is treated as holding pointers,
    // not components.
    yx_deletePointerList(sources);
    return byAlias ? byAlias : byName;
}

// SOURCE.FIELD: the source and the field (the text after the last ".").
bool sourceField(YXEngine_WIN* engine, const std::string& text, SQLAbstractSourceComponent*& source,
                 std::string& field, std::string& error)
{
    // Splitting at the last dot leaves qualifiers with the source: "s.t.f" gives source "s.t" and
    // field "f". "f", ".f" and "t." are rejected.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        error = "'" + text + "' is not SOURCE.FIELD";
        return false;
    }
    source = sourceNamed(engine, text.substr(0, dot));
    field = text.substr(dot + 1);
    if (!source)
        error = "no source '" + text.substr(0, dot) + "' in FROM";
    return source != nullptr;
}

} // namespace

void registerHostServices()
{
    yx_registerHostServices(&runAtOnce, &runAtOnce, &quoteName, nullptr, &showMessage, nullptr, nullptr);
}

LibrarySession::LibrarySession(uint32_t databaseType, const std::string& schema) : engine_(yx_createEngine(nullptr))
{
    yx_setDatabaseServer(engine_, databaseType, 0);
    yx_setCurrentSchema(engine_, schema.c_str());
    // No catalog: the candidate refresh after a parse finds nothing.
    yx_registerIdentifierCandidateChildrenUpdater(engine_, nullptr, false, nullptr);
}

// The root is fetched while the engine still exists to be asked, and deleted after it.
LibrarySession::~LibrarySession()
{
    // The candidate tree is the host's; without a catalog it is its root alone.
    YXIdentifierCandidate* root = yx_getIdentifierCandidateRoot(engine_);
    yx_deleteEngine(engine_);
    yx_deleteIdentifierCandidate(root);
}

bool LibrarySession::parse(const std::string& sql)
{
    // Starts as false, so a parse that never reports back counts as rejected.
    bool ok = false;
    yx_parseQuery(engine_, &ok, sql.c_str(), &onParsed);
    return ok;
}

bool LibrarySession::apply(const Edit& edit, std::string& error)
{
    SQLAbstractSourceComponent* source = nullptr;
    std::string field;
    if (edit.kind == "select" || edit.kind == "deselect") {
        if (!sourceField(engine_, edit.argument, source, field, error))
            return false;
        // The tool export gets the "*" column as an empty field name.
        yx_changeItemComponentFieldSelection(engine_, nullptr, source, field == "*" ? "" : field.c_str(),
                                             edit.kind == "select");
        return true;
    }
    // Any kind other than select and deselect is taken as a link. The split is at the first "=":
    // "t.a=u.k" gives "t.a" and "u.k".
    const size_t equals = edit.argument.find('=');
    SQLAbstractSourceComponent* other = nullptr;
    std::string otherField;
    if (equals == std::string::npos) {
        error = "'" + edit.argument + "' is not A.FIELD=B.FIELD";
        return false;
    }
    // Both ends are resolved before the join is made, so a bad second end leaves the statement
    // unchanged.
    if (!sourceField(engine_, edit.argument.substr(0, equals), source, field, error) ||
        !sourceField(engine_, edit.argument.substr(equals + 1), other, otherField, error))
        return false;
    yx_makeJoinLinkIfNecessary(engine_, nullptr, source, field.c_str(), other, otherField.c_str());
    return true;
}

// Asked of the engine at each call instead of being stored, so it follows the current layer. The
// caller does not own it.
SQLSelectStmtComponent* LibrarySession::statement() const
{
    return reinterpret_cast<SQLSelectStmtComponent*>(yx_getCurrentLayerComponent(engine_));
}

WrittenStatement::WrittenStatement(SQLSelectStmtComponent* statement, uint32_t databaseType,
                                   const std::string& schema)
{
    YXQueryComponentStringifier* writer = yx_createStringifier(databaseType, 0);
    yx_setStringifierSchema(writer, schema.c_str());
    char* text = yx_copyStringifiedComponent(writer, reinterpret_cast<AbstractQueryComponent*>(statement));
    // The text is copied before the library's buffer is freed; a null result leaves it empty.
    if (text)
        text_ = text;
    yx_freeMemory(text);
    // Taken after the writing, whose ranges they are, and before the writer that supplies them is
    // deleted. The map belongs to this object from here on.
    ranges_ = yx_componentRanges(writer);
    yx_deleteStringifier(writer);
}

WrittenStatement::~WrittenStatement()
{
    yx_deleteComponentRanges(ranges_);
}

} // namespace YX::Tool
