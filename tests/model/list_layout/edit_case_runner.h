#pragma once
// Runs tables of edit sequences on a FROM-tree or condition list through
// the facade. After each step: the rows and the clause as texts, the rows
// agreeing with a list made afresh over the clause, what was deleted, the
// refusals (nothing changed, no notification) and one notification for
// every block that ran. `Clause` says how to make, show and bind the clause.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/components.h"
#include "model/instance_registry.h"
#include "model/list_layout/clause_text.h"
#include "model/list_layout/components_list_layout.h"
#include "model/list_layout/test_engine.h"

namespace yxtest {

enum class Op { Insert, Add, Remove, Replace, Move, MoveUp, MoveDown, Group, Ungroup, CanGroup, CanUngroup };

constexpr int kForeign = -2; // a row of another layout

struct Step {
    Op op;
    // The component given, in the clause's notation; "" none, "=" the first
    // target row's own component.
    std::string component = "";
    int index = 0;              // insert/add/group index, move target
    std::vector<int> rows = {}; // target rows by position before the step
    bool deleteOld = false;
    // Expected afterwards.
    std::string after = "";   // rows
    std::string clause = "";  // the clause
    bool refused = false;     // throws std::invalid_argument
    bool rejected = false;    // throws "invalid vector subscript"
    bool answer = false;      // for the can… steps
    std::string deleted = ""; // named components that are gone, space-separated
    int made = -1;            // rows an insert or add returned (-1: not asked)
    bool unexpected = false;  // the "Unexpected" line went to standard output
};

struct EditCase {
    const char* name;
    std::string clause;
    std::vector<Step> steps;
};

inline bool isLive(int32_t id)
{
    bool live = false;
    YX::YXInstanceRegistry::checkInstanceExist(id, [&](bool l) { live = l; });
    return live;
}

// The move-step targets as the host's move-up and move-down compute them.
inline size_t moveUpTarget(YX::YXComponentsListLayout& layout, YX::YXComponentsListLayoutItem* item)
{
    auto* impl = layout.implementation();
    size_t p = impl->indexOfItem(item);
    if (p == impl->npos)
        p = impl->items().size();
    const int32_t target = static_cast<int32_t>(p) + impl->moveUpOffset(item);
    return target < 0 ? 0 : static_cast<size_t>(target);
}

inline size_t moveDownTarget(YX::YXComponentsListLayout& layout, YX::YXComponentsListLayoutItem* item)
{
    auto* impl = layout.implementation();
    size_t p = impl->indexOfItem(item);
    if (p == impl->npos)
        p = impl->items().size();
    return std::min(p + static_cast<size_t>(impl->moveDownOffset(item)), impl->items().size());
}

template <typename Clause>
void runEditCase(const EditCase& c)
{
    using YX::Component::AbstractQueryComponent;
    using Item = YX::YXComponentsListLayoutItem;
    using ItemVector = YX::YXComponentsListLayoutItemVector;
    SCOPED_TRACE(c.name);
    static int senderMark;
    void* const sender = &senderMark;

    TestEngine engine;
    const auto slot = Clause::slot(*engine.statement);
    Clause::read(slot, c.clause);
    ASSERT_EQ(Clause::text(slot), c.clause);
    std::map<std::string, int32_t> ids;
    Clause::collectIds(slot, ids);
    YX::YXComponentsListLayout layout;
    Clause::setup(layout, slot);
    expectRowsMatchClause<typename Clause::Impl>(layout, slot);
    // Another clause, for rows that are not this layout's.
    SQLSelectStmtComponent otherStatement;
    const auto otherSlot = Clause::slot(otherStatement);
    Clause::read(otherSlot, Clause::kOther);
    YX::YXComponentsListLayout other;
    Clause::setup(other, otherSlot);

    // Components handed over that the clause did not take, or that a
    // replacement let go of; freed with the case.
    std::vector<std::unique_ptr<AbstractQueryComponent>> leftover;
    for (size_t s = 0; s < c.steps.size(); ++s) {
        const Step& step = c.steps[s];
        SCOPED_TRACE("step " + std::to_string(s));
        auto* impl = layout.implementation();
        const ItemVector rows = impl->items();
        ItemVector targets;
        for (int r : step.rows)
            targets.push_back(r == kForeign ? other.implementation()->items()[0] : rows.at(size_t(r)));
        Item* target = targets.empty() ? nullptr : targets[0];

        AbstractQueryComponent* const replaced = target ? target->component : nullptr;
        AbstractQueryComponent* const component =
            step.component == "=" ? replaced : Clause::make(step.component);
        if (component && component != replaced)
            Clause::collectIds(component, ids);

        const std::string rowsBefore = Clause::rows(layout);
        const std::string clauseBefore = Clause::text(slot);
        const size_t notificationsBefore = engine.notifications.size();
        ItemVector made;
        bool refused = false;
        bool rejected = false;
        testing::internal::CaptureStdout();
        try {
            switch (step.op) {
            case Op::Insert:
                made = layout.insertItem(&engine, Clause::kKind, sender, component, step.index);
                break;
            case Op::Add:
                made = layout.addItem(&engine, Clause::kKind, sender, component, step.index);
                break;
            case Op::Remove:
                layout.removeItems(&engine, Clause::kKind, sender, targets);
                break;
            case Op::Replace:
                layout.replaceItemComponent(&engine, Clause::kKind, sender, target, component, step.deleteOld);
                break;
            case Op::Move:
                layout.moveItem(&engine, Clause::kKind, sender, target, size_t(step.index));
                break;
            case Op::MoveUp:
                layout.moveItem(&engine, Clause::kKind, sender, target, moveUpTarget(layout, target));
                break;
            case Op::MoveDown:
                layout.moveItem(&engine, Clause::kKind, sender, target, moveDownTarget(layout, target));
                break;
            case Op::Group:
                layout.groupItemsByBracket(&engine, Clause::kKind, sender, targets, step.index);
                break;
            case Op::Ungroup:
                layout.ungroupItemsByBracket(&engine, Clause::kKind, sender, targets);
                break;
            case Op::CanGroup:
                EXPECT_EQ(impl->canGroupItemsByBracket(targets), step.answer);
                EXPECT_EQ(targets.size(), step.rows.size()); // the caller's selection is left alone
                break;
            case Op::CanUngroup:
                EXPECT_EQ(impl->canUngroupItemsByBracket(targets), step.answer);
                break;
            }
        } catch (const std::invalid_argument&) {
            refused = true;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid vector subscript");
            rejected = true;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Unexpected - LNode: ") != std::string::npos, step.unexpected) << out;

        if (component && component != replaced) {
            const bool taken = step.op == Op::Insert || step.op == Op::Add ? !refused
                               : step.op == Op::Replace                   ? target->component == component
                                                                          : false;
            if (!taken)
                leftover.emplace_back(component);
            else if (step.op == Op::Replace && !step.deleteOld && replaced)
                leftover.emplace_back(replaced);
        }

        EXPECT_EQ(refused, step.refused);
        EXPECT_EQ(rejected, step.rejected);
        const bool asks = step.op == Op::CanGroup || step.op == Op::CanUngroup;
        const bool unchanged = step.refused || step.rejected || asks;
        EXPECT_EQ(Clause::rows(layout), unchanged ? rowsBefore : step.after);
        EXPECT_EQ(Clause::text(slot), unchanged ? clauseBefore : step.clause);
        EXPECT_EQ(engine.notifications.size() - notificationsBefore, unchanged ? 0u : 1u);
        expectRowsMatchClause<typename Clause::Impl>(layout, slot);
        if (step.made >= 0) {
            EXPECT_EQ(made.size(), size_t(step.made));
            for (Item* m : made)
                EXPECT_TRUE(layout.implementation()->containsItem(m));
        }
        for (size_t from = 0; from < step.deleted.size();) {
            size_t to = std::min(step.deleted.find(' ', from), step.deleted.size());
            const std::string name = step.deleted.substr(from, to - from);
            ASSERT_TRUE(ids.count(name)) << name;
            EXPECT_FALSE(isLive(ids[name])) << name << " is still alive";
            from = to + 1;
        }
    }
    EXPECT_EQ(Clause::rows(other), Clause::kOtherRows);
}

} // namespace yxtest
