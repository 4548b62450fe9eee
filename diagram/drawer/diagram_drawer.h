#pragma once
// The drawer keeps one canvas in step with the query components that the
// host shows, and turns what the user does on the canvas into calls to the
// host. The host asks it to add, update and remove the box of a FROM source
// or the links of a join node, to list a box's fields from the catalog, to
// tick rows, to switch the link mode and to save and restore the layout; the
// drawer fills the handlers of the canvas's context and hands each event to
// one of eighteen host callbacks, with the components it concerns. It holds
// components by reference only and never changes the model.
//
// Every operation works on the canvas that setupDiagram made, while the
// control shows it; before setupDiagram (or while the control shows another
// diagram) the operations do nothing, but for the export and import of
// layouts, which need no canvas.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/code_tables.h"
#include "model/pointer_vector.h"

class DGContext;
class DGControl;
class DGImageResourceProvider;

namespace YX {

class YXDGDiagramSaveLoadHandler;
class YXIdentifierCandidate;

namespace Component {
class AbstractQueryComponent;
namespace SQL {
class SQLAbstractConditionComponent;
class SQLAbstractSourceComponent;
class SQLCompareConditionComponent;
class SQLFieldColumnComponent;
class SQLJoinSourceNodeComponent;
class SQLSubquerySourceComponent;
} // namespace SQL
} // namespace Component

namespace DiagramDG {
class YXDGBaseItemBody;
class YXDGDatabaseItemBody;
class YXDGDiagram;
class YXDGItem;
class YXDGJoinLink;
class YXDGObject;
} // namespace DiagramDG

class YXDGDiagramDrawer {
public:
    using QueryComponent = Component::AbstractQueryComponent;
    using Source = Component::SQL::SQLAbstractSourceComponent;
    using Join = Component::SQL::SQLJoinSourceNodeComponent;
    using Condition = Component::SQL::SQLCompareConditionComponent;
    using FieldColumn = Component::SQL::SQLFieldColumnComponent;
    using Subquery = Component::SQL::SQLSubquerySourceComponent;
    using Item = DiagramDG::YXDGItem;
    using JoinLink = DiagramDG::YXDGJoinLink;

    // The lists the callbacks pass are the library's pointer lists, so a
    // host reaches them through the list exports.
    using SourceList = PointerVector<Source>;
    using ConditionList = PointerVector<Condition>;
    // The source of each field column of a join's conditions.
    using FieldSourceMap = std::map<FieldColumn*, Source*>;
    // A join node and one of its compare conditions, or null for the link
    // between its two boxes.
    using JoinLinkKey = std::pair<Join*, Condition*>;
    using JoinLinkKeys = std::vector<JoinLinkKey>;

    // The host's answers and reports, in this order. Members 3, 13 and 17
    // are questions: the drawer reads what they leave in their arguments.
    struct Callbacks {
        // 1: the canvas got its first child (false) or lost its last (true).
        std::function<void(bool empty)> diagramEmptinessChanged;
        // 2: the user deleted these boxes.
        std::function<void(SourceList& sources)> itemComponentsRemoved;
        // 3: the two sources that the join links, and its other conditions.
        std::function<void(Join*, Source*& left, Source*& right, ConditionList& conditions)>
            findItemComponentsOfJoinComponent;
        // 4: a box header was double-clicked: the box in the control.
        std::function<void(Source*, int32_t x, int32_t y, int32_t width, int32_t height)> itemMenuRequested;
        // 5: the edit button of a subquery box was clicked.
        std::function<void(Subquery*)> subqueryEditRequested;
        // 6: the text a subquery box shows.
        std::function<std::string(Subquery*)> obtainSubqueryText;
        // 7: the host asked for a subquery box's menu.
        std::function<void(Subquery*, int32_t x, int32_t y, int32_t width, int32_t height)> subqueryMenuRequested;
        // 8: a row's check box was toggled ("" for the wildcard row).
        std::function<void(Source*, const std::string& field, bool checked)> changeItemComponentFieldSelection;
        // 9, 10, 11: the host asked for a condition, a grouping or an
        // ordering on a field.
        std::function<void(Source*, const std::string& field, CompareOp)> fieldConditionRequested;
        std::function<void(Source*, const std::string& field)> fieldGroupingRequested;
        std::function<void(Source*, const std::string& field, OrderDirection)> fieldOrderingRequested;
        // 12: a subquery box was added or updated, or the host asked for the
        // sources of the selected boxes.
        std::function<void(const SourceList& sources)> itemComponentsReported;
        // 13: the source of each field column of the join's conditions.
        std::function<void(Join*, FieldSourceMap& fieldSources)> findParentItemComponentOfJoinConditionFieldComponent;
        // 14: a field row was dropped on a row of another box.
        std::function<void(Source*, const std::string& field, Source* other, const std::string& otherField)>
            makeJoinLinkIfNecessary;
        // 15: a link was clicked or double-clicked (flag true), or the host
        // asked (its flag); the point is the badge's centre in the control.
        std::function<void(Join*, Condition*, int32_t x, int32_t y, bool flag)> joinLinkActivated;
        // 16: the user deleted these links.
        std::function<void(const JoinLinkKeys& joins)> removeJoins;
        // 17: which of the sources lie on the left and on the right of the join.
        std::function<void(Join*, const SourceList& sources, SourceList& left, SourceList& right)>
            checkItemComponentsSideOnJoinComponent;
        // 18: a box or link was selected or deselected.
        std::function<void(QueryComponent*, bool selected)> componentSelectionChanged;
    };

    YXDGDiagramDrawer();
    YXDGDiagramDrawer(const YXDGDiagramDrawer&) = delete;
    YXDGDiagramDrawer& operator=(const YXDGDiagramDrawer&) = delete;

    virtual DGContext* getContext() const = 0;
    virtual DGControl* getControl() const = 0;
    virtual DGImageResourceProvider* getImageResourceProvider() const = 0;

protected:
    // A box for a table, expression or subquery source; (-1, -1) places it
    // automatically, any other point of the control gets the middle of its
    // header. A source that has a box already gets that box updated.
    virtual void addItemComponentInDiagram(Source* source, int32_t x, int32_t y);

public:
    virtual void updateItemComponentInDiagram(Source* source);

protected:
    // The links of the join node, brought in line with its conditions.
    virtual void addOrUpdateJoinComponentInDiagram(Join* join);
    // The bodies take the catalog node's kind and field names; the joins
    // with a link at their boxes follow the new rows.
    virtual void updateComponentsOnIdentifierUpdate(std::vector<DiagramDG::YXDGDatabaseItemBody*> bodies,
                                                    YXIdentifierCandidate* candidate);

public:
    // Deletes the canvas it made, which deletes the boxes and links, and
    // leaves none of its handlers in a context that stays.
    virtual ~YXDGDiagramDrawer();

    // Takes the callbacks, fills the context's handlers and, the first time,
    // makes the canvas that the control shows. Needs the context (the
    // diagram's own) and the control.
    virtual void setupDiagram(const Callbacks& callbacks);
    // Empties the canvas; no callback.
    virtual void clearDiagram();
    // Link modes: links between boxes, links between field rows.
    virtual void showItemJoinLinks();
    virtual void showFieldJoinLinks();
    // The canvas colour of the appearance the host shows now.
    virtual void applyAppearance();
    virtual void scrollToOrigin();
    // A join node gets its links, a bracket nothing, any other source a box.
    virtual void addComponentInDiagram(Source* source, int32_t x, int32_t y);
    // Takes the source's box off the canvas and deletes it; no callback.
    virtual void removeItemComponentInDiagram(Source* source);
    virtual void updateComponentInDiagram(Source* source);
    // The sources with a box and the join nodes with a link, each once, by
    // pointer value.
    virtual std::vector<QueryComponent*> getComponentsInDiagram();
    // A table box takes the source's names and the fields of its catalog node.
    virtual void updateItemComponentIdentifier(Source* source, YXIdentifierCandidate* candidate);
    // Clears every row of the source's box, then ticks the named ones ("" is
    // the wildcard row).
    virtual void setItemFieldSelection(Source* source, const std::vector<std::string>& names);
    // Every table box of the schema or table that the catalog node names.
    virtual void updateAllComponentsUsingIdentifier(YXIdentifierCandidate* candidate);
    // Requests from the host, answered through members 4, 15, 7, 9, 10, 11.
    virtual void requestItemMenu(Item* item);
    virtual void activateJoinLink(JoinLink* link, bool flag);
    virtual void requestSubqueryMenu(Item* item);
    virtual void requestFieldCondition(Item* item, const std::string& field, CompareOp op);
    virtual void requestFieldGrouping(Item* item, const std::string& field);
    virtual void requestFieldOrdering(Item* item, const std::string& field, OrderDirection direction);
    // Layouts under a host key (never 0), and their export as JSON text.
    virtual void saveDiagramLayout(uint64_t key);
    virtual void restoreDiagramLayout(uint64_t key);
    virtual std::string exportDiagramLayouts(const std::map<uint64_t, std::vector<std::string>>& idsByKey);
    virtual void importDiagramLayouts(const std::string& text,
                                      const std::map<uint64_t, std::vector<std::string>>& idsByKey);

    // The source whose box is the item; null when none is.
    static Source* findComponentByItem(const std::map<Source*, Item*>& items, const Item* item);
    // The sources of the selected boxes, by pointer value, to member 12.
    void reportSelectedSources();
    // The canvas of the operations: the one setupDiagram made, while the
    // control shows it; else null.
    DiagramDG::YXDGDiagram* getCanvas() const;

    // Read them; only the drawer changes them.
    std::map<Source*, Item*> itemsBySource;
    std::map<JoinLinkKey, JoinLink*> joinLinksByComponent;
    Callbacks callbacks;
    std::unique_ptr<YXDGDiagramSaveLoadHandler> saveLoadHandler;

private:
    // What the drawer knows of a link beside its key: the instance ids of
    // the join and the condition when the link was made, to tell a live
    // component from one that went (ids are never reused).
    struct JoinLinkEntry {
        JoinLinkKey key;
        int32_t joinId = -1;
        int32_t conditionId = -1;
    };
    class JoinLinkRun;

    // Context handlers.
    void itemsWillBeRemoved(const Callbacks& callbacks, const std::vector<Item*>& items);
    void joinLinksWillBeRemoved(const Callbacks& callbacks, const std::vector<JoinLink*>& links);
    void objectSelectionChanged(const Callbacks& callbacks, DiagramDG::YXDGObject* object, bool selected);
    void fieldDroppedOnField(Item* item, const std::string& field, Item* other, const std::string& otherField);
    void itemHeaderDoubleClicked(DiagramDG::YXDGBaseItemBody* body);
    void joinLinkActivated(const Callbacks& callbacks, JoinLink* link, bool flag);

    // Link mode 1 (links between boxes) or 2 (between field rows).
    void showJoinLinks(int32_t mode);
    // The box of a new source (not yet on the canvas), or null for a kind
    // that gets none.
    DiagramDG::YXDGBaseItemBody* makeBody(Source* source);
    void placeItem(DiagramDG::YXDGDiagram* canvas, Item* item, int32_t x, int32_t y);
    // The item's rect (0, 0, width, height) in the control.
    void itemRectInControl(const Item* item, int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;
    Item* itemOf(const Source* source) const;

    // The bookkeeping of links: every link of the map goes in and out here.
    void enterJoinLink(const JoinLinkKey& key, JoinLink* link);
    void forgetJoinLink(JoinLink* link);
    // Forgets the link, takes it off the canvas and deletes it.
    void dropJoinLink(DiagramDG::YXDGDiagram* canvas, JoinLink* link);
    // Whether the join and condition of the entry still live.
    static bool isLive(const JoinLinkEntry& entry);
    // The live entry of the link; null for a link the drawer does not hold,
    // or whose join or condition went.
    const JoinLinkEntry* liveEntryOf(const JoinLink* link) const;
    // Drops the links whose join or condition went: of one join, or all.
    void dropDeadJoinLinksOf(DiagramDG::YXDGDiagram* canvas, Join* join);
    void dropDeadJoinLinks(DiagramDG::YXDGDiagram* canvas);

    std::unique_ptr<DiagramDG::YXDGDiagram> canvas_;
    std::map<const JoinLink*, JoinLinkEntry> joinLinkEntries_;
};

} // namespace YX
