/*
 * Turns engine notifications into lines of text that a test can compare, and frees the candidate
 * tree and the engine at the end. setLoggingHandlers connects the handlers; they format their
 * arguments and pass the line to write, which appends it to the EngineLog given as the host
 * context. Pointers become text through one name map, shared by all logs until forgetNames empties
 * it. The names and the logs have a mutex each.
 */
#include "support/engine_host.h"

#include <map>
#include <mutex>

namespace YXTest {

namespace {

std::mutex namesLock;
std::map<const void*, std::string> names;

EngineLog& logOf(void* context)
{
    return *static_cast<EngineLog*>(context);
}

std::mutex logLock; // handlers run on the main and background threads

void write(void* context, const std::string& line)
{
    std::lock_guard guard(logLock);
    logOf(context).lines.push_back(line);
}

std::string candidateName(YXIdentifierCandidate* candidate)
{
    if (!candidate)
        return "root";
    return recordOf(candidate).name;
}

void onServer(void* c, uint32_t type) { write(c, "server " + std::to_string(type)); }
void onSchema(void* c, const char* schema) { write(c, std::string("schema ") + schema); }
void onBegun(void* c, YXIdentifierCandidate* candidate) { write(c, "begun " + candidateName(candidate)); }
void onEnded(void* c, YXIdentifierCandidate* candidate) { write(c, "ended " + candidateName(candidate)); }
// The set is read by probing the kinds -1 to 7: one with 0 and 3 shows as {0,3}, an empty one as
// {}, and a kind outside that range does not show.
void onModified(void* c, void* sender, YXIntSet* elements, int32_t layer)
{
    std::string kinds;
    for (int32_t kind = -1; kind <= 7; ++kind)
        if (yx_intSetContains(elements, kind))
            kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
    {
        // This scope ends the lock before write takes the same mutex; a std::mutex must not be
        // locked twice by one thread.
        std::lock_guard guard(logLock);
        logOf(c).sets.push_back(elements);
    }
    write(c, "modified " + name(sender) + " {" + kinds + "} " + std::to_string(layer));
}
void onLayer(void* c, AbstractTopLevelQueryComponent* popped)
{
    if (popped) {
        std::lock_guard guard(logLock);
        logOf(c).popped.push_back(popped);
    }
    write(c, "layer " + name(popped));
}
void onIdentifier(void* c, AbstractQueryComponent* component) { write(c, "identifier " + name(component)); }
void onFocus(void* c, AbstractQueryComponent* component, bool focused)
{
    write(c, "focus " + name(component) + (focused ? " 1" : " 0"));
}

} // namespace

EngineLog::~EngineLog()
{
    for (YXIntSet* set : sets)
        yx_deleteIntSet(set);
}

void EngineLog::add(const std::string& line)
{
    write(this, line);
}

std::vector<std::string> EngineLog::take()
{
    std::lock_guard guard(logLock);
    auto out = std::move(lines);
    // A moved-from vector has no promised content, so the log is emptied explicitly for the lines
    // to come.
    lines.clear();
    return out;
}

void setLoggingHandlers(YXEngine_WIN* engine)
{
    yx_setEngineNotificationHandlers(engine, onServer, onSchema, onBegun, onEnded, onModified, onLayer, onIdentifier,
                                     onFocus);
}

std::string name(const void* p)
{
    if (!p)
        return "null";
    std::lock_guard guard(namesLock);
    auto it = names.find(p);
    // The number is the map's size plus one, so names given with nameObject count too: after one
    // of those, the first unknown pointer is p2.
    if (it == names.end())
        it = names.emplace(p, "p" + std::to_string(names.size() + 1)).first;
    return it->second;
}

void nameObject(const void* p, const std::string& text)
{
    std::lock_guard guard(namesLock);
    names[p] = text;
}

void forgetNames()
{
    std::lock_guard guard(namesLock);
    names.clear();
}

std::string take(char* text)
{
    if (!text)
        return "<null>";
    std::string s = text;
    yx_freeMemory(text);
    return s;
}

YXIdentifierCandidateData recordOf(const YXIdentifierCandidate* candidate)
{
    YXIdentifierCandidateData record{};
    yx_getIdentifierCandidateData(candidate, &record);
    return record;
}

std::vector<YXIdentifierCandidate*> childrenOf(const YXIdentifierCandidate* candidate)
{
    std::vector<YXIdentifierCandidate*> children;
    YXPointerList* list = recordOf(candidate).children;
    for (size_t i = 0; i < yx_getPointerListCount(list); ++i)
        children.push_back(static_cast<YXIdentifierCandidate*>(yx_getPointerListItem(list, i)));
    return children;
}

void deleteCandidateTree(YXIdentifierCandidate* node)
{
    std::vector<YXIdentifierCandidate*> pending{node};
    while (!pending.empty()) {
        YXIdentifierCandidate* n = pending.back();
        pending.pop_back();
        // The children are read before their parent is deleted, because its record cannot be read
        // afterwards.
        for (YXIdentifierCandidate* child : childrenOf(n))
            pending.push_back(child);
        yx_deleteIdentifierCandidate(n);
    }
}

void destroyEngine(YXEngine_WIN* engine)
{
    // Handlers go first, so that the deletions below write nothing to the log. The tree goes
    // before the engine, since its root is reached through the engine.
    yx_setEngineNotificationHandlers(engine, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    deleteCandidateTree(yx_getIdentifierCandidateRoot(engine));
    yx_deleteEngine(engine); // with the statements of its layers
}

} // namespace YXTest
