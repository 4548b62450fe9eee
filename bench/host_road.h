#pragma once
// The road a host takes into the library: the exported C interface alone,
// driven as a host drives it. Host services are registered once, with
// dispatchers that run every task at once on the calling thread; an engine
// has its eight notification handlers (which free what the host owns), its
// database server and schema, a foreign-key searcher and a children updater
// that answers from a catalog.

#include <string>
#include <vector>

#include <yx/yx.h>

#include "road.h"

namespace yxbench {

// Empty: every node answers without children. Full: the root answers with
// the dialect's default schema, the schema with every table of the catalog,
// and each table with its columns.
enum class Catalog { Empty, Full };

// The tables of the full catalog (set before the first engine is made).
void setCatalogTables(std::vector<std::string> tables);

// Registers the host services; once per process, before the first engine.
void registerHostServices();

class HostEngine {
public:
    HostEngine(const Dialect& dialect, Catalog catalog);
    HostEngine(const HostEngine&) = delete;
    HostEngine& operator=(const HostEngine&) = delete;
    // Deletes the candidate tree, then the engine with its statements.
    ~HostEngine();

    // yx_parseQuery with a completion; whether the completion came and said ok.
    bool parse(const std::string& sql);

    // Begun notifications so far: one per children fetch.
    long fetches() const { return fetches_; }

private:
    static void onBegun(void* host, YXIdentifierCandidate* candidate);
    static void onModified(void* host, void* sender, YXIntSet* elements, int32_t layer);
    static void updateChildren(void* host, bool flag, IYXIdentifierCandidateAccessor* accessor,
                               YXIdentifierCandidate* candidate);

    YXEngine_WIN* engine_;
    const Dialect& dialect_;
    Catalog catalog_;
    long fetches_ = 0;
};

} // namespace yxbench
