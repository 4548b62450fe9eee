// The links of one join node, brought in line with the query: the main link
// between the boxes of its two sides (link mode 1) with one box pair per
// comparison of two fields of those sides, and one field link per such
// comparison between the two field rows (link mode 2). Which source a field
// names, and on which side of the join a source stands, the host answers.
// New links, and links whose ends changed, play their creation animation.

#include <map>

#include "diagram/boxes/base_item_body.h"
#include "diagram/boxes/find_parent.h"
#include "diagram/boxes/item.h"
#include "diagram/canvas/diagram.h"
#include "diagram/drawer/diagram_drawer.h"
#include "diagram/links/field_join_link_adaptor.h"
#include "diagram/links/item_join_link_adaptor.h"
#include "diagram/links/join_link.h"
#include "diagram/widgets/animation_timer.h"
#include "model/component_type_test.h"
#include "model/condition_walk.h"
#include "model/components.h"

namespace YX {

using namespace DiagramDG;
using namespace Component::SQL;
using Component::TypeTest;

namespace {

// The field row adaptor of the box; null when the box has no row for the
// field (its rows may not have come from the catalog yet).
YXDGJoinLinkAdaptor* fieldAdaptorOf(const YXDGItem* item, const std::string& fieldName) {
    if (!item->body) return nullptr;
    const auto& adaptors = item->body->fieldJoinLinkAdaptors();
    auto it = adaptors.find(fieldName);
    return it == adaptors.end() ? nullptr : it->second;
}

} // namespace

// The working values of one run over one join node.
class YXDGDiagramDrawer::JoinLinkRun {
public:
    JoinLinkRun(YXDGDiagramDrawer& drawer, YXDGDiagram* canvas, Join* join, YXDGJoinLink* mainLink)
        : drawer_(drawer), canvas_(canvas), join_(join), mainLink_(mainLink) {}

    // Walks the ON chain, the chains in brackets where they stand.
    void walk(SQLAbstractConditionComponent* head) {
        forEachComparison(head, [this](Condition* c) { addComparison(c); });
    }

    std::map<Condition*, YXDGJoinLink*> existingFieldLinks;
    std::map<Condition*, YXDGJoinLink*> keptFieldLinks;
    std::vector<YXDGJoinLink*> newLinks;
    FieldSourceMap fieldSources;

private:
    void addComparison(Condition* c) {
        if (!TypeTest(c->left).as<SQLConditionValueComponent>() || !TypeTest(c->right).as<SQLConditionValueComponent>())
            return;
        SQLFieldColumnComponent* lf = operandField(c->left);
        SQLFieldColumnComponent* rf = operandField(c->right);
        Source* sL = sourceOf(lf);
        Source* sR = sourceOf(rf);
        if (!sL || !sR || sL == sR) return;

        SourceList sources{sL, sR}, leftSide, rightSide;
        drawer_.callbacks.checkItemComponentsSideOnJoinComponent(join_, sources, leftSide, rightSide);
        if (leftSide.empty() || rightSide.empty()) return;
        Source* a = leftSide.front();
        Source* b = rightSide.front();
        YXDGItem* boxA = drawer_.itemOf(a);
        YXDGItem* boxB = drawer_.itemOf(b);
        if (!boxA || !boxB) return;
        mainLink_->addAdaptorPair(boxA->itemJoinLinkAdaptor, boxB->itemJoinLinkAdaptor);

        if (join_->joinType == JoinTypeComma || join_->joinType == JoinTypeCross) return;
        SQLFieldColumnComponent *fA = nullptr, *fB = nullptr;
        if (sL == a && sR == b) {
            fA = lf;
            fB = rf;
        } else if (sL == b && sR == a) {
            fA = rf;
            fB = lf;
        }
        if (!fA || !fB) return;
        // A row that is not there yet is like a box that is not: no field
        // link now; the catalog update that brings the row makes it.
        YXDGJoinLinkAdaptor* from = fieldAdaptorOf(boxA, fA->fieldName);
        YXDGJoinLinkAdaptor* to = fieldAdaptorOf(boxB, fB->fieldName);
        if (!from || !to) return;

        YXDGJoinLink* fieldLink;
        if (auto it = existingFieldLinks.find(c); it != existingFieldLinks.end()) {
            fieldLink = it->second;
        } else {
            fieldLink = new YXDGJoinLink;
            canvas_->addChild(fieldLink);
            newLinks.push_back(fieldLink);
            drawer_.enterJoinLink({join_, c}, fieldLink);
        }
        keptFieldLinks.emplace(c, fieldLink);
        const std::vector<YXDGJoinLink::AdaptorPair> pairs = fieldLink->getAdaptorPairs();
        if (!pairs.empty() && pairs.front() != YXDGJoinLink::AdaptorPair{from, to}) newLinks.push_back(fieldLink);
        fieldLink->detachFromAdaptors();
        fieldLink->addAdaptorPair(from, to);
    }

    Source* sourceOf(SQLFieldColumnComponent* field) const {
        if (!field) return nullptr;
        auto it = fieldSources.find(field);
        return it == fieldSources.end() ? nullptr : it->second;
    }

    YXDGDiagramDrawer& drawer_;
    YXDGDiagram* canvas_;
    Join* join_;
    YXDGJoinLink* mainLink_;
};

void YXDGDiagramDrawer::addOrUpdateJoinComponentInDiagram(Join* join) {
    YXDGDiagram* canvas = getCanvas();
    if (!canvas || !join) return;
    dropDeadJoinLinksOf(canvas, join);
    auto linksOf = [&] {
        std::vector<std::pair<Condition*, YXDGJoinLink*>> links;
        for (auto it = joinLinksByComponent.lower_bound({join, nullptr});
             it != joinLinksByComponent.end() && it->first.first == join; ++it)
            links.emplace_back(it->first.second, it->second);
        return links;
    };

    // A comma join shows no link.
    if (join->joinType == JoinTypeComma) {
        for (const auto& [condition, link] : linksOf()) dropJoinLink(canvas, link);
        return;
    }

    YXDGJoinLink* mainLink;
    if (auto it = joinLinksByComponent.find({join, nullptr}); it != joinLinksByComponent.end()) {
        mainLink = it->second;
    } else {
        mainLink = new YXDGJoinLink;
        enterJoinLink({join, nullptr}, mainLink);
        canvas->addChild(mainLink);
    }
    mainLink->joinType = join->joinType;
    mainLink->joinText = join->customJoinText;

    JoinLinkRun run(*this, canvas, join, mainLink);
    for (const auto& [condition, link] : linksOf())
        if (condition) run.existingFieldLinks[condition] = link;
    const std::vector<YXDGJoinLink::AdaptorPair> oldPairs = mainLink->getAdaptorPairs();
    const bool addedWereEmpty = mainLink->addedAdaptorPairs().empty();
    mainLink->detachFromAdaptors();

    callbacks.findParentItemComponentOfJoinConditionFieldComponent(join, run.fieldSources);
    run.walk(join->condition);

    // Field links of conditions that no longer qualify.
    for (const auto& [condition, link] : run.existingFieldLinks)
        if (!run.keptFieldLinks.count(condition)) dropJoinLink(canvas, link);

    Source* left = nullptr;
    Source* right = nullptr;
    ConditionList otherConditions;
    callbacks.findItemComponentsOfJoinComponent(join, left, right, otherConditions);
    YXDGItem* leftBox = left ? itemOf(left) : nullptr;
    YXDGItem* rightBox = right ? itemOf(right) : nullptr;
    if (leftBox && rightBox)
        mainLink->setDirectAdaptorPair(leftBox->itemJoinLinkAdaptor, rightBox->itemJoinLinkAdaptor);

    const bool addedAreEmpty = mainLink->addedAdaptorPairs().empty();
    const bool changed = addedWereEmpty != addedAreEmpty ||
                         (!addedAreEmpty && mainLink->getAdaptorPairs() != oldPairs);
    if (changed) run.newLinks.push_back(mainLink);
    for (YXDGJoinLink* link : run.newLinks)
        if (YXDGDiagram* diagram = findParentDiagram(link))
            diagram->getAnimationTimer()->playAnimation(&link->creationAnimation);
}

} // namespace YX
