/*
 * Draws the diagram of one parsed statement and writes it to a file. The function at the end
 * switches text measuring to cairo, keeps the diagram object alive for one block and switches
 * measuring back. The object adds the boxes, fills their fields and ticks, adds the joins and then
 * moves the boxes into columns by way of an exported layout. Meanwhile the drawer asks its
 * questions through static functions, which get the object back as their host pointer and answer
 * from the statement's sources.
 */
#include "tools/yxsql/diagram_output.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "tools/diagram_host/join_columns.h"
#include "tools/yxsql/layout_text.h"
#include "tools/yxsql/library_session.h"
#include "tools/yxsql/statement_sources.h"

namespace YX::Tool {

namespace {

// Catalog types: a schema, a table, the fields of a subquery.
constexpr uint32_t SchemaType = 1;
constexpr uint32_t TableType = 2;
constexpr uint32_t SubqueryFieldsType = 5;
// Passed for both coordinates to leave the placing of a box to the drawer.
constexpr int32_t Automatic = -1;
// The view while the boxes are added; the picture is sized to the boxes.
constexpr int32_t InitialWidth = 1600, InitialHeight = 900;
// Room around the boxes.
constexpr int32_t Margin = 40;
// Where the drawer starts its row of boxes, and so the columns.
constexpr int32_t ArrangementStart = 40;
// Long enough for the highlight of new links to play out.
constexpr int64_t LinkHighlightMs = 2600;

template <class To, class From>
To* as(From* p)
{
    return reinterpret_cast<To*>(p);
}

// A subquery box shows its statement on a few lines: as one run of words.
std::string oneLine(const std::string& text)
{
    // A run of white space becomes one space and leading space is dropped: "SELECT a", a line
    // break, two spaces and "FROM t" give "SELECT a FROM t". Literals are not spared, so the
    // result is for display and not for parsing again.
    std::string line;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!space)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

std::string aliasOf(SQLAbstractSourceComponent* source)
{
    YXSQLAbstractSourceComponentData data;
    yx_getSQLAbstractSourceComponentData(source, &data);
    return data.alias;
}

// The diagram of one statement: a context, a control, a drawer whose
// questions the join tools answer and whose reports go unanswered (no user
// acts on it), and the catalog nodes it was given.
class ExportedDiagram {
public:
    // The members are initialised in the order of their declaration, which puts sources_ before
    // the drawer whose questions it answers.
    ExportedDiagram(YXEngine_WIN* engine, SQLSelectStmtComponent* statement, uint32_t databaseType,
                    const std::string& schema)
        : engine_(engine),
          statement_(statement),
          databaseType_(databaseType),
          schema_(schema),
          sources_(statement),
          context_(yx_createDiagramContext()),
          control_(yx_createDiagramControl(InitialWidth, InitialHeight)),
          drawer_(yx_createDiagramDrawer(this))
    {
        yx_setDiagramDrawerContext(drawer_, as<DGContext>(context_));
        yx_setDiagramDrawerControl(drawer_, control_);
        // The callbacks are told apart by position alone, so a null holds the place of a question
        // left unanswered. Moving one entry would connect a function to another question.
        yx_setupDiagram(drawer_, nullptr, nullptr, &ExportedDiagram::joined, nullptr, nullptr,
                        &ExportedDiagram::subqueryText, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &ExportedDiagram::fieldSources, nullptr, nullptr, nullptr, &ExportedDiagram::sides,
                        nullptr);
    }

    ~ExportedDiagram()
    {
        // The drawer and the context live for the process; the canvas
        // leaves the view that goes.
        yx_clearDiagram(drawer_);
        // The drawer outlives this object, so it must let go of the control before the control is
        // deleted.
        yx_setDiagramDrawerControl(drawer_, nullptr);
        yx_deleteDiagramControl(control_);
        // The nodes go last, after the diagram that was filled from them has been cleared.
        for (YXIdentifierCandidate* node : catalog_)
            yx_deleteIdentifierCandidate(node);
    }

    void build()
    {
        // Boxes come first, then their fields, then the joins, because a link needs the boxes and
        // fields at its ends to be there.
        for (SQLAbstractSourceComponent* source : sources_.leaves())
            yx_addComponentInDiagram(drawer_, source, Automatic, Automatic);
        listFields();
        for (const StatementSources::Join& join : sources_.joins())
            yx_addComponentInDiagram(drawer_, as<SQLAbstractSourceComponent>(join.join), Automatic, Automatic);
        arrangeByJoins();
        yx_advanceDiagramClock(LinkHighlightMs);
        int32_t width = 0, height = 0;
        yx_getDiagramControlContentSize(control_, &width, &height);
        // The margin is added on the right and at the bottom: content of 700 by 300 gives a view
        // of 740 by 340. With no content the view is still 40 by 40.
        yx_setDiagramControlViewSize(control_, std::max(width + Margin, Margin), std::max(height + Margin, Margin));
        yx_scrollToOrigin(drawer_);
    }

    bool render(const std::string& path) { return yx_renderDiagramControl(control_, path.c_str()); }

private:
    // The cast is unchecked. It holds because the drawer was created with this object as its host.
    static ExportedDiagram& of(void* host) { return *static_cast<ExportedDiagram*>(host); }

    // Finds the record that pairs a join component with its tree node. Null means that the join is
    // not one of this statement's, and the callbacks below then leave their output as it was.
    const StatementSources::Join* joinOf(const SQLJoinSourceNodeComponent* join) const
    {
        for (const StatementSources::Join& j : sources_.joins())
            if (j.join == join)
                return &j;
        return nullptr;
    }

    // Needs the join component alone, unlike the next two answers, which need its tree node and so
    // go through joinOf().
    static void joined(void* host, SQLJoinSourceNodeComponent* join, SQLAbstractSourceComponent** left,
                       SQLAbstractSourceComponent** right, YXPointerList* conditions)
    {
        yx_findItemComponentsOfJoinComponent(of(host).engine_, join, left, right, conditions);
    }

    static void fieldSources(void* host, SQLJoinSourceNodeComponent* join, YXJoinFieldSourceMap* map)
    {
        if (const StatementSources::Join* j = of(host).joinOf(join))
            yx_findParentItemComponentOfJoinConditionFieldComponent(j->node, map);
    }

    static void sides(void* host, SQLJoinSourceNodeComponent* join, const YXPointerList* sources, YXPointerList* left,
                      YXPointerList* right)
    {
        if (const StatementSources::Join* j = of(host).joinOf(join))
            yx_checkItemComponentsSideOnJoinComponent(of(host).sources_.root(), j->node, sources, left, right);
    }

    // Returns a block from the library's allocator that passes to the caller; nothing here frees
    // it. Null means that the subquery has no statement or that the allocation failed.
    static char* subqueryText(void* host, SQLSubquerySourceComponent* subquery)
    {
        ExportedDiagram& self = of(host);
        YXSQLSubquerySourceComponentData data;
        yx_getSQLSubquerySourceComponentData(subquery, &data);
        if (!data.statement)
            return nullptr;
        // oneLine() returns its own string, so the text stays valid after the temporary
        // WrittenStatement is gone.
        const std::string text =
            oneLine(WrittenStatement(data.statement, self.databaseType_, self.schema_).text());
        char* block = static_cast<char*>(yx_allocateMemory(text.size() + 1));
        if (block)
            std::memcpy(block, text.c_str(), text.size() + 1);
        return block;
    }

    YXIdentifierCandidate* candidate(const std::string& name, uint32_t type, YXIdentifierCandidate* parent,
                                     uint64_t userData = 0)
    {
        YXIdentifierCandidate* node = yx_createIdentifierCandidate(parent);
        // Recorded at once, so that the destructor deletes the node whatever is done with it
        // later.
        catalog_.push_back(node);
        YXIdentifierCandidateData record{};
        // The record is read before it is written back, so the members not set here keep the
        // values that the node was created with.
        yx_getIdentifierCandidateData(node, &record);
        record.name = name.c_str();
        record.type = type;
        record.userData = userData;
        yx_setIdentifierCandidateData(node, &record);
        if (parent) {
            YXIdentifierCandidateData above;
            yx_getIdentifierCandidateData(parent, &above);
            // The node is also entered in its parent's list of children, which is how a table or
            // subquery comes to hold its fields.
            yx_appendPointerToList(above.children, node);
        }
        return node;
    }

    // Each box's fields from a catalog made of the names the statement
    // uses, then the ticks of the fields it selects.
    void listFields()
    {
        for (SQLAbstractSourceComponent* source : sources_.leaves()) {
            const YXComponentKind kind = yx_getComponentKind(as<AbstractQueryComponent>(source));
            if (kind == YXComponentKindSQLIdentifierSourceComponent) {
                YXSQLIdentifierSourceComponentData table;
                yx_getSQLIdentifierSourceComponentData(as<SQLIdentifierSourceComponent>(source), &table);
                const size_t qualifiers = yx_getStringListCount(table.qualifierPath);
                // Only the last qualifier names the schema: for db.sales.orders it is sales. A
                // table without qualifiers gets a schema with an empty name. Two tables of one
                // schema get a schema node each.
                YXIdentifierCandidate* schema = candidate(
                    qualifiers ? yx_getStringListItem(table.qualifierPath, qualifiers - 1) : "", SchemaType, nullptr);
                YXIdentifierCandidate* node = candidate(table.objectName, TableType, schema);
                for (const std::string& name : sources_.fieldsOf(source))
                    candidate(name, 0, node);
                yx_updateItemComponentIdentifier(drawer_, source, node);
            } else if (kind == YXComponentKindSQLSubquerySourceComponent) {
                // The source's address goes along as user data, which keeps two subqueries with
                // the same alias apart.
                YXIdentifierCandidate* node =
                    candidate(aliasOf(source), SubqueryFieldsType, nullptr, reinterpret_cast<uintptr_t>(source));
                for (const std::string& name : sources_.fieldsOf(source))
                    candidate(name, 0, node);
                yx_updateAllComponentsUsingIdentifier(drawer_, node);
            }
            // Done for expressions too, although they get no catalog fields above. The list
            // belongs to this function and is deleted after the call.
            YXStringList* ticks = yx_createStringList();
            for (const std::string& name : sources_.ticksOf(source))
                yx_appendStringToList(ticks, name.c_str());
            yx_setItemFieldSelection(drawer_, source, ticks);
            yx_deleteStringList(ticks);
        }
    }

    // The boxes in columns along the joins (JoinColumns), through a layout
    // that the drawer exports, yxsql moves and the drawer imports and
    // restores, as a host moves any box. Nothing moves when a box has no names that a
    // layout could find it by.
    void arrangeByJoins()
    {
        // The statement's address serves as the key of the layout. Saving and restoring must use
        // the same one.
        const auto key = uint64_t(reinterpret_cast<uintptr_t>(statement_));
        YXStringList* prefix = yx_createStringList();
        // The same map serves the export and the import, so it is kept until the layout is back
        // and must be deleted on both ways out.
        YXAliasPathMap* ids = yx_obtainTopLevelQueryComponentAliasPaths(as<AbstractTopLevelQueryComponent>(statement_),
                                                                        prefix);
        yx_deleteStringList(prefix);
        yx_saveDiagramLayout(drawer_, key);
        char* exported = yx_exportDiagramLayouts(drawer_, ids);
        // A null export becomes an empty string. The copy is taken before the exported block is
        // freed.
        const std::string json = exported ? exported : "";
        yx_freeMemory(exported);
        const std::vector<LayoutBox> boxes = layoutBoxes(json);

        // The box of each source: by alias, else (a table without alias) by
        // its table name, in the order of the boxes.
        std::map<SQLAbstractSourceComponent*, size_t> boxOf;
        // Keeps a box from being matched twice. In FROM t, t both sources have the same names, so
        // the first takes the first box and the second the next one.
        std::vector<bool> taken(boxes.size());
        for (SQLAbstractSourceComponent* source : sources_.leaves()) {
            std::string alias = aliasOf(source), name;
            if (yx_getComponentKind(as<AbstractQueryComponent>(source)) == YXComponentKindSQLIdentifierSourceComponent) {
                YXSQLIdentifierSourceComponentData table;
                yx_getSQLIdentifierSourceComponentData(as<SQLIdentifierSourceComponent>(source), &table);
                name = table.objectName;
            }
            // Alias and name must both agree. A source that is not a table is compared with an
            // empty name.
            for (size_t i = 0; i < boxes.size(); ++i)
                if (!taken[i] && boxes[i].alias == alias && boxes[i].name == name) {
                    taken[i] = true;
                    boxOf[source] = i;
                    break;
                }
        }
        const bool named = std::all_of(boxes.begin(), boxes.end(), [](const LayoutBox& b) {
            return !b.alias.empty() || !b.name.empty();
        });
        // One box without a name or without a source is enough to give up, since a partial move
        // could put columns on top of boxes that stayed.
        if (boxes.empty() || !named || boxOf.size() != boxes.size()) {
            yx_deleteAliasPathMap(ids);
            return;
        }

        // The boxes in FROM order, and the pairs that the links join.
        std::vector<SQLAbstractSourceComponent*> order;
        // Two numberings meet here: indexOf counts sources in FROM order, as the columns do, and
        // boxOf holds positions in the layout.
        std::map<SQLAbstractSourceComponent*, size_t> indexOf;
        std::vector<JoinColumns::Size> sizes;
        for (SQLAbstractSourceComponent* source : sources_.leaves())
            if (auto it = boxOf.find(source); it != boxOf.end()) {
                indexOf[source] = order.size();
                order.push_back(source);
                sizes.push_back({boxes[it->second].width, boxes[it->second].height});
            }
        std::vector<std::pair<size_t, size_t>> links;
        for (const StatementSources::Join& join : sources_.joins()) {
            // Type 1 is the comma, which gives no pair to the columns.
            if (join.joinType == 1)
                continue;
            SQLAbstractSourceComponent *left = nullptr, *right = nullptr;
            // The call wants a list for the conditions. Only the two ends matter here, so it is
            // thrown away.
            YXPointerList* others = yx_createPointerList();
            yx_findItemComponentsOfJoinComponent(engine_, join.join, &left, &right, others);
            yx_deletePointerList(others);
            if (left && right && indexOf.count(left) && indexOf.count(right))
                links.emplace_back(indexOf[left], indexOf[right]);
        }
        const JoinColumns columns(sizes, links, ArrangementStart);
        // Goes back from FROM order to layout order: if the first source has box 2, places[2]
        // receives columns.places[0].
        std::vector<JoinColumns::Place> places(boxes.size());
        for (size_t i = 0; i < order.size(); ++i)
            places[boxOf[order[i]]] = columns.places[i];
        const int32_t groupLeft = columns.right, bottom = columns.bottom;

        const std::string moved = rewriteLayout(json, [&](int index, const std::string& field, int64_t value) -> int64_t {
            // A negative index stands for the layout's own values, others for a box. The size only
            // grows: a right edge of 900 asks for a width of at least 940, and a wider layout
            // keeps its own. The scroll position returns to the corner.
            if (index < 0) {
                if (field == "Width") return std::max<int64_t>(value, groupLeft + Margin);
                if (field == "Height") return std::max<int64_t>(value, bottom + Margin);
                if (field == "X" || field == "Y") return 0;
                return value;
            }
            // An index without a place keeps its value.
            if (size_t(index) >= places.size()) return value;
            if (field == "X") return places[size_t(index)].x;
            if (field == "Y") return places[size_t(index)].y;
            return value;
        });
        // The import hands over the moved layout and the restore applies it to the boxes, so the
        // order matters.
        yx_importDiagramLayouts(drawer_, moved.c_str(), ids);
        yx_restoreDiagramLayout(drawer_, key);
        yx_deleteAliasPathMap(ids);
    }

    YXEngine_WIN* engine_;
    SQLSelectStmtComponent* statement_;
    uint32_t databaseType_;
    std::string schema_;
    StatementSources sources_;
    YXDGContext* context_;
    DGControl* control_;
    YXDGDiagramDrawer_WIN* drawer_;
    // Owned here as raw pointers, schemas and fields included, and deleted by the destructor.
    std::vector<YXIdentifierCandidate*> catalog_;
};

} // namespace

// Returns whether the picture was written. On false, error says why; on true it is left as it was.
bool writeStatementDiagram(YXEngine_WIN* engine, SQLSelectStmtComponent* statement, uint32_t databaseType,
                           const std::string& schema, const std::string& path, std::string& error)
{
    // Text is measured as cairo draws it, before anything is laid out.
    if (!yx_measureDiagramTextWithCairo(true)) {
        error = "this build draws no pictures (it has no cairo)";
        return false;
    }
    bool written = false;
    {
        // The block ends the diagram's life before measuring is switched back, so its layout,
        // drawing and clearing all run under the same measure.
        ExportedDiagram diagram(engine, statement, databaseType, schema);
        diagram.build();
        written = diagram.render(path);
    }
    yx_measureDiagramTextWithCairo(false);
    if (!written)
        error = "cannot write " + path;
    return written;
}

} // namespace YX::Tool
