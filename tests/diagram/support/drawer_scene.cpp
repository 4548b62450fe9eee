#include "diagram/support/drawer_scene.h"

#include <algorithm>

#include "diagram/widgets/animation_timer.h"
#include "model/component_type_test.h"
#include "model/condition_walk.h"

namespace YX::DiagramDG::Tests {

using namespace Component::SQL;
using Component::AbstractQueryComponent;
using Component::TypeTest;

namespace {

// Hands the component to the model's list, which deletes it later, and returns the same pointer
// for the caller to fill in.
template <class T>
T* own(DrawerModel& model, T* component) {
    model.owned.emplace_back(component);
    return component;
}

bool holds(const std::vector<SQLAbstractSourceComponent*>& list, const SQLAbstractSourceComponent* s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Makes one side of a comparison: a value holding a single column that names its source and field.
// It is not registered with own(), because it belongs to the condition it is put into.
SQLConditionValueComponent* fieldOperand(SQLAbstractSourceComponent* source, const std::string& field) {
    auto* column = new SQLFieldColumnComponent;
    column->source = source;
    column->fieldName = field;
    auto* value = new SQLConditionValueComponent;
    value->values.push_back(column);
    return value;
}

} // namespace

DrawerModel::~DrawerModel() {
    // Joins first: they own their conditions, whose columns name sources.
    for (auto& component : owned)
        if (TypeTest(component.get()).as<SQLJoinSourceNodeComponent>()) component.reset();
}

SQLIdentifierSourceComponent* DrawerModel::table(const std::string& name, const std::string& alias,
                                                 const std::vector<std::string>& qualifiers) {
    auto* table = own(*this, new SQLIdentifierSourceComponent);
    table->objectName = name;
    table->alias = alias;
    table->qualifierPath = qualifiers;
    return table;
}

SQLSubquerySourceComponent* DrawerModel::subquery(const std::string& alias) {
    auto* subquery = own(*this, new SQLSubquerySourceComponent);
    subquery->alias = alias;
    return subquery;
}

SQLAnyExpressionSourceComponent* DrawerModel::expression(const std::string& text, const std::string& alias) {
    auto* expression = own(*this, new SQLAnyExpressionSourceComponent);
    expression->expression = text;
    expression->alias = alias;
    return expression;
}

SQLJoinSourceNodeComponent* DrawerModel::join(int32_t joinType, std::vector<SQLAbstractSourceComponent*> left,
                                              std::vector<SQLAbstractSourceComponent*> right) {
    auto* join = own(*this, new SQLJoinSourceNodeComponent);
    join->joinType = joinType;
    // The sides are kept next to the join, not in it. The callbacks that have to tell left from
    // right look them up here.
    sides[join] = {std::move(left), std::move(right)};
    return join;
}

SQLCompareConditionComponent* DrawerModel::compare(SQLJoinSourceNodeComponent* join, SQLAbstractSourceComponent* a,
                                                   const std::string& fieldA, SQLAbstractSourceComponent* b,
                                                   const std::string& fieldB) {
    auto* condition = new SQLCompareConditionComponent;
    condition->compareOp = CompareOpEqual;
    condition->left = fieldOperand(a, fieldA);
    condition->right = fieldOperand(b, fieldB);
    // Follows the chain by the address of its links, so an empty chain needs no case of its own.
    // For a third comparison, slot moves from the join's condition over the first one's next to
    // the second one's next, which is null and takes the new condition.
    SQLAbstractConditionComponent** slot = &join->condition;
    while (*slot) slot = &(*slot)->next;
    // The first condition has nothing before it to be connected with, so it gets no connector.
    if (slot != &join->condition) condition->connector = LogicalOpAnd;
    *slot = condition;
    return condition;
}

// Unlinks the condition by letting the link that pointed to it point to the one behind. A
// condition that is not in the join's chain is left alone and not deleted.
void DrawerModel::removeCondition(SQLJoinSourceNodeComponent* join, SQLCompareConditionComponent* condition) {
    for (SQLAbstractConditionComponent** slot = &join->condition; *slot; slot = &(*slot)->next)
        if (*slot == condition) {
            *slot = condition->next;
            // Cut off from the chain before the delete, so that its destructor cannot reach the
            // conditions behind it.
            condition->next = nullptr;
            delete condition;
            return;
        }
}

// The sides go first, so the callbacks find nothing for this address any more. The list entry
// stays behind empty, because erasing it would disturb the loop.
void DrawerModel::deleteJoin(SQLJoinSourceNodeComponent* join) {
    sides.erase(join);
    for (auto& component : owned)
        if (component.get() == join) component.reset();
}

// Connects the drawer to the context and the control, but installs no callbacks. Those come from
// hostCallbacks() and are for the test to pass on.
DrawerScene::DrawerScene(int32_t width, int32_t height) : driver(&context, width, height) {
    drawer.context = &context;
    drawer.control = driver.control();
}

DrawerScene::~DrawerScene() = default;

// The callbacks hold a pointer to this scene, so the scene must outlive whatever they are given
// to. The numbers 1 to 18 are what takeMembers() returns and callsOf() searches for.
Drawer::Callbacks DrawerScene::hostCallbacks() {
    using Source = Drawer::Source;
    // Copied into the callbacks, so it outlives this function. Arguments that a callback does not
    // have stay empty, and flags are stored among the numbers as 0 or 1.
    auto log = [this](int member, std::vector<AbstractQueryComponent*> components = {}, std::string text = {},
                      std::string otherText = {}, std::vector<int32_t> numbers = {}) {
        calls.push_back({member, std::move(components), std::move(text), std::move(otherText), std::move(numbers)});
    };
    Drawer::Callbacks c;
    c.diagramEmptinessChanged = [log](bool empty) { log(1, {}, {}, {}, {empty}); };
    // Copies the sources into the entry, so the log does not change when the drawer later changes
    // its list.
    c.itemComponentsRemoved = [log](Drawer::SourceList& sources) { log(2, {sources.begin(), sources.end()}); };
    c.findItemComponentsOfJoinComponent = [this, log](Drawer::Join* join, Source*& left, Source*& right,
                                                      Drawer::ConditionList&) {
        log(3, {join});
        auto it = model.sides.find(join);
        // A join without recorded sides, such as a deleted one, leaves left and right as the
        // caller passed them.
        if (it == model.sides.end()) return;
        const DrawerModel::Sides& sides = it->second;
        // The sources of the first comparison across the join, else its
        // neighbours.
        forEachComparison(join->condition, [&](SQLCompareConditionComponent* compare) {
            SQLFieldColumnComponent* lf = operandField(compare->left);
            SQLFieldColumnComponent* rf = operandField(compare->right);
            // A set left marks the search as done: the walk goes on through the remaining
            // comparisons, but the first match wins. Comparisons where one side is not a plain
            // field are passed over.
            if (left || !lf || !rf) return;
            if (holds(sides.left, lf->source) && holds(sides.right, rf->source)) {
                left = lf->source;
                right = rf->source;
            } else if (holds(sides.left, rf->source) && holds(sides.right, lf->source)) {
                // The comparison is written the other way round. For b.id = a.id with a on the
                // join's left, left still becomes a and right becomes b.
                left = rf->source;
                right = lf->source;
            }
        });
        if (!left) {
            // Takes the sources nearest to the join: with a, b on the left and c, d on the right
            // these are b and c. An empty side gives null.
            left = sides.left.empty() ? nullptr : sides.left.back();
            right = sides.right.empty() ? nullptr : sides.right.front();
        }
    };
    c.itemMenuRequested = [log](Source* source, int32_t x, int32_t y, int32_t w, int32_t h) {
        log(4, {source}, {}, {}, {x, y, w, h});
    };
    c.subqueryEditRequested = [log](Drawer::Subquery* subquery) { log(5, {subquery}); };
    c.obtainSubqueryText = [this, log](Drawer::Subquery* subquery) {
        log(6, {subquery});
        // Returns the scene's text as it is at the time of the call, so a test can change it
        // between two calls.
        return subqueryText;
    };
    c.subqueryMenuRequested = [log](Drawer::Subquery* subquery, int32_t x, int32_t y, int32_t w, int32_t h) {
        log(7, {subquery}, {}, {}, {x, y, w, h});
    };
    c.changeItemComponentFieldSelection = [log](Source* source, const std::string& field, bool checked) {
        log(8, {source}, field, {}, {checked});
    };
    c.fieldConditionRequested = [log](Source* source, const std::string& field, CompareOp op) {
        log(9, {source}, field, {}, {op});
    };
    c.fieldGroupingRequested = [log](Source* source, const std::string& field) { log(10, {source}, field); };
    c.fieldOrderingRequested = [log](Source* source, const std::string& field, OrderDirection direction) {
        log(11, {source}, field, {}, {direction});
    };
    c.itemComponentsReported = [log](const Drawer::SourceList& sources) { log(12, {sources.begin(), sources.end()}); };
    // Fills the map for both operands of each comparison. Operands that are not a field, and
    // fields without a source, get no entry.
    c.findParentItemComponentOfJoinConditionFieldComponent = [log](Drawer::Join* join,
                                                                   Drawer::FieldSourceMap& fieldSources) {
        log(13, {join});
        forEachComparison(join->condition, [&](SQLCompareConditionComponent* compare) {
            for (AbstractQueryComponent* operand : {compare->left, compare->right})
                if (SQLFieldColumnComponent* field = operandField(operand))
                    if (field->source) fieldSources[field] = field->source;
        });
    };
    // Logs the request and changes nothing, so a test that wants the join has to add it to the
    // model itself.
    c.makeJoinLinkIfNecessary = [log](Source* source, const std::string& field, Source* other,
                                      const std::string& otherField) {
        log(14, {source, other}, field, otherField);
    };
    c.joinLinkActivated = [log](Drawer::Join* join, Drawer::Condition* condition, int32_t x, int32_t y,
                                bool doubleClick) { log(15, {join, condition}, {}, {}, {x, y, doubleClick}); };
    c.removeJoins = [log](const Drawer::JoinLinkKeys& joins) {
        // Flattens the pairs: two links are logged as join, condition, join, condition, so a join
        // stands at each even index.
        std::vector<AbstractQueryComponent*> components;
        for (const auto& [join, condition] : joins) {
            components.push_back(join);
            components.push_back(condition);
        }
        log(16, components);
    };
    c.checkItemComponentsSideOnJoinComponent = [this, log](Drawer::Join* join, const Drawer::SourceList& sources,
                                                           Drawer::SourceList& left, Drawer::SourceList& right) {
        // Logs the sources but not the join.
        log(17, {sources.begin(), sources.end()});
        auto it = model.sides.find(join);
        if (it == model.sides.end()) return;
        for (Source* source : sources) {
            // Two separate checks: a source on both sides goes into both lists, and one on neither
            // side into none. The lists are added to, not cleared first.
            if (holds(it->second.left, source)) left.push_back(source);
            if (holds(it->second.right, source)) right.push_back(source);
        }
    };
    c.componentSelectionChanged = [log](AbstractQueryComponent* component, bool selected) {
        log(18, {component}, {}, {}, {selected});
    };
    return c;
}

YXDGItem* DrawerScene::box(const SQLAbstractSourceComponent* source) const {
    // The cast is needed because the map's keys are pointers to non-const sources; the lookup does
    // not change the source.
    auto it = drawer.itemsBySource.find(const_cast<SQLAbstractSourceComponent*>(source));
    return it == drawer.itemsBySource.end() ? nullptr : it->second;
}

Drawer::JoinLink* DrawerScene::link(SQLJoinSourceNodeComponent* join, SQLCompareConditionComponent* condition) const {
    // Both parts of the key have to match, so each comparison of a join is looked up by itself.
    auto it = drawer.joinLinksByComponent.find({join, condition});
    return it == drawer.joinLinksByComponent.end() ? nullptr : it->second;
}

// Makes a catalog entry for the table with one child per field and gives it to the drawer, as if
// the fields had just been loaded.
void DrawerScene::listFields(SQLIdentifierSourceComponent* source, const std::vector<std::string>& fields) {
    auto table = std::make_unique<YXIdentifierCandidate>();
    table->name = source->objectName;
    table->type = 2;
    for (const std::string& field : fields) {
        auto child = std::make_unique<YXIdentifierCandidate>();
        child->name = field;
        child->parent = table.get();
        table->children.push_back(child.get());
        // The table keeps plain pointers to its children, so the catalog has to own them. Moving
        // the unique_ptr does not move the object, and the pointer stored above stays good.
        catalog.push_back(std::move(child));
    }
    drawer.updateItemComponentIdentifier(source, table.get());
    // Kept as long as the scene's catalog, so the pointer just given to the drawer does not dangle
    // when this function returns.
    catalog.push_back(std::move(table));
    layout();
}

// Empties the log as well, so the next call reports just what happened since. callsOf() leaves the
// log as it is and has to come first when a test needs both.
std::vector<int> DrawerScene::takeMembers() {
    std::vector<int> members;
    for (const DrawerCall& call : calls) members.push_back(call.member);
    calls.clear();
    return members;
}

std::vector<DrawerCall> DrawerScene::callsOf(int member) const {
    std::vector<DrawerCall> found;
    for (const DrawerCall& call : calls)
        if (call.member == member) found.push_back(call);
    return found;
}

bool DrawerScene::animating(const Drawer::JoinLink* link) const {
    // False as long as there is no canvas. The animation is recognized by its address inside the
    // link, so the link must not be null, although link() can return null.
    return canvas() && canvas()->getAnimationTimer()->isPlaying(&link->creationAnimation);
}

} // namespace YX::DiagramDG::Tests
