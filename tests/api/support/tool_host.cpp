/*
 * Drives an engine as its host would, with a small in-memory catalog as the source of its
 * candidates. The constructor connects the log and registers update, which brings a candidate's
 * children in line with the catalog; parse then loads a statement. The readers find sources, joins
 * and nodes in the current layer and candidates in the tree, asking the engine afresh at each
 * call, so they follow edits. ToolExportTest prepares the test host before the engine is made.
 */
#include "support/tool_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "host/test_host.h"
#include "support/component_host.h"
#include "support/statement_host.h"

namespace YXTest {

namespace {

void onParsed(void* context, bool ok, int32_t, int32_t)
{
    *static_cast<int*>(context) = ok ? 1 : 0;
}

std::string nameOf(const YXIdentifierCandidate* candidate)
{
    return recordOf(candidate).name;
}

} // namespace

// The engine is created before the log member is constructed and gets only its address; the
// handlers are connected in the body, when the log exists.
ToolHost::ToolHost() : engine(yx_createEngine(&log))
{
    setLoggingHandlers(engine);
    yx_setDatabaseServer(engine, 2, 15);
    yx_setCurrentSchema(engine, "s");
    yx_registerIdentifierCandidateChildrenUpdater(engine, this, false, &ToolHost::update);
    log.take();
}

ToolHost::~ToolHost()
{
    destroyEngine(engine);
}

void ToolHost::update(void* context, bool, IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* candidate)
{
    auto* self = static_cast<ToolHost*>(context);
    std::string path;
    // Climbs towards the top, putting each parent's name in front: "t", then "s/t". A null
    // candidate means the root and leaves the path empty.
    for (YXIdentifierCandidate* node = candidate; node; node = yx_getIdentifierCandidateParent(accessor, node))
        path = path.empty() ? nameOf(node) : nameOf(node) + "/" + path;
    const auto found = self->catalog.find(path);
    // A path missing from the catalog counts as one without entries, so the children it still has
    // are removed.
    const std::vector<std::pair<std::string, uint32_t>> entries =
        found == self->catalog.end() ? std::vector<std::pair<std::string, uint32_t>>{} : found->second;
    auto listed = [&](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
    };

    // A child that the catalog still lists keeps its subtree; the others
    // are taken out of the children and freed; new entries are appended.
    YXPointerList* children =
        recordOf(candidate ? candidate : yx_getIdentifierCandidateRoot(self->engine)).children;
    std::vector<std::string> present;
    for (void* item : itemsOf(children)) {
        auto* child = static_cast<YXIdentifierCandidate*>(item);
        const std::string name = nameOf(child);
        // Only names are compared, so a kept child does not take over a type changed in the
        // catalog.
        if (listed(name)) {
            present.push_back(name);
            continue;
        }
        // The child leaves the list before it is freed, so that the list never holds a deleted
        // candidate. Only the top of the removed subtree is noted in freed, for example "s/t/b".
        yx_removePointerFromList(children, child);
        self->freed.push_back(path.empty() ? name : path + "/" + name);
        deleteCandidateTree(child);
    }
    for (const auto& [name, type] : entries) {
        if (std::find(present.begin(), present.end(), name) != present.end())
            continue;
        YXIdentifierCandidate* child = yx_addIdentifierCandidateChild(accessor, candidate);
        yx_setIdentifierCandidateName(accessor, child, name.c_str());
        yx_setIdentifierCandidateType(accessor, child, type);
    }
}

void ToolHost::parse(const std::string& text)
{
    // After the call, -1 means that onParsed did not run and 0 that the text was refused. The
    // callback writes to this local, so it has to run before yx_parseQuery returns, as it does
    // with tasks run at once.
    int parsed = -1;
    yx_parseQuery(engine, &parsed, text.c_str(), onParsed);
    ASSERT_EQ(parsed, 1) << "not parsed: " << text;
    log.take();
}

std::string ToolHost::sql() const
{
    return oneLine(take(yx_stringifyRootTopLevelQueryComponent(engine)));
}

SQLSelectStmtComponent* ToolHost::statement() const
{
    return reinterpret_cast<SQLSelectStmtComponent*>(yx_getCurrentLayerComponent(engine));
}

YXSQLSelectStmtComponentData ToolHost::elements() const
{
    YXSQLSelectStmtComponentData record{};
    yx_getSQLSelectStmtComponentData(statement(), &record);
    return record;
}

YXBinaryTreeNode* ToolHost::root() const
{
    YXELEMSQLSourceExprData record{};
    yx_getELEMSQLSourceExprData(elements().sourceExpr, &record);
    return record.root;
}

SQLAbstractSourceComponent* ToolHost::source(const std::string& name) const
{
    for (void* item : takeItems(yx_collectSourceTreeComponents(root()))) {
        auto* source = static_cast<SQLAbstractSourceComponent*>(item);
        const YXComponentKind kind = yx_getComponentKind(static_cast<AbstractQueryComponent*>(item));
        YXSQLAbstractSourceComponentData named{};
        yx_getSQLAbstractSourceComponentData(source, &named);
        if (named.alias == name)
            return source;
        // A table's own name counts only when it has no alias: in `FROM t AS x` the source is
        // found as "x" and not as "t".
        if (kind == YXComponentKindSQLIdentifierSourceComponent && !*named.alias) {
            YXSQLIdentifierSourceComponentData table{};
            yx_getSQLIdentifierSourceComponentData(static_cast<SQLIdentifierSourceComponent*>(item), &table);
            if (table.objectName == name)
                return source;
        }
    }
    ADD_FAILURE() << "no source " << name;
    return nullptr;
}

std::vector<SQLJoinSourceNodeComponent*> ToolHost::joins() const
{
    std::vector<SQLJoinSourceNodeComponent*> out;
    for (void* item : takeItems(yx_collectSourceTreeJoinNodes(root())))
        out.push_back(static_cast<SQLJoinSourceNodeComponent*>(item));
    return out;
}

YXBinaryTreeNode* ToolHost::nodeOf(const void* value) const
{
    std::vector<YXBinaryTreeNode*> pending{root()};
    while (!pending.empty()) {
        YXBinaryTreeNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        const YXBinaryTreeNodeData data = nodeData(node);
        if (data.value == value)
            return node;
        // The second child is pushed first so that the first is popped first, which makes the walk
        // pre-order. Null children are pushed too and skipped when popped.
        pending.push_back(data.second);
        pending.push_back(data.first);
    }
    return nullptr;
}

YXIdentifierCandidate* ToolHost::candidate(const std::string& path) const
{
    YXIdentifierCandidate* node = yx_getIdentifierCandidateRoot(engine);
    size_t start = 0;
    while (node && start <= path.size()) {
        // For "s/t" this cuts out "s" (0 to 1), then "t" (2 to 3); start becomes 4, past the size
        // of 3, and the loop ends. An empty path looks for a child with an empty name, not for the
        // root.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        YXIdentifierCandidate* next = nullptr;
        for (void* child : itemsOf(recordOf(node).children))
            if (nameOf(static_cast<YXIdentifierCandidate*>(child)) == name)
                next = static_cast<YXIdentifierCandidate*>(child);
        node = next;
        start = end + 1;
    }
    return node;
}

ToolExportTest::FreshTestHost::FreshTestHost()
{
    TestHost::instance().install();
    forgetNames();
}

ToolExportTest::ToolExportTest()
{
    // The body runs after the members are made, so the forgetNames call in FreshTestHost cannot
    // wipe this name.
    nameObject(this, "sender");
}

void ToolExportTest::TearDown()
{
    // gtest calls TearDown before it destroys the fixture, so messages from deleting the engine
    // are not covered by this check.
    EXPECT_TRUE(TestHost::instance().messages().empty());
}

std::string oneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // The cast is needed because isspace is undefined for negative char values. Whitespace
        // inside quoted SQL text shrinks as well.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::vector<std::string> textsOf(const YXStringList* list)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < yx_getStringListCount(list); ++i)
        texts.emplace_back(yx_getStringListItem(list, i));
    return texts;
}

YXStringList* newStringList(const std::vector<std::string>& texts)
{
    YXStringList* list = yx_createStringList();
    for (const std::string& text : texts)
        yx_appendStringToList(list, text.c_str());
    return list;
}

} // namespace YXTest
