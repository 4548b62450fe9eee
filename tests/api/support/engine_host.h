#pragma once
// A host's side of an engine for the tests: the eight notification handlers
// writing one line each into a log (the engine's host context), and the
// clean-up that a host owes before it deletes an engine.

#include <cstdint>
#include <string>
#include <vector>

#include <yx/yx.h>

namespace YXTest {

struct EngineLog {
    std::vector<std::string> lines;
    // The sets handed to the element-modified handler, freed by the log.
    std::vector<YXIntSet*> sets;
    std::vector<AbstractTopLevelQueryComponent*> popped;

    ~EngineLog();
    void add(const std::string& line);
    std::vector<std::string> take();
};

// Handlers 1 to 8, writing to the EngineLog that is the host context:
//   "server <type>", "schema <text>", "begun <name or root>", "ended <name or root>",
//   "modified <sender> {<kinds>} <layer>", "layer <popped or null>",
//   "identifier <component>", "focus <component> <0|1>".
// Pointers show as "p" + a number given in order of first appearance, except
// the ones named with name().
void setLoggingHandlers(YXEngine_WIN* engine);
std::string name(const void* p);
void nameObject(const void* p, const std::string& name);
void forgetNames();

// The text of a returned char*, which is freed; "<null>" for null.
std::string take(char* text);

// Deletes a candidate with every candidate below it: the engine deletes
// none, so the host frees those it takes out of the tree and, at the end,
// the tree itself.
void deleteCandidateTree(YXIdentifierCandidate* node);

// Deletes the candidate tree, then the engine with its layers' statements.
void destroyEngine(YXEngine_WIN* engine);

// The children of a candidate through its record.
std::vector<YXIdentifierCandidate*> childrenOf(const YXIdentifierCandidate* candidate);
YXIdentifierCandidateData recordOf(const YXIdentifierCandidate* candidate);

} // namespace YXTest
