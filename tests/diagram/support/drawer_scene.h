#pragma once
// A host of the drawer for tests: the drawer on a test context and control,
// a small model of sources and joins made the way a parse makes them, a
// catalog of candidates for the boxes' fields, and callbacks that answer
// the drawer's questions from that model and log every call.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagram/boxes/item.h"
#include "diagram/canvas/context.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_drawer_win.h"
#include "diagram/links/join_link.h"
#include "model/components.h"
#include "model/identifier_candidate.h"
#include "platform/libdg/dg_test_driver.h"

namespace YX::DiagramDG::Tests {

using Drawer = YXDGDiagramDrawer;
// The components under names of their own: the host header's handles bear
// the components' names.
using Source = Component::SQL::SQLAbstractSourceComponent;
using ExpressionSource = Component::SQL::SQLAnyExpressionSourceComponent;
using CompareCondition = Component::SQL::SQLCompareConditionComponent;
using TableSource = Component::SQL::SQLIdentifierSourceComponent;
using JoinNode = Component::SQL::SQLJoinSourceNodeComponent;
using SubquerySource = Component::SQL::SQLSubquerySourceComponent;
using Members = std::vector<int>;
using Components = std::vector<Component::AbstractQueryComponent*>;

// The point that lets the drawer place a box itself.
inline constexpr int32_t Automatic = -1;

// Sources and joins owned by the test; the FROM tree is left out: the
// host's answers come from what each join records of its sides.
struct DrawerModel {
    ~DrawerModel();
    TableSource* table(const std::string& name, const std::string& alias = "",
                                        const std::vector<std::string>& qualifiers = {});
    SubquerySource* subquery(const std::string& alias);
    ExpressionSource* expression(const std::string& text, const std::string& alias);
    // A join whose left side holds `left` and right side `right`.
    JoinNode* join(int32_t joinType, std::vector<Source*> left,
                                     std::vector<Source*> right);
    // Appends a.fieldA = b.fieldB (connector AND) to the join's ON chain;
    // the field columns know their sources.
    CompareCondition* compare(JoinNode* join, Source* a,
                                          const std::string& fieldA, Source* b,
                                          const std::string& fieldB);
    // Takes the condition out of its join's chain and deletes it.
    void removeCondition(JoinNode* join, CompareCondition* condition);
    // Deletes the join (with its conditions).
    void deleteJoin(JoinNode* join);

    struct Sides {
        std::vector<Source*> left, right;
    };
    std::map<const JoinNode*, Sides> sides;
    std::vector<std::unique_ptr<Component::AbstractQueryComponent>> owned;
};

// What the callbacks received, in call order.
struct DrawerCall {
    int member = 0;
    std::vector<Component::AbstractQueryComponent*> components;
    std::string text, otherText;
    std::vector<int32_t> numbers; // x, y, width, height; an operator; a flag
};

struct DrawerScene {
    explicit DrawerScene(int32_t width = 1000, int32_t height = 700);
    ~DrawerScene();

    // The host's callbacks, answering from the model and logging.
    Drawer::Callbacks hostCallbacks();
    void setup() { drawer.setupDiagram(hostCallbacks()); }

    YXDGDiagram* canvas() const { return drawer.getCanvas(); }
    YXDGItem* box(const Source* source) const;
    Drawer::JoinLink* link(JoinNode* join, CompareCondition* condition = nullptr) const;
    // The box's rows from a catalog table of these fields (type 2).
    void listFields(TableSource* source, const std::vector<std::string>& fields);
    // The numbers of the members called, in order; clears the log.
    std::vector<int> takeMembers();
    std::vector<DrawerCall> callsOf(int member) const;
    void layout() { driver.control()->layoutUntilClean(); }
    // Whether the link's creation highlight is playing.
    bool animating(const Drawer::JoinLink* link) const;

    YXDGContext context;
    DGTestDriver driver;
    DrawerModel model;
    std::vector<std::unique_ptr<YXIdentifierCandidate>> catalog;
    std::vector<DrawerCall> calls;
    // Member 6's answer.
    std::string subqueryText = "SELECT 1";
    YXDGDiagramDrawer_WIN drawer{this};
};

} // namespace YX::DiagramDG::Tests
