/*
 * Plays the host's side of the C interface for the benchmarks: process-wide services as plain
 * functions, and an engine wrapper whose static callbacks get the wrapper back through a context
 * pointer. A parse hands the text to the engine and learns the outcome from a completion, while
 * the engine's requests for children are answered one tree level at a time from a shared list of
 * table names. The services and the table list are set up first, then engines are made.
 */
#include "host_road.h"

#include <stdexcept>

#include "host/quoting.h"

namespace yxbench {

namespace {

// Columns that every table of the full catalog answers with: TPC-DS's tables
// have 18 on average, TPC-H's 8.
constexpr int kColumnsPerTable = 18;

// The list is read whenever a schema node is asked for its children, not copied when an engine is
// made.
std::vector<std::string>& catalogTables()
{
    static std::vector<std::string> tables;
    return tables;
}

void runNow(void* task)
{
    yx_performTask(task);
}

// The pointer handed back goes into a buffer of the calling thread, so it holds only until the
// next quote on that thread.
void quote(const char* name, int32_t databaseType, int32_t databaseVersion, const char** quoted)
{
    static thread_local std::string text;
    text = YX::Test::quoteNameForDialect(name, databaseType, databaseVersion);
    *quoted = text.c_str();
}

bool lightAppearance()
{
    return false;
}

void dropMessage(void*, const char*) {}

YXIdentifierFieldPathPairSet* noForeignKeys(void*, const YXIdentifierObjectPath*, const YXIdentifierObjectPathSet*)
{
    return nullptr;
}

// Writes 1 or -1, so that a 0 left in the caller's variable means no completion came.
void onParsed(void* context, bool ok, int32_t, int32_t)
{
    *static_cast<int*>(context) = ok ? 1 : -1;
}

YXIdentifierCandidateData recordOf(const YXIdentifierCandidate* candidate)
{
    YXIdentifierCandidateData record{};
    yx_getIdentifierCandidateData(candidate, &record);
    return record;
}

void addChild(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* parent, const std::string& name,
              YXIdentifierType type)
{
    YXIdentifierCandidate* child = yx_addIdentifierCandidateChild(accessor, parent);
    yx_setIdentifierCandidateName(accessor, child, name.c_str());
    yx_setIdentifierCandidateType(accessor, child, type);
}

// The tree is the host's to delete, children before their parents.
void deleteTree(YXIdentifierCandidate* root)
{
    std::vector<YXIdentifierCandidate*> pending{root};
    while (!pending.empty()) {
        YXIdentifierCandidate* node = pending.back();
        pending.pop_back();
        YXPointerList* children = recordOf(node).children;
        for (size_t i = 0, n = yx_getPointerListCount(children); i < n; ++i)
            pending.push_back(static_cast<YXIdentifierCandidate*>(yx_getPointerListItem(children, i)));
        yx_deleteIdentifierCandidate(node);
    }
}

} // namespace

void setCatalogTables(std::vector<std::string> tables)
{
    catalogTables() = std::move(tables);
}

void registerHostServices()
{
    yx_registerHostServices(runNow, runNow, quote, lightAppearance, dropMessage, nullptr, nullptr);
}

// The engine gets this object's address as the context of its callbacks, so the object must stay
// where it is for the engine's whole life. The dialect is kept by reference and must outlive it
// too.
HostEngine::HostEngine(const Dialect& dialect, Catalog catalog)
    : engine_(yx_createEngine(this)), dialect_(dialect), catalog_(catalog)
{
    if (!engine_)
        throw std::runtime_error("no engine");
    yx_setEngineNotificationHandlers(engine_, nullptr, nullptr, onBegun, nullptr, onModified, nullptr, nullptr,
                                     nullptr);
    yx_setDatabaseServer(engine_, static_cast<uint32_t>(dialect.type), 0);
    yx_setCurrentSchema(engine_, dialect.schema);
    yx_registerIdentifierCandidateChildrenUpdater(engine_, this, false, updateChildren);
    yx_registerForeignKeySearcher(engine_, this, noForeignKeys);
}

// The root is reached through the engine, so the tree has to go while the engine still exists.
HostEngine::~HostEngine()
{
    deleteTree(yx_getIdentifierCandidateRoot(engine_));
    yx_deleteEngine(engine_);
}

// The completion writes to a local variable, so it has to arrive before yx_parseQuery returns; the
// dispatchers that run each task at once serve this.
bool HostEngine::parse(const std::string& sql)
{
    int outcome = 0;
    yx_parseQuery(engine_, &outcome, sql.c_str(), onParsed);
    return outcome == 1;
}

// The count is never reset; a caller that wants the fetches of a stretch of parses takes the
// difference of two readings.
void HostEngine::onBegun(void* host, YXIdentifierCandidate*)
{
    ++static_cast<HostEngine*>(host)->fetches_;
}

// The set passed in belongs to this handler, which would leak it by merely ignoring the
// notification.
void HostEngine::onModified(void*, void*, YXIntSet* elements, int32_t)
{
    yx_deleteIntSet(elements);
}

// Adds one level per call: a null candidate is the root and gets the schema, type 1 gets the
// tables, type 2 its columns. A table "orders" gets orders_c0 to orders_c17. Nodes of other types
// stay without children.
void HostEngine::updateChildren(void* context, bool, IYXIdentifierCandidateAccessor* accessor,
                                YXIdentifierCandidate* candidate)
{
    auto* host = static_cast<HostEngine*>(context);
    // Whatever the node held is replaced. The nodes taken out would be the
    // host's to delete; after a parse the engine asks only about nodes
    // without children.
    yx_removeIdentifierCandidateChildren(accessor, candidate);
    if (host->catalog_ == Catalog::Empty)
        return;
    if (!candidate) {
        addChild(accessor, nullptr, host->dialect_.schema, 1);
        return;
    }
    const YXIdentifierCandidateData node = recordOf(candidate);
    if (node.type == 1) {
        for (const std::string& table : catalogTables())
            addChild(accessor, candidate, table, 2);
    } else if (node.type == 2) {
        const std::string table = node.name;
        for (int i = 0; i < kColumnsPerTable; ++i)
            addChild(accessor, candidate, table + "_c" + std::to_string(i), 5);
    }
}

} // namespace yxbench
