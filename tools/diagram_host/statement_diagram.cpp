/*
 * Builds the diagram of one SELECT statement without a user. The source tree is flattened into
 * leaves_, where each join covers a run of neighbouring indexes kept in sides_; the drawer's
 * callbacks and the arrangement by joins resolve fields and sides through these ranges. build()
 * reads the tree, adds the boxes, lists their fields and then adds the joins, so the ranges exist
 * before a join reaches the drawer. showAllBoxes() then fits the view to the result, so it belongs
 * after build().
 */
#include "tools/diagram_host/statement_diagram.h"

#include "tools/diagram_host/join_columns.h"

#include <algorithm>

#include "diagram/boxes/item.h"
#include "diagram/boxes/text_based_item_body.h"
#include "diagram/canvas/box_placement.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_save_load_handler.h"
#include "diagram/links/join_link.h"
#include "model/component_type_test.h"
#include "model/condition_walk.h"
#include "model/elements.h"
#include "model/source_tree_walk.h"
#include "platform/libdg/dg_timer.h"
#include "platform/libpj/hu_json.h"

namespace YX::Tool {

using namespace Component::SQL;
using Component::AbstractQueryComponent;
using Component::TypeTest;

namespace {

// Catalog types: a schema, a table, the fields of a subquery.
constexpr IdentifierType SchemaType = 1;
constexpr IdentifierType TableType = 2;
constexpr IdentifierType SubqueryFieldsType = 5;
// Where the drawer puts a box itself.
constexpr int32_t Automatic = -1;
// The boxes arranged by joins start where the drawer's row starts.
constexpr int32_t ArrangementStart = DiagramDG::YXDGBoxPlacement::Start.x;
// The layout key of the arrangement.
constexpr uint64_t ArrangementKey = 1;
// The view while the boxes are added; build() sizes it to the boxes.
constexpr DGSize InitialView{1600, 900};

// The kinds of source that get a box. Joins and other nodes merely give the tree its structure.
bool isLeaf(const TypeTest& type) {
    return type.as<SQLIdentifierSourceComponent>() || type.as<SQLSubquerySourceComponent>() ||
           type.as<SQLAnyExpressionSourceComponent>();
}

// Keeps the order of first appearance, which becomes the order of the fields in a box. The search
// is linear.
void appendUnique(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Calls f for every field column under a component: columns, condition
// chains with their operands and brackets. Iterative over chains.
template <class F>
void forEachField(AbstractQueryComponent* component, F&& f) {
    // An explicit stack, so a long chain of conditions costs no call depth. Null entries may be
    // pushed freely, as they are dropped when popped.
    std::vector<AbstractQueryComponent*> pending{component};
    while (!pending.empty()) {
        AbstractQueryComponent* c = pending.back();
        pending.pop_back();
        if (!c) continue;
        const TypeTest type(c);
        if (auto* field = type.as<SQLFieldColumnComponent>()) {
            f(field);
            continue;
        }
        // The next condition goes in first and so comes out last, after everything inside the
        // current one.
        if (auto* condition = dynamic_cast<SQLAbstractConditionComponent*>(c)) pending.push_back(condition->next);
        if (auto* value = type.as<SQLConditionValueComponent>())
            for (AbstractQueryComponent* v : value->values) pending.push_back(v);
        else if (auto* compare = type.as<SQLCompareConditionComponent>()) {
            // Right before left, so that the left operand is visited first.
            pending.push_back(compare->right);
            pending.push_back(compare->left);
        } else if (auto* bracket = type.as<SQLBracketedConditionComponent>())
            pending.push_back(bracket->inner);
    }
}

} // namespace

// The callbacks capture this, so the object has to stay at its address for as long as the drawer
// may call them. Context and control are set before setupDiagram.
StatementDiagram::StatementDiagram(SQLSelectStmtComponent* statement, SubqueryText subqueryText)
    : statement_(statement), subqueryText_(std::move(subqueryText)), control_(InitialView) {
    drawer_.context = &context_;
    drawer_.control = &control_;
    drawer_.setupDiagram(callbacks());
}

StatementDiagram::~StatementDiagram() = default;

YXDGDiagramDrawer::Callbacks StatementDiagram::callbacks() {
    using Drawer = YXDGDiagramDrawer;
    Drawer::Callbacks c;
    // No user acts on this diagram: the reports need no answer.
    c.itemMenuRequested = [](Source*, int32_t, int32_t, int32_t, int32_t) {};
    c.subqueryEditRequested = [](Drawer::Subquery*) {};
    c.subqueryMenuRequested = [](Drawer::Subquery*, int32_t, int32_t, int32_t, int32_t) {};
    c.fieldConditionRequested = [](Source*, const std::string&, CompareOp) {};
    c.fieldGroupingRequested = [](Source*, const std::string&) {};
    c.fieldOrderingRequested = [](Source*, const std::string&, OrderDirection) {};
    c.itemComponentsReported = [](const Drawer::SourceList&) {};
    c.makeJoinLinkIfNecessary = [](Source*, const std::string&, Source*, const std::string&) {};
    c.joinLinkActivated = [](Join*, Drawer::Condition*, int32_t, int32_t, bool) {};
    c.componentSelectionChanged = [](Drawer::QueryComponent*, bool) {};
    // A subquery without a statement has an empty text; subqueryText_ is not called for it.
    c.obtainSubqueryText = [this](Drawer::Subquery* subquery) {
        return subquery->statement ? subqueryText_(subquery->statement) : std::string();
    };
    // Looks just among the leaves below this join. A field that resolves to none of them gets no
    // entry in the map, and a join that readFromTree() has not met leaves the map as it was.
    c.findParentItemComponentOfJoinConditionFieldComponent = [this](Join* join, Drawer::FieldSourceMap& fields) {
        auto it = sides_.find(join);
        if (it == sides_.end()) return;
        const JoinSides& sides = it->second;
        forEachField(join->condition, [&](SQLFieldColumnComponent* field) {
            if (Source* source = sourceOf(field, sides.begin, sides.end)) fields[field] = source;
        });
    };
    // Splits the given sources by the join's two runs of leaves. A source outside the join lands
    // in neither list.
    c.checkItemComponentsSideOnJoinComponent = [this](Join* join, const Drawer::SourceList& sources,
                                                      Drawer::SourceList& left, Drawer::SourceList& right) {
        auto it = sides_.find(join);
        if (it == sides_.end()) return;
        const JoinSides& sides = it->second;
        for (Source* source : sources) {
            if (holds(source, sides.begin, sides.middle)) left.push_back(source);
            if (holds(source, sides.middle, sides.end)) right.push_back(source);
        }
    };
    c.findItemComponentsOfJoinComponent = [this](Join* join, Source*& left, Source*& right,
                                                 Drawer::ConditionList&) { joinedSources(join, left, right); };
    return c;
}

// Finds the two boxes that a join's link connects. Both results are null if the join is unknown,
// or if no comparison spans it and one of its sides has no leaves.
void StatementDiagram::joinedSources(Join* join, Source*& left, Source*& right) const {
    left = right = nullptr;
    auto it = sides_.find(join);
    if (it == sides_.end()) return;
    const JoinSides& sides = it->second;
    // The sources of the first comparison across the join, else the sources
    // next to it.
    forEachComparison(join->condition, [&](SQLCompareConditionComponent* compare) {
        SQLFieldColumnComponent* lf = operandField(compare->left);
        SQLFieldColumnComponent* rf = operandField(compare->right);
        Source* a = lf ? sourceOf(lf, sides.begin, sides.end) : nullptr;
        Source* b = rf ? sourceOf(rf, sides.begin, sides.end) : nullptr;
        // The walk cannot be stopped early, so comparisons after the first match are ignored here.
        // One with a constant or an unresolved field on either side does not count.
        if (left || !a || !b) return;
        // The sides follow the tree and not the way the comparison is written: for a JOIN b ON
        // b.id = a.id the second branch makes a the left source.
        if (holds(a, sides.begin, sides.middle) && holds(b, sides.middle, sides.end)) {
            left = a;
            right = b;
        } else if (holds(b, sides.begin, sides.middle) && holds(a, sides.middle, sides.end)) {
            left = b;
            right = a;
        }
    });
    // For (a JOIN b) JOIN c the outer join has begin 0, middle 2 and end 3, so without a usable
    // comparison it links b (index 1) with c (index 2).
    if (!left && sides.begin < sides.middle && sides.middle < sides.end) {
        left = leaves_[sides.middle - 1];
        right = leaves_[sides.middle];
    }
}

// The range is half-open: begin belongs to it, end does not. A source that is not among the leaves
// is never held.
bool StatementDiagram::holds(const Source* source, size_t begin, size_t end) const {
    auto it = leafIndex_.find(source);
    return it != leafIndex_.end() && it->second >= begin && it->second < end;
}

// Resolves a field to a source within the given run of leaves, or to null. A source already set on
// the field decides alone: if it lies outside the run, the qualifier is not tried.
StatementDiagram::Source* StatementDiagram::sourceOf(const SQLFieldColumnComponent* field, size_t begin,
                                                      size_t end) const {
    if (field->source) return holds(field->source, begin, end) ? field->source : nullptr;
    if (field->qualifierPath.empty()) return nullptr;
    // The source whose alias (or, without alias, table name) the qualifier
    // ends with.
    const std::string& name = field->qualifierPath.back();
    // The first match in FROM order wins, and names are compared exactly, letter case included. An
    // alias hides the table name: with FROM t AS x, the qualifier x matches and t does not.
    for (size_t i = begin; i < end; ++i) {
        Source* source = leaves_[i];
        if (!source->alias.empty() && source->alias == name) return source;
        auto* table = TypeTest(source).as<SQLIdentifierSourceComponent>();
        if (table && table->alias.empty() && table->objectName == name) return source;
    }
    return nullptr;
}

// Fills leaves_, leafIndex_, joins_ and sides_. It appends without clearing, so it is meant to run
// once per diagram.
void StatementDiagram::readFromTree() {
    // Pre-order, a join's first subtree before its second: the leaves below
    // a join are a run of leaves_, its first subtree's before its second's.
    struct Step {
        const YXSourceTreeNode* node;
        int stage; // 0 entering, 1 between the subtrees, 2 leaving
    };
    // Without a FROM clause the one pending step has a null node, and all lists stay empty.
    const YXSourceTreeNode* root = statement_->sourceExpr ? statement_->sourceExpr->root : nullptr;
    std::vector<Step> pending{{root, 0}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        if (!step.node || !step.node->value) continue;
        const TypeTest type(step.node->value);
        auto* join = type.as<SQLJoinSourceNodeComponent>();
        // The first subtree is done, so the next free index is where the second one starts. For (a
        // JOIN b) JOIN c the inner join gets 0, 1, 2 and the outer one 0, 2, 3 as begin, middle
        // and end.
        if (step.stage == 1) {
            sides_[join].middle = leaves_.size();
            // The leaving step lies below the second subtree on the stack, so end is read after
            // all of that subtree's leaves are in.
            pending.push_back({step.node, 2});
            pending.push_back({step.node->second, 0});
        } else if (step.stage == 2) {
            sides_[join].end = leaves_.size();
        } else if (isLeaf(type)) {
            leafIndex_.emplace(step.node->value, leaves_.size());
            leaves_.push_back(step.node->value);
        } else if (join) {
            // Joins are recorded on entry, so an outer join comes before the joins inside it.
            joins_.push_back(join);
            sides_[join].begin = leaves_.size();
            pending.push_back({step.node, 1});
            pending.push_back({step.node->first, 0});
        } else {
            // A node that is neither a box nor a join, such as a bracket, passes through to its
            // first subtree.
            pending.push_back({step.node->first, 0});
        }
    }
}

// Adds a catalog node that catalog_ owns. The returned pointer stays valid while catalog_ grows,
// because the vector moves the unique_ptrs and not the nodes. A null parent makes a root.
YXIdentifierCandidate* StatementDiagram::candidate(const std::string& name, IdentifierType type,
                                                   YXIdentifierCandidate* parent) {
    catalog_.push_back(std::make_unique<YXIdentifierCandidate>());
    YXIdentifierCandidate* node = catalog_.back().get();
    node->name = name;
    node->type = type;
    node->parent = parent;
    if (parent) parent->children.push_back(node);
    return node;
}

// Gives each box its list of fields and its ticks. There is no database to ask, so a table shows
// just the fields that this statement names.
void StatementDiagram::listFields() {
    // The fields each source is named with, anywhere in the statement.
    std::map<Source*, std::vector<std::string>> fields, selected;
    auto collect = [&](AbstractQueryComponent* component) {
        forEachField(component, [&](SQLFieldColumnComponent* field) {
            // Fields that resolve to no source, such as an unqualified one without a source set,
            // are left out, as are stars.
            if (Source* source = sourceOf(field, 0, leaves_.size()))
                if (!field->allColumns && !field->fieldName.empty()) appendUnique(fields[source], field->fieldName);
        });
    };
    bool everything = false;
    if (ELEMSQLSelectColumnExpr* select = statement_->selectColumnExpr)
        for (SQLAbstractColumnComponent* column : select->columns) {
            // Collected before the checks below, so a field inside a function is listed in its box
            // although it gets no tick.
            collect(column);
            auto* field = TypeTest(column).as<SQLFieldColumnComponent>();
            if (!field || !field->functionName.empty()) continue;
            Source* source = sourceOf(field, 0, leaves_.size());
            // A bare * belongs to every source and is kept apart; s.* ticks its own source with an
            // empty name, which stands for all columns.
            if (field->allColumns && !source && field->qualifierPath.empty())
                everything = true;
            else if (source)
                appendUnique(selected[source], field->allColumns ? std::string() : field->fieldName);
        }
    // Join conditions, WHERE, HAVING, GROUP BY and ORDER BY add fields to the lists but no ticks.
    // Their order here decides the order of fields not selected earlier.
    for (Join* join : joins_) collect(join->condition);
    for (ELEMSQLConditionExpr* clause : {statement_->whereExpr, statement_->havingExpr})
        if (clause) collect(clause->first);
    for (ELEMSQLColumnExpr* clause : {statement_->groupByExpr, statement_->orderByExpr})
        if (clause)
            for (SQLAbstractColumnComponent* column : clause->columns) collect(column);

    for (Source* source : leaves_) {
        const TypeTest type(source);
        if (auto* table = type.as<SQLIdentifierSourceComponent>()) {
            YXIdentifierCandidate* schema = candidate(
                table->qualifierPath.empty() ? std::string() : table->qualifierPath.back(), SchemaType, nullptr);
            // The table node hangs below a schema node made for this source, whose name is empty
            // if the table is unqualified.
            YXIdentifierCandidate* node = candidate(table->objectName, TableType, schema);
            for (const std::string& name : fields[source]) candidate(name, 0, node);
            drawer_.updateItemComponentIdentifier(source, node);
        } else if (auto* subquery = type.as<SQLSubquerySourceComponent>()) {
            YXIdentifierCandidate* node = candidate(subquery->alias, SubqueryFieldsType, nullptr);
            // Ties the node to its source by address, as a subquery has no catalog name of its
            // own.
            node->userData = reinterpret_cast<uintptr_t>(source);
            std::vector<std::string> names;
            if (subquery->statement && subquery->statement->selectColumnExpr)
                for (SQLAbstractColumnComponent* column : subquery->statement->selectColumnExpr->columns) {
                    auto* field = TypeTest(column).as<SQLFieldColumnComponent>();
                    // A subquery offers its columns by alias, else by field name. Stars and
                    // expressions without an alias have no name to offer.
                    if (!column->alias.empty())
                        appendUnique(names, column->alias);
                    else if (field && !field->allColumns)
                        appendUnique(names, field->fieldName);
                }
            // Names that the outer statement uses are added too. With a * inside, they may be the
            // only ones known.
            for (const std::string& name : fields[source]) appendUnique(names, name);
            for (const std::string& name : names) candidate(name, 0, node);
            drawer_.updateAllComponentsUsingIdentifier(node);
        }
        // For SELECT *, a.id FROM a the ticks of a are the empty name and then id. Other sources
        // of that statement get the empty name alone.
        std::vector<std::string> ticks = selected[source];
        if (everything) ticks.insert(ticks.begin(), std::string());
        drawer_.setItemFieldSelection(source, ticks);
    }
}

// The order matters: the tree is read first because the other steps work on leaves_ and joins_,
// and the layout runs before the arrangement because that reads the sizes of the boxes. If
// arrangeByJoins() gives up, the drawer's own placement stays.
void StatementDiagram::build(Placement placement) {
    readFromTree();
    for (Source* source : leaves_) drawer_.addComponentInDiagram(source, Automatic, Automatic);
    listFields();
    for (Join* join : joins_) drawer_.addComponentInDiagram(join, Automatic, Automatic);
    control_.layoutUntilClean();
    if (placement == Placement::ByJoins) arrangeByJoins();
}

// The clock moves 100 ms past the end of the animation; one of 0.5 s would need 600 ms.
void StatementDiagram::showAllBoxes() {
    // The highlight of the new links plays out: a picture shows them at rest.
    dgAdvanceClock(int64_t(DiagramDG::YXDGJoinLink::CreationAnimationSeconds * 1000) + 100);
    // The size comes from where the boxes stand now, so they must have their final places. The
    // closing layout brings the canvas in line with the new view.
    control_.setViewSize(usedSize());
    drawer_.scrollToOrigin();
    control_.layoutUntilClean();
}

// Moves the boxes by writing a saved layout with new positions and having the drawer restore it.
// Returns false, with the boxes left where they were, if there is no canvas, an item on it belongs
// to no leaf, or a text box has no alias.
bool StatementDiagram::arrangeByJoins() {
    using DiagramDG::YXDGItem;
    DiagramDG::YXDGDiagram* canvas = drawer_.getCanvas();
    if (!canvas) return false;
    // The boxes in FROM order, and the pairs that the links join.
    std::vector<YXDGItem*> order;
    // indexOf, order and sizes grow together, so one index means the same box in all of them and
    // in columns.places. Sources without a box are skipped.
    std::map<Source*, size_t> indexOf;
    std::vector<JoinColumns::Size> sizes;
    for (Source* source : leaves_)
        if (auto it = drawer_.itemsBySource.find(source); it != drawer_.itemsBySource.end()) {
            indexOf[source] = order.size();
            order.push_back(it->second);
            sizes.push_back({it->second->getRect().width, it->second->getRect().height});
        }
    std::vector<std::pair<size_t, size_t>> links;
    for (Join* join : joins_) {
        // A comma makes no link, so in FROM a, b the two boxes form separate groups unless other
        // joins connect them.
        if (join->joinType == JoinTypeComma) continue;
        Source *left, *right;
        joinedSources(join, left, right);
        if (left && right && indexOf.count(left) && indexOf.count(right))
            links.emplace_back(indexOf[left], indexOf[right]);
    }
    const JoinColumns columns(sizes, links, ArrangementStart);
    std::map<YXDGItem*, DGPoint> places;
    for (size_t i = 0; i < order.size(); ++i) places[order[i]] = {columns.places[i].x, columns.places[i].y};
    const int32_t groupLeft = columns.right, bottom = columns.bottom;

    HUJson layout;
    layout.writeObject();
    const DGRect area = canvas->getRect();
    // The canvas may grow to hold the arrangement but does not shrink below its present size.
    layout.addKeyValue("Width")->writeInt(std::max(area.width, groupLeft + Margin));
    layout.addKeyValue("Height")->writeInt(std::max(area.height, bottom + Margin));
    layout.addKeyValue("X")->writeInt(0);
    layout.addKeyValue("Y")->writeInt(0);
    HUJsonValue* objects = layout.addKeyValue("Objects");
    objects->writeArray();
    for (YXDGItem* item : canvas->items()) {
        auto* text = dynamic_cast<DiagramDG::YXDGTextBasedItemBody*>(item->body);
        // Checked while the layout is still being written and nothing has been imported, so
        // returning here changes nothing on the canvas.
        if (!places.count(item) || (text && text->getAlias().empty())) return false;
        HUJsonValue* object = objects->addArrayItem();
        YXDGDiagramSaveLoadHandler::writeItem(item, object);
        object->addKeyValue("X")->writeInt(places[item].x);
        object->addKeyValue("Y")->writeInt(places[item].y);
    }
    layout.addKeyValue("ID")->writeArray();
    HUJson all;
    all.writeArray();
    all.addArrayItem(layout.copy(), true);
    // The import and the restore below must use the same key, or the restore would not refer to
    // this layout.
    const std::map<uint64_t, std::vector<std::string>> ids{{ArrangementKey, {}}};
    drawer_.importDiagramLayouts(all.obtainJsonString(), ids);
    drawer_.restoreDiagramLayout(ArrangementKey);
    // Settles the canvas after the move, before anyone reads the new rectangles.
    control_.layoutUntilClean();
    return true;
}

// The smallest size that holds all boxes with a margin to the right and below: a box at x 100 with
// width 200 asks for 300 + Margin. Without boxes or canvas it is Margin by Margin, so never empty
// for a positive Margin.
DGSize StatementDiagram::usedSize() const {
    DGSize size{Margin, Margin};
    if (DiagramDG::YXDGDiagram* canvas = drawer_.getCanvas())
        for (DiagramDG::YXDGItem* item : canvas->items()) {
            const DGRect r = item->getRect();
            size.width = std::max(size.width, r.x + r.width + Margin);
            size.height = std::max(size.height, r.y + r.height + Margin);
        }
    return size;
}

} // namespace YX::Tool
