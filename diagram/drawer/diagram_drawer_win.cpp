/*
 * Turns the host's C function pointers into the callbacks that the base drawer works with.
 * setupDiagram builds one Callbacks value, in which each member is a closure over one pointer and
 * the host's context, and hands it to the base overload. When the drawer later fires a callback,
 * the closure passes objects and lists on as reinterpreted addresses, enums as int32_t and texts
 * as C strings. The subquery text is the one answer taken as a return value; other answers are
 * written by the host through the addresses it receives.
 */
#include "diagram/drawer/diagram_drawer_win.h"

#include "model/components.h"
#include "model/host_memory.h"

namespace YX {

namespace {

// A library object as the host's handle of it: its address, the address of
// its family's root too (each family derives in a single line).
template <class CType, class T>
CType* handle(T* object) {
    // Only the pointer's type changes: nothing is copied, no ownership moves, and a null object
    // stays a null handle. The compiler cannot check that CType fits T, so each call below has to
    // name the matching pair itself.
    return reinterpret_cast<CType*>(object);
}

// A pointer list as the host reaches it: through its untyped face.
YXPointerList* hostList(UntypedPointerVector& list) { return reinterpret_cast<YXPointerList*>(&list); }
// Keeps const on the way out, so a list that the drawer passes as read-only also reaches the host
// as a pointer to const.
const YXPointerList* hostList(const UntypedPointerVector& list) {
    return reinterpret_cast<const YXPointerList*>(&list);
}

} // namespace

// The host's pointers are raw members, so destroying the drawer releases none of the objects
// behind them.
YXDGDiagramDrawer_WIN::~YXDGDiagramDrawer_WIN() = default;

void YXDGDiagramDrawer_WIN::setupDiagram(
    YXDiagramEmptinessChangedCallback diagramEmptinessChanged, YXItemComponentsRemovedCallback itemComponentsRemoved,
    YXFindItemComponentsOfJoinComponentCallback findItemComponentsOfJoinComponent,
    YXItemMenuRequestedCallback itemMenuRequested, YXSubqueryEditRequestedCallback subqueryEditRequested,
    YXObtainSubqueryTextCallback obtainSubqueryText, YXSubqueryMenuRequestedCallback subqueryMenuRequested,
    YXChangeItemComponentFieldSelectionCallback changeItemComponentFieldSelection,
    YXFieldConditionRequestedCallback fieldConditionRequested,
    YXFieldGroupingRequestedCallback fieldGroupingRequested, YXFieldOrderingRequestedCallback fieldOrderingRequested,
    YXItemComponentsReportedCallback itemComponentsReported,
    YXFindParentItemComponentOfJoinConditionFieldComponentCallback findParentItemComponentOfJoinConditionFieldComponent,
    YXMakeJoinLinkIfNecessaryCallback makeJoinLinkIfNecessary, YXJoinLinkActivatedCallback joinLinkActivated,
    YXRemoveJoinsCallback removeJoins,
    YXCheckItemComponentsSideOnJoinComponentCallback checkItemComponentsSideOnJoinComponent,
    YXComponentSelectionChangedCallback componentSelectionChanged) {
    using namespace Component::SQL;
    // Taken as a value, so the closures do not capture this. A later change of hostContext does
    // not reach callbacks already set up; setupDiagram has to run again for that.
    void* const host = hostContext;
    Callbacks c;
    // The closure copies the function pointer because the parameter is gone by the time it runs.
    // The null test sits inside the closure, so the member is filled even when the host passes
    // null.
    c.diagramEmptinessChanged = [f = diagramEmptinessChanged, host](bool empty) {
        if (f) f(host, empty);
    };
    c.itemComponentsRemoved = [f = itemComponentsRemoved, host](SourceList& sources) {
        if (f) f(host, hostList(sources));
    };
    // left and right are the drawer's own pointers, so &left lets the host write the found source
    // straight into them. With a null function, both pointers and the conditions stay as the
    // caller set them.
    c.findItemComponentsOfJoinComponent = [f = findItemComponentsOfJoinComponent, host](
                                              Join* join, Source*& left, Source*& right, ConditionList& conditions) {
        if (f)
            f(host, handle<::SQLJoinSourceNodeComponent>(join), handle<::SQLAbstractSourceComponent*>(&left),
              handle<::SQLAbstractSourceComponent*>(&right), hostList(conditions));
    };
    c.itemMenuRequested = [f = itemMenuRequested, host](Source* source, int32_t x, int32_t y, int32_t width,
                                                        int32_t height) {
        if (f) f(host, handle<::SQLAbstractSourceComponent>(source), x, y, width, height);
    };
    c.subqueryEditRequested = [f = subqueryEditRequested, host](Subquery* subquery) {
        if (f) f(host, handle<::SQLSubquerySourceComponent>(subquery));
    };
    // Each way out returns the same std::string variable, from which the closure's return type is
    // deduced; returning a literal on one path would break that.
    c.obtainSubqueryText = [f = obtainSubqueryText, host](Subquery* subquery) {
        std::string text;
        if (!f) return text;
        // From here the block belongs to this closure and must be freed exactly once on each path,
        // unless it is null.
        char* block = f(host, handle<::SQLSubquerySourceComponent>(subquery));
        if (!block) return text;
        try {
            text = block;
        } catch (...) {
            // Assigning to the string can throw when memory runs out; without this handler the
            // host's block would leak.
            freeHostBlock(block);
            throw;
        }
        // Freed only after the copy is complete, as text holds its own characters and no longer
        // needs the block.
        freeHostBlock(block);
        return text;
    };
    c.subqueryMenuRequested = [f = subqueryMenuRequested, host](Subquery* subquery, int32_t x, int32_t y,
                                                                int32_t width, int32_t height) {
        if (f) f(host, handle<::SQLSubquerySourceComponent>(subquery), x, y, width, height);
    };
    c.changeItemComponentFieldSelection = [f = changeItemComponentFieldSelection, host](
                                              Source* source, const std::string& field, bool checked) {
        if (f) f(host, handle<::SQLAbstractSourceComponent>(source), field.c_str(), checked);
    };
    // The operator crosses as its number, so the values of CompareOp are part of the contract with
    // the host: reordering them would change what the host understands. The same holds for
    // OrderDirection below.
    c.fieldConditionRequested = [f = fieldConditionRequested, host](Source* source, const std::string& field,
                                                                    CompareOp op) {
        if (f) f(host, handle<::SQLAbstractSourceComponent>(source), field.c_str(), int32_t(op));
    };
    c.fieldGroupingRequested = [f = fieldGroupingRequested, host](Source* source, const std::string& field) {
        if (f) f(host, handle<::SQLAbstractSourceComponent>(source), field.c_str());
    };
    c.fieldOrderingRequested = [f = fieldOrderingRequested, host](Source* source, const std::string& field,
                                                                  OrderDirection direction) {
        if (f) f(host, handle<::SQLAbstractSourceComponent>(source), field.c_str(), int32_t(direction));
    };
    c.itemComponentsReported = [f = itemComponentsReported, host](const SourceList& sources) {
        if (f) f(host, hostList(sources));
    };
    // The map goes out by address, so what the host enters lands directly in the drawer's map.
    c.findParentItemComponentOfJoinConditionFieldComponent =
        [f = findParentItemComponentOfJoinConditionFieldComponent, host](Join* join, FieldSourceMap& fieldSources) {
            if (f) f(host, handle<::SQLJoinSourceNodeComponent>(join), handle<::YXJoinFieldSourceMap>(&fieldSources));
        };
    c.makeJoinLinkIfNecessary = [f = makeJoinLinkIfNecessary, host](Source* source, const std::string& field,
                                                                    Source* other, const std::string& otherField) {
        if (f)
            f(host, handle<::SQLAbstractSourceComponent>(source), field.c_str(),
              handle<::SQLAbstractSourceComponent>(other), otherField.c_str());
    };
    c.joinLinkActivated = [f = joinLinkActivated, host](Join* join, Condition* condition, int32_t x, int32_t y,
                                                        bool flag) {
        if (f)
            f(host, handle<::SQLJoinSourceNodeComponent>(join), handle<::SQLCompareConditionComponent>(condition), x,
              y, flag);
    };
    // The target type needs its const: joins is const here, and reinterpret_cast may not remove
    // that.
    c.removeJoins = [f = removeJoins, host](const JoinLinkKeys& joins) {
        if (f) f(host, handle<const ::YXJoinConditionPairList>(&joins));
    };
    // sources is input and goes out as const, while left and right are the lists the host fills.
    // All three have the same handle type apart from const, so swapping the last two would compile
    // and exchange the sides.
    c.checkItemComponentsSideOnJoinComponent = [f = checkItemComponentsSideOnJoinComponent, host](
                                                   Join* join, const SourceList& sources, SourceList& left,
                                                   SourceList& right) {
        if (f) f(host, handle<::SQLJoinSourceNodeComponent>(join), hostList(sources), hostList(left), hostList(right));
    };
    c.componentSelectionChanged = [f = componentSelectionChanged, host](QueryComponent* component, bool selected) {
        if (f) f(host, handle<::AbstractQueryComponent>(component), selected);
    };
    // One argument selects the base's overload. It is visible through the using declaration in the
    // class, without which the overload above would hide it.
    setupDiagram(c);
}

} // namespace YX
