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
using Component::SQL::SQLAbstractSourceComponent;
using Component::SQL::SQLAnyExpressionSourceComponent;
using Component::SQL::SQLCompareConditionComponent;
using Component::SQL::SQLIdentifierSourceComponent;
using Component::SQL::SQLJoinSourceNodeComponent;
using Component::SQL::SQLSubquerySourceComponent;

// Sources and joins owned by the test; the FROM tree is left out: the
// host's answers come from what each join records of its sides.
struct DrawerModel {
    ~DrawerModel();
    SQLIdentifierSourceComponent* table(const std::string& name, const std::string& alias = "",
                                        const std::vector<std::string>& qualifiers = {});
    SQLSubquerySourceComponent* subquery(const std::string& alias);
    SQLAnyExpressionSourceComponent* expression(const std::string& text, const std::string& alias);
    // A join whose left side holds `left` and right side `right`.
    SQLJoinSourceNodeComponent* join(int32_t joinType, std::vector<SQLAbstractSourceComponent*> left,
                                     std::vector<SQLAbstractSourceComponent*> right);
    // Appends a.fieldA = b.fieldB (connector AND) to the join's ON chain;
    // the field columns know their sources.
    SQLCompareConditionComponent* compare(SQLJoinSourceNodeComponent* join, SQLAbstractSourceComponent* a,
                                          const std::string& fieldA, SQLAbstractSourceComponent* b,
                                          const std::string& fieldB);
    // Takes the condition out of its join's chain and deletes it.
    void removeCondition(SQLJoinSourceNodeComponent* join, SQLCompareConditionComponent* condition);
    // Deletes the join (with its conditions).
    void deleteJoin(SQLJoinSourceNodeComponent* join);

    struct Sides {
        std::vector<SQLAbstractSourceComponent*> left, right;
    };
    std::map<const SQLJoinSourceNodeComponent*, Sides> sides;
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
    YXDGItem* box(const SQLAbstractSourceComponent* source) const;
    Drawer::JoinLink* link(SQLJoinSourceNodeComponent* join, SQLCompareConditionComponent* condition = nullptr) const;
    // The box's rows from a catalog table of these fields (type 2).
    void listFields(SQLIdentifierSourceComponent* source, const std::vector<std::string>& fields);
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
