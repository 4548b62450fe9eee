#pragma once
// The diagram of one parsed statement, built through the drawer as a host
// builds it: a box per table, subquery and expression of the FROM clause,
// placed automatically, then each box's fields from a catalog made of the
// fields that the statement names (there is no database to ask), the ticks
// of the fields it selects, then the links of every join. The host's answers
// to the drawer's questions (which source a field names, on which side of a
// join a source stands, which two sources a join links) come from the FROM
// tree.
//
// The drawer lines boxes without a place up in one row. Where joins form a
// tree rather than a chain, links then run through the boxes between their
// ends; arranged by joins, the boxes stand instead in columns by their
// distance along the joins from the first source of their group, so that
// every link runs between neighbouring columns. The host moves them as it
// moves any box: through a layout that it imports and restores.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagram/canvas/context.h"
#include "diagram/drawer/diagram_drawer_win.h"
#include "model/components.h"
#include "model/identifier_candidate.h"
#include "platform/libdg/dg_control.h"

namespace YX::Tool {

class StatementDiagram {
public:
    // The text a subquery box shows.
    using SubqueryText = std::function<std::string(Component::SQL::SQLSelectStmtComponent*)>;
    // Room around the boxes in the view that build() sizes.
    static constexpr int32_t Margin = 40;

    // ByJoins: in columns along the joins (JoinColumns).
    enum class Placement { Automatic, ByJoins };

    StatementDiagram(Component::SQL::SQLSelectStmtComponent* statement, SubqueryText subqueryText);
    ~StatementDiagram();

    // Adds everything to the drawer's canvas and lays it out.
    void build(Placement placement = Placement::Automatic);
    // The view of every box, from the canvas's corner, with the links at
    // rest (their creation highlight played out on the framework clock).
    void showAllBoxes();
    DGControl* control() { return &control_; }
    YXDGDiagramDrawer_WIN& drawer() { return drawer_; }
    // The extent of the boxes on the canvas, plus the margin.
    DGSize usedSize() const;

private:
    using Source = Component::SQL::SQLAbstractSourceComponent;
    using Join = Component::SQL::SQLJoinSourceNodeComponent;
    // The leaves below a join: leaves_[begin, middle) under its first
    // child, [middle, end) under its second.
    struct JoinSides {
        size_t begin = 0, middle = 0, end = 0;
    };

    YXDGDiagramDrawer::Callbacks callbacks();
    // The two sources that the join links: those of its first comparison
    // across the join, else the two next to it.
    void joinedSources(Join* join, Source*& left, Source*& right) const;
    void readFromTree();
    // Whether the source is one of leaves_[begin, end).
    bool holds(const Source* source, size_t begin, size_t end) const;
    // The source among leaves_[begin, end) that the field names: its own,
    // else the one its qualifier names.
    Source* sourceOf(const Component::SQL::SQLFieldColumnComponent* field, size_t begin, size_t end) const;
    void listFields();
    // The boxes in columns by joins; false (nothing moved) when a box has
    // no names that a layout could find it by.
    bool arrangeByJoins();
    YXIdentifierCandidate* candidate(const std::string& name, IdentifierType type, YXIdentifierCandidate* parent);

    Component::SQL::SQLSelectStmtComponent* statement_;
    SubqueryText subqueryText_;
    DiagramDG::YXDGContext context_;
    DGControl control_;
    YXDGDiagramDrawer_WIN drawer_{this};
    std::vector<Source*> leaves_; // tables, subqueries and expressions, in FROM order
    std::map<const Source*, size_t> leafIndex_;
    std::vector<Join*> joins_;
    std::map<const Join*, JoinSides> sides_;
    std::vector<std::unique_ptr<YXIdentifierCandidate>> catalog_;
};

} // namespace YX::Tool
