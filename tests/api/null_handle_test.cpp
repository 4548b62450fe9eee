// Every export of the engine, record, component, tool, list-layout, diagram and control families that tests a handle, called
// with that handle null: the empty result of the export table, no message.
// Each tested argument is made null in turn, the others valid.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <yx/yx.h>

#include "host/export_table.h"
#include "host/test_host.h"

#if defined(YX_UNDER_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

using YXTest::TestHost;

namespace {

// Turns the result of an export into the text that the table's empty column is compared with. R is
// deduced from a by-value parameter, so a const result type loses its const and still matches the
// exact type tests below.
template <class R>
std::string show(R r)
{
    // The branches are chosen at compile time, and the ones not taken are not instantiated;
    // without that the last one would not compile for a pointer. Pointers are told apart only as
    // null or not, so a returned C string is never read. The bool test has to come before the last
    // branch, which would print 1 and 0. A uint32_t with all bits set is shown as 0xFFFFFFFF and
    // not as 4294967295, while 0 stays "0"; a signed -1 falls through to the last branch and gives
    // "-1".
    if constexpr (std::is_pointer_v<R>)
        return r ? "non-null" : "null";
    else if constexpr (std::is_same_v<R, bool>)
        return r ? "true" : "false";
    else if constexpr (std::is_same_v<R, uint32_t>)
        return r == 0xFFFFFFFFu ? "0xFFFFFFFF" : std::to_string(r);
    else
        return std::to_string(r);
}

// Makes the call held in f and gives its result as text, so that exports with different return
// types can share one function type and be compared with one table column.
template <class F>
std::string run(F f)
{
    // The f() inside decltype is not evaluated; it only yields the return type. The export
    // therefore runs once, in whichever branch is kept. A void result needs its own branch because
    // it cannot be passed to show.
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        // A void export has no value to compare, so the table has to hold "-" in its empty column
        // for it. For such a row the comparison adds nothing beyond the call having returned, and
        // the check for messages carries the test.
        return "-";
    } else {
        return show(f());
    }
}

// Valid objects for the arguments that are not made null.
struct Valid {
    // The members down to the candidate are real objects made through the library, one set for
    // each Valid. A call that needs a second, non-null handle of these types gets it from here,
    // and the destructor gives them back. A Valid must not be copied: the implicit copy would hold
    // the same handles, and both destructors would delete them. That is why the calls take it by
    // reference.
    YXStringList* strings = yx_createStringList();
    YXPointerList* pointers = yx_createPointerList();
    YXIdentifierObjectPath* objectPath = yx_createIdentifierObjectPath();
    // yx_insertIdentifierFieldPathPair takes two field paths, and this one handle stands in both
    // places when the set is the null argument.
    YXIdentifierFieldPath* fieldPath = yx_createIdentifierFieldPath();
    YXIdentifierCandidate* candidate = yx_createIdentifierCandidate(nullptr);
    // Empty braces zero the four data structures, so nothing indeterminate is passed. The get-data
    // calls use them as the place to write to and the set-data calls as the values to read, in the
    // round where the handle is null.
    YXIdentifierCandidateData candidateData{};
    YXIdentifierObjectPathData objectPathData{};
    YXIdentifierFieldPathData fieldPathData{};
    YXBinaryTreeNodeData nodeData{};
    SQLAbstractSourceComponent* source = nullptr; // an out argument
    // Passed by address to yx_findInvalidReason in the round where the map is null. The test does
    // not look at it afterwards; it only has to be a real place to write to.
    uint32_t reason = 0;
    // Both are out arguments of yx_getDiagramControlContentSize. Three calls cover it: one with
    // the control null, one with the width pointer null and one with the height pointer null, each
    // time with the remaining pointers non-null.
    int32_t width = 0, height = 0;
    // Stands for a handle that no export makes for the host (a FROM-tree
    // node, an object-path set): it is only read once every tested handle
    // has passed, so with another one null it must stay unread.
    alignas(16) unsigned char unread[64] = {};
    template <class T>
    T* standIn()
    {
        return reinterpret_cast<T*>(unread);
    }
    // Only the library frees a pair set, once a foreign-key searcher has
    // returned it; this one is never handed over, so there is one for all.
    YXIdentifierFieldPathPairSet* pairSet = sharedPairSet();

    // Makes the set on the first call and returns the same pointer from then on. The member above
    // calls it in each new Valid, and the destructor leaves it out. Since the set outlives every
    // Valid, a pair inserted by one call would still be there for later ones; the three insert
    // calls each have a null argument, so none is meant to add anything.
    static YXIdentifierFieldPathPairSet* sharedPairSet()
    {
        // The lambda is called on the spot, so creating the set and telling the leak checker about
        // it form one initialisation, which the language runs once. Only the pointer is constant;
        // the set itself can still be passed to the insert export.
        static YXIdentifierFieldPathPairSet* const set = [] {
            YXIdentifierFieldPathPairSet* s = yx_createIdentifierFieldPathPairSet();
#if defined(YX_UNDER_ASAN)
            // The set stays allocated until the process ends, so the leak checker is told to leave
            // it out of its report. The header for this call is included under the same condition,
            // and the two have to be kept in step.
            __lsan_ignore_object(s);
#endif
            return s;
        }();
        return set;
    }

    ~Valid()
    {
        yx_deleteStringList(strings);
        yx_deletePointerList(pointers);
        yx_deleteIdentifierObjectPath(objectPath);
        yx_deleteIdentifierFieldPath(fieldPath);
        yx_deleteIdentifierCandidate(candidate);
    }
};

using NullCall = std::function<std::string(Valid&)>;
// Wraps an expression so that nothing is evaluated when the table is built: the arguments,
// including any v.standIn, are worked out only when the entry is run on a Valid. The inner lambda
// returns the expression itself, which is allowed for a void call too, and that return type is
// what run looks at. The cast to void is for calls that use nothing from v. For example,
// CALL(yx_clearStringList(nullptr)) becomes a function that takes a Valid, makes the call and
// returns its result as text. The variadic form accepts an expression with commas outside
// parentheses.
#define CALL(...) [](Valid & v) { (void)v; return run([&] { return __VA_ARGS__; }); }

// The three exports of a class that test their handles: get-data and
// set-data (object, record) and delete (object).
#define CLASS_CALLS(C)                                                                                  \
    {"yx_get" #C "Data",                                                                               \
     {CALL(yx_get##C##Data(nullptr, v.standIn<YX##C##Data>())), CALL(yx_get##C##Data(v.standIn<C>(), nullptr))}}, \
        {"yx_set" #C "Data",                                                                           \
         {CALL(yx_set##C##Data(nullptr, v.standIn<YX##C##Data>())),                                     \
          CALL(yx_set##C##Data(v.standIn<C>(), nullptr))}},                                             \
        {"yx_delete" #C, {CALL(yx_delete##C(nullptr))}}

// One call per tested argument, in the order of the table's tested column.
const std::map<std::string, std::vector<NullCall>>& nullCalls()
{
    // Built on the first call and keyed by export name. A name listed twice would not be reported:
    // the map keeps the first entry and drops the later one with its calls.
    // CLASS_CALLS(SQLSelectStmtComponent) adds three keys with two, two and one calls, and needs
    // its comma after it like any other entry. Where a parameter is passed null in every call of
    // an entry, as the second one of yx_groupItemsByBracket is, it is not one of the counted
    // arguments. Where &v is passed, it is just a ready non-null address for a void pointer.
    static const std::map<std::string, std::vector<NullCall>> calls = {
        {"yx_deleteEngine", {CALL(yx_deleteEngine(nullptr))}},
        {"yx_setEngineNotificationHandlers", {CALL(yx_setEngineNotificationHandlers(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))}},
        {"yx_getCurrentLayerIndex", {CALL(yx_getCurrentLayerIndex(nullptr))}},
        {"yx_getCurrentLayerComponent", {CALL(yx_getCurrentLayerComponent(nullptr))}},
        {"yx_topLevelQueryComponentLayerName", {CALL(yx_topLevelQueryComponentLayerName(nullptr, 0))}},
        {"yx_topLevelQueryComponent", {CALL(yx_topLevelQueryComponent(nullptr, 0))}},
        {"yx_pushLayerTopLevelQueryComponent", {CALL(yx_pushLayerTopLevelQueryComponent(nullptr, nullptr, "x"))}},
        {"yx_popCurrentLayerTopLevelQueryComponent", {CALL(yx_popCurrentLayerTopLevelQueryComponent(nullptr))}},
        {"yx_createTopLevelQueryComponent", {CALL(yx_createTopLevelQueryComponent(nullptr))}},
        {"yx_modifyInELEMAbstractTopLevelQueryExpr", {CALL(yx_modifyInELEMAbstractTopLevelQueryExpr(nullptr, 0, nullptr, &v))}},
        {"yx_modifyInELEMSQLSelectColumnExpr", {CALL(yx_modifyInELEMSQLSelectColumnExpr(nullptr, 0, nullptr, &v))}},
        {"yx_modifyInELEMSQLColumnExpr", {CALL(yx_modifyInELEMSQLColumnExpr(nullptr, 3, nullptr, &v))}},
        {"yx_modifyInELEMSQLSourceExpr", {CALL(yx_modifyInELEMSQLSourceExpr(nullptr, 1, nullptr, &v))}},
        {"yx_modifyInELEMSQLConditionExpr", {CALL(yx_modifyInELEMSQLConditionExpr(nullptr, 2, nullptr, &v))}},
        {"yx_modifyInELEMSQLLimitExpr", {CALL(yx_modifyInELEMSQLLimitExpr(nullptr, 6, nullptr, &v))}},
        {"yx_getDatabaseType", {CALL(yx_getDatabaseType(nullptr))}},
        {"yx_getDatabaseVersion", {CALL(yx_getDatabaseVersion(nullptr))}},
        {"yx_setDatabaseServer", {CALL(yx_setDatabaseServer(nullptr, 1, 0))}},
        {"yx_currentSchema", {CALL(yx_currentSchema(nullptr))}},
        {"yx_setCurrentSchema", {CALL(yx_setCurrentSchema(nullptr, "s"))}},
        {"yx_getIdentifierCandidateRoot", {CALL(yx_getIdentifierCandidateRoot(nullptr))}},
        {"yx_requestRootIdentifierCandidateChildren", {CALL(yx_requestRootIdentifierCandidateChildren(nullptr, true))}},
        {"yx_requestIdentifierCandidateChildren", {CALL(yx_requestIdentifierCandidateChildren(nullptr, nullptr, true))}},
        {"yx_refreshRequestedIdentifierCandidateChildren", {CALL(yx_refreshRequestedIdentifierCandidateChildren(nullptr))}},
        {"yx_registerIdentifierCandidateChildrenUpdater", {CALL(yx_registerIdentifierCandidateChildrenUpdater(nullptr, nullptr, false, nullptr))}},
        {"yx_registerForeignKeySearcher", {CALL(yx_registerForeignKeySearcher(nullptr, nullptr, nullptr))}},
        {"yx_parseQuery", {CALL(yx_parseQuery(nullptr, nullptr, "SELECT 1", nullptr))}},
        {"yx_parseSubuery", {CALL(yx_parseSubuery(nullptr, nullptr, "SELECT 1", nullptr, nullptr))}},
        {"yx_stringifyRootTopLevelQueryComponent", {CALL(yx_stringifyRootTopLevelQueryComponent(nullptr))}},
        {"yx_lockEngine", {CALL(yx_lockEngine(nullptr))}},
        {"yx_unlockEngine", {CALL(yx_unlockEngine(nullptr))}},
        {"yx_postComponentIdentifierUpdated", {CALL(yx_postComponentIdentifierUpdated(nullptr, nullptr, nullptr))}},
        {"yx_postComponentFocusChanged", {CALL(yx_postComponentFocusChanged(nullptr, nullptr, true, nullptr))}},
        {"yx_addIdentifierCandidateChild", {CALL(yx_addIdentifierCandidateChild(nullptr, v.candidate))}},
        {"yx_removeIdentifierCandidateChildren", {CALL(yx_removeIdentifierCandidateChildren(nullptr, v.candidate))}},
        {"yx_getIdentifierCandidateParent", {CALL(yx_getIdentifierCandidateParent(nullptr, v.candidate))}},
        {"yx_copyIdentifierCandidateName", {CALL(yx_copyIdentifierCandidateName(nullptr, v.candidate))}},
        {"yx_setIdentifierCandidateName", {CALL(yx_setIdentifierCandidateName(nullptr, v.candidate, "x"))}},
        {"yx_getIdentifierCandidateType", {CALL(yx_getIdentifierCandidateType(nullptr, v.candidate))}},
        {"yx_setIdentifierCandidateType", {CALL(yx_setIdentifierCandidateType(nullptr, v.candidate, 1))}},
        {"yx_getIdentifierCandidateUserData", {CALL(yx_getIdentifierCandidateUserData(nullptr, v.candidate))}},
        {"yx_setIdentifierCandidateUserData", {CALL(yx_setIdentifierCandidateUserData(nullptr, v.candidate, 1))}},
        {"yx_deleteIdentifierCandidate", {CALL(yx_deleteIdentifierCandidate(nullptr))}},
        {"yx_copyIdentifierCandidateAncestorName", {CALL(yx_copyIdentifierCandidateAncestorName(nullptr, 1))}},
        {"yx_getIdentifierCandidateData",
         {CALL(yx_getIdentifierCandidateData(nullptr, &v.candidateData)),
          CALL(yx_getIdentifierCandidateData(v.candidate, nullptr))}},
        {"yx_setIdentifierCandidateData",
         {CALL(yx_setIdentifierCandidateData(nullptr, &v.candidateData)),
          CALL(yx_setIdentifierCandidateData(v.candidate, nullptr))}},
        {"yx_appendStringToList", {CALL(yx_appendStringToList(nullptr, "x"))}},
        {"yx_getStringListCount", {CALL(yx_getStringListCount(nullptr))}},
        {"yx_getStringListItem", {CALL(yx_getStringListItem(nullptr, 0))}},
        {"yx_clearStringList", {CALL(yx_clearStringList(nullptr))}},
        {"yx_deleteStringList", {CALL(yx_deleteStringList(nullptr))}},
        {"yx_assignPointerList",
         {CALL(yx_assignPointerList(nullptr, v.pointers)), CALL(yx_assignPointerList(v.pointers, nullptr))}},
        {"yx_appendPointerToList", {CALL(yx_appendPointerToList(nullptr, &v))}},
        {"yx_setPointerListItem", {CALL(yx_setPointerListItem(nullptr, 0, &v))}},
        {"yx_getPointerListCount", {CALL(yx_getPointerListCount(nullptr))}},
        {"yx_getPointerListItem", {CALL(yx_getPointerListItem(nullptr, 0))}},
        {"yx_removePointerFromList", {CALL(yx_removePointerFromList(nullptr, &v))}},
        {"yx_removePointerListItemAt", {CALL(yx_removePointerListItemAt(nullptr, 0))}},
        {"yx_clearPointerList", {CALL(yx_clearPointerList(nullptr))}},
        {"yx_deletePointerList", {CALL(yx_deletePointerList(nullptr))}},
        {"yx_intSetContains", {CALL(yx_intSetContains(nullptr, 0))}},
        {"yx_deleteIntSet", {CALL(yx_deleteIntSet(nullptr))}},
        {"yx_getIdentifierObjectPathSetCount", {CALL(yx_getIdentifierObjectPathSetCount(nullptr))}},
        {"yx_copyIdentifierObjectPathSetItem", {CALL(yx_copyIdentifierObjectPathSetItem(nullptr, 0))}},
        {"yx_identifierObjectPathSetContains", {CALL(yx_identifierObjectPathSetContains(nullptr, v.objectPath)),
          CALL(yx_identifierObjectPathSetContains(v.standIn<YXIdentifierObjectPathSet>(), nullptr))}},
        {"yx_insertIdentifierFieldPathPair",
         {CALL(yx_insertIdentifierFieldPathPair(nullptr, v.fieldPath, v.fieldPath)),
          CALL(yx_insertIdentifierFieldPathPair(v.pairSet, nullptr, v.fieldPath)),
          CALL(yx_insertIdentifierFieldPathPair(v.pairSet, v.fieldPath, nullptr))}},
        {"yx_getIdentifierObjectPathData",
         {CALL(yx_getIdentifierObjectPathData(nullptr, &v.objectPathData)),
          CALL(yx_getIdentifierObjectPathData(v.objectPath, nullptr))}},
        {"yx_setIdentifierObjectPathData",
         {CALL(yx_setIdentifierObjectPathData(nullptr, &v.objectPathData)),
          CALL(yx_setIdentifierObjectPathData(v.objectPath, nullptr))}},
        {"yx_deleteIdentifierObjectPath", {CALL(yx_deleteIdentifierObjectPath(nullptr))}},
        {"yx_getIdentifierFieldPathData",
         {CALL(yx_getIdentifierFieldPathData(nullptr, &v.fieldPathData)),
          CALL(yx_getIdentifierFieldPathData(v.fieldPath, nullptr))}},
        {"yx_setIdentifierFieldPathData",
         {CALL(yx_setIdentifierFieldPathData(nullptr, &v.fieldPathData)),
          CALL(yx_setIdentifierFieldPathData(v.fieldPath, nullptr))}},
        {"yx_deleteIdentifierFieldPath", {CALL(yx_deleteIdentifierFieldPath(nullptr))}},
        {"yx_getBinaryTreeNodeFromRef", {CALL(yx_getBinaryTreeNodeFromRef(nullptr))}},
        {"yx_getBinaryTreeNodeData",
         {CALL(yx_getBinaryTreeNodeData(nullptr, &v.nodeData)),
          CALL(yx_getBinaryTreeNodeData(v.standIn<YXBinaryTreeNode>(), nullptr))}},
        {"yx_setBinaryTreeNodeData",
         {CALL(yx_setBinaryTreeNodeData(nullptr, &v.nodeData)),
          CALL(yx_setBinaryTreeNodeData(v.standIn<YXBinaryTreeNode>(), nullptr))}},
        {"yx_getComponentKind", {CALL(yx_getComponentKind(nullptr))}},
        {"yx_getComponentId", {CALL(yx_getComponentId(nullptr))}},
        {"yx_getElementKind", {CALL(yx_getElementKind(nullptr))}},
        CLASS_CALLS(SQLSelectStmtComponent),
        CLASS_CALLS(SQLAbstractColumnComponent),
        CLASS_CALLS(SQLFieldColumnComponent),
        CLASS_CALLS(SQLAnyExpressionColumnComponent),
        CLASS_CALLS(SQLAbstractSourceComponent),
        CLASS_CALLS(SQLIdentifierSourceComponent),
        CLASS_CALLS(SQLJoinSourceNodeComponent),
        CLASS_CALLS(SQLSubquerySourceComponent),
        CLASS_CALLS(SQLBracketedSourceNodeComponent),
        CLASS_CALLS(SQLAnyExpressionSourceComponent),
        CLASS_CALLS(SQLAbstractConditionComponent),
        CLASS_CALLS(SQLConditionValueComponent),
        CLASS_CALLS(SQLCompareConditionComponent),
        CLASS_CALLS(SQLBracketedConditionComponent),
        CLASS_CALLS(ELEMSQLSelectColumnExpr),
        CLASS_CALLS(ELEMSQLColumnExpr),
        CLASS_CALLS(ELEMSQLSourceExpr),
        CLASS_CALLS(ELEMSQLConditionExpr),
        CLASS_CALLS(ELEMSQLLimitExpr),
        {"yx_getExtraDataKind", {CALL(yx_getExtraDataKind(nullptr))}},
        {"yx_getExtraDataOrderDirection",
         {CALL(yx_getExtraDataOrderDirection(nullptr, v.standIn<int32_t>())),
          CALL(yx_getExtraDataOrderDirection(v.standIn<ExtraDataOrderDirection>(), nullptr))}},
        {"yx_setExtraDataOrderDirection",
         {CALL(yx_setExtraDataOrderDirection(nullptr, v.standIn<int32_t>())),
          CALL(yx_setExtraDataOrderDirection(v.standIn<ExtraDataOrderDirection>(), nullptr))}},
        {"yx_deleteExtraData", {CALL(yx_deleteExtraData(nullptr))}},
        {"yx_getConditionValueListFirst", {CALL(yx_getConditionValueListFirst(nullptr))}},
        {"yx_setConditionValueListFirst",
         {CALL(yx_setConditionValueListFirst(nullptr, v.standIn<AbstractQueryComponent>()))}},
        {"yx_clearConditionValueList", {CALL(yx_clearConditionValueList(nullptr))}},
        {"yx_deleteStringifier", {CALL(yx_deleteStringifier(nullptr))}},
        {"yx_setStringifierSchema", {CALL(yx_setStringifierSchema(nullptr, "s"))}},
        {"yx_setStringifierConditionValueListMode", {CALL(yx_setStringifierConditionValueListMode(nullptr, 2))}},
        {"yx_copyStringifiedComponent", {CALL(yx_copyStringifiedComponent(nullptr, nullptr))}},
        {"yx_componentRanges", {CALL(yx_componentRanges(nullptr))}},
        {"yx_findComponentRange",
         {CALL(yx_findComponentRange(nullptr, nullptr, 0, v.standIn<int32_t>(), v.standIn<int32_t>())),
          CALL(yx_findComponentRange(v.standIn<YXComponentRangeMap>(), nullptr, 0, nullptr, v.standIn<int32_t>())),
          CALL(yx_findComponentRange(v.standIn<YXComponentRangeMap>(), nullptr, 0, v.standIn<int32_t>(), nullptr))}},
        {"yx_deleteComponentRanges", {CALL(yx_deleteComponentRanges(nullptr))}},
        {"yx_findBinaryTreeBranchPathIf_AbstractSourceComponent",
         {CALL(yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(nullptr, v.pointers, &v)),
          CALL(yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(v.standIn<ELEMSQLSourceExpr>(), nullptr, &v))}},
        {"yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent",
         {CALL(yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(nullptr, &v))}},
        {"yx_selectColumnExprOfTopLevelQueryComponent", {CALL(yx_selectColumnExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_sourceExprOfTopLevelQueryComponent", {CALL(yx_sourceExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_whereExprOfTopLevelQueryComponent", {CALL(yx_whereExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_groupByExprOfTopLevelQueryComponent", {CALL(yx_groupByExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_havingExprOfTopLevelQueryComponent", {CALL(yx_havingExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_orderByExprOfTopLevelQueryComponent", {CALL(yx_orderByExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_limitExprOfTopLevelQueryComponent", {CALL(yx_limitExprOfTopLevelQueryComponent(nullptr))}},
        {"yx_checkMultipleSchemaInvolved", {CALL(yx_checkMultipleSchemaInvolved(nullptr))}},
        {"yx_makeJoinLinkByForeignKeyIfNecessary",
         {CALL(yx_makeJoinLinkByForeignKeyIfNecessary(v.standIn<YXEngine_WIN>(), nullptr, nullptr))}},
        {"yx_findNeighbourItemComponents",
         {CALL(yx_findNeighbourItemComponents(v.standIn<YXEngine_WIN>(), nullptr, nullptr, &v.source)),
          CALL(yx_findNeighbourItemComponents(v.standIn<YXEngine_WIN>(), nullptr, &v.source, nullptr))}},
        {"yx_findItemComponentsOfJoinComponent",
         {CALL(yx_findItemComponentsOfJoinComponent(v.standIn<YXEngine_WIN>(), nullptr, nullptr, &v.source,
                                                    v.pointers)),
          CALL(yx_findItemComponentsOfJoinComponent(v.standIn<YXEngine_WIN>(), nullptr, &v.source, nullptr,
                                                    v.pointers)),
          CALL(yx_findItemComponentsOfJoinComponent(v.standIn<YXEngine_WIN>(), nullptr, &v.source, &v.source,
                                                    nullptr))}},
        {"yx_findJoinComponentsOfConditionSources",
         {CALL(yx_findJoinComponentsOfConditionSources(v.standIn<YXEngine_WIN>(), nullptr, nullptr))}},
        {"yx_findParentItemComponentOfJoinConditionFieldComponent",
         {CALL(yx_findParentItemComponentOfJoinConditionFieldComponent(v.standIn<YXBinaryTreeNode>(), nullptr))}},
        {"yx_checkItemComponentsSideOnJoinComponent",
         {CALL(yx_checkItemComponentsSideOnJoinComponent(nullptr, nullptr, nullptr, v.pointers, v.pointers)),
          CALL(yx_checkItemComponentsSideOnJoinComponent(nullptr, nullptr, v.pointers, nullptr, v.pointers)),
          CALL(yx_checkItemComponentsSideOnJoinComponent(nullptr, nullptr, v.pointers, v.pointers, nullptr))}},
        {"yx_removeJoins", {CALL(yx_removeJoins(v.standIn<YXEngine_WIN>(), nullptr, nullptr))}},
        {"yx_findTargetIdentifierSourceNode",
         {CALL(yx_findTargetIdentifierSourceNode(v.standIn<ELEMSQLSourceExpr>(), nullptr, "t", "", true))}},
        {"yx_findTargetIdentifierSourceNodes",
         {CALL(yx_findTargetIdentifierSourceNodes(v.standIn<ELEMSQLSourceExpr>(), nullptr, "t", "", true))}},
        {"yx_findFieldColumnComponent",
         {CALL(yx_findFieldColumnComponent(v.standIn<ELEMSQLSelectColumnExpr>(), v.standIn<ELEMSQLSourceExpr>(),
                                           nullptr, "t", "", "a", "", "", true))}},
        {"yx_obtainTopLevelQueryComponentAliasPaths",
         {CALL(yx_obtainTopLevelQueryComponentAliasPaths(v.standIn<AbstractTopLevelQueryComponent>(), nullptr))}},
        {"yx_deleteAliasPathMap", {CALL(yx_deleteAliasPathMap(nullptr))}},
        {"yx_removeInvalidJoinConditions",
         {CALL(yx_removeInvalidJoinConditions(v.standIn<YXEngine_WIN>(), nullptr, nullptr, 0))}},
        {"yx_getInvalidReasonMapCount", {CALL(yx_getInvalidReasonMapCount(nullptr))}},
        {"yx_getInvalidReasonMapValueAt", {CALL(yx_getInvalidReasonMapValueAt(nullptr, 0))}},
        {"yx_findInvalidReason",
         {CALL(yx_findInvalidReason(nullptr, &v, &v.reason)),
          CALL(yx_findInvalidReason(v.standIn<YXInvalidReasonMap>(), &v, nullptr))}},
        {"yx_eraseInvalidReasonMapKey", {CALL(yx_eraseInvalidReasonMapKey(nullptr, &v))}},
        {"yx_deleteInvalidReasonMap", {CALL(yx_deleteInvalidReasonMap(nullptr))}},
        {"yx_deleteComponentsListLayout", {CALL(yx_deleteComponentsListLayout(nullptr))}},
        {"yx_setListLayoutSelectColumns",
         {CALL(yx_setListLayoutSelectColumns(nullptr, v.standIn<ELEMSQLSelectColumnExpr>())),
          CALL(yx_setListLayoutSelectColumns(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_setListLayoutColumns",
         {CALL(yx_setListLayoutColumns(nullptr, v.standIn<ELEMSQLColumnExpr>())),
          CALL(yx_setListLayoutColumns(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_setListLayoutSources",
         {CALL(yx_setListLayoutSources(nullptr, v.standIn<ELEMSQLSourceExpr>())),
          CALL(yx_setListLayoutSources(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_setListLayoutConditions",
         {CALL(yx_setListLayoutConditions(nullptr, v.standIn<ELEMSQLConditionExpr>())),
          CALL(yx_setListLayoutConditions(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_setListLayoutJoinConditions",
         {CALL(yx_setListLayoutJoinConditions(nullptr, v.standIn<SQLJoinSourceNodeComponent>())),
          CALL(yx_setListLayoutJoinConditions(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_canGroupItemsByBracket",
         {CALL(yx_canGroupItemsByBracket(nullptr, v.pointers)),
          CALL(yx_canGroupItemsByBracket(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_groupItemsByBracket",
         {CALL(yx_groupItemsByBracket(nullptr, nullptr, 2, nullptr, -1, v.pointers)),
          CALL(yx_groupItemsByBracket(v.standIn<YXComponentsListLayout>(), nullptr, 2, nullptr, -1, nullptr))}},
        {"yx_canUngroupItemsByBracket",
         {CALL(yx_canUngroupItemsByBracket(nullptr, v.pointers)),
          CALL(yx_canUngroupItemsByBracket(v.standIn<YXComponentsListLayout>(), nullptr))}},
        {"yx_ungroupItemsByBracket",
         {CALL(yx_ungroupItemsByBracket(nullptr, nullptr, 2, nullptr, v.pointers)),
          CALL(yx_ungroupItemsByBracket(v.standIn<YXComponentsListLayout>(), nullptr, 2, nullptr, nullptr))}},
        {"yx_addItem", {CALL(yx_addItem(nullptr, nullptr, 2, nullptr, nullptr, 0))}},
        {"yx_insertItem", {CALL(yx_insertItem(nullptr, nullptr, 2, nullptr, nullptr, 0))}},
        {"yx_removeItem", {CALL(yx_removeItem(nullptr, nullptr, 2, nullptr, nullptr))}},
        {"yx_removeItems",
         {CALL(yx_removeItems(nullptr, nullptr, 2, nullptr, v.pointers)),
          CALL(yx_removeItems(v.standIn<YXComponentsListLayout>(), nullptr, 2, nullptr, nullptr))}},
        {"yx_replaceItemComponent", {CALL(yx_replaceItemComponent(nullptr, nullptr, 2, nullptr, nullptr, nullptr, true))}},
        {"yx_moveItem", {CALL(yx_moveItem(nullptr, nullptr, 2, nullptr, nullptr, 0))}},
        {"yx_moveItemUp", {CALL(yx_moveItemUp(nullptr, nullptr, 2, nullptr, nullptr))}},
        {"yx_moveItemDown", {CALL(yx_moveItemDown(nullptr, nullptr, 2, nullptr, nullptr))}},
        {"yx_getListLayoutItemCount", {CALL(yx_getListLayoutItemCount(nullptr))}},
        {"yx_getListLayoutItem", {CALL(yx_getListLayoutItem(nullptr, 0))}},
        {"yx_setDiagramFontName", {CALL(yx_setDiagramFontName(nullptr))}},
        {"yx_setDiagramDrawerContext", {CALL(yx_setDiagramDrawerContext(nullptr, v.standIn<DGContext>()))}},
        {"yx_setDiagramDrawerControl", {CALL(yx_setDiagramDrawerControl(nullptr, v.standIn<DGControl>()))}},
        {"yx_setDiagramDrawerImageResourceProvider",
         {CALL(yx_setDiagramDrawerImageResourceProvider(nullptr, v.standIn<DGImageResourceProvider>()))}},
        {"yx_setupDiagram",
         {CALL(yx_setupDiagram(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))}},
        {"yx_deleteImageResourceProvider", {CALL(yx_deleteImageResourceProvider(nullptr))}},
        {"yx_setImageResourceLoader", {CALL(yx_setImageResourceLoader(nullptr, nullptr))}},
        {"yx_copyDiagramItemAlias", {CALL(yx_copyDiagramItemAlias(nullptr))}},
        {"yx_copyDiagramItemTitle", {CALL(yx_copyDiagramItemTitle(nullptr))}},
        {"yx_findComponentByItem",
         {CALL(yx_findComponentByItem(nullptr, v.standIn<YXDGItem>())),
          CALL(yx_findComponentByItem(v.standIn<YXDGDiagramDrawer_WIN>(), nullptr))}},
        {"yx_clearDiagram", {CALL(yx_clearDiagram(nullptr))}},
        {"yx_scrollToOrigin", {CALL(yx_scrollToOrigin(nullptr))}},
        {"yx_showItemJoinLinks", {CALL(yx_showItemJoinLinks(nullptr))}},
        {"yx_showFieldJoinLinks", {CALL(yx_showFieldJoinLinks(nullptr))}},
        {"yx_addComponentInDiagram", {CALL(yx_addComponentInDiagram(nullptr, v.standIn<SQLAbstractSourceComponent>(), -1, -1))}},
        {"yx_removeItemComponentInDiagram",
         {CALL(yx_removeItemComponentInDiagram(nullptr, v.standIn<SQLAbstractSourceComponent>()))}},
        {"yx_updateComponentInDiagram",
         {CALL(yx_updateComponentInDiagram(nullptr, v.standIn<SQLAbstractSourceComponent>()))}},
        {"yx_getComponentsInDiagram", {CALL(yx_getComponentsInDiagram(nullptr))}},
        {"yx_updateItemComponentIdentifier",
         {CALL(yx_updateItemComponentIdentifier(nullptr, v.standIn<SQLAbstractSourceComponent>(), v.candidate))}},
        {"yx_setItemFieldSelection",
         {CALL(yx_setItemFieldSelection(nullptr, v.standIn<SQLAbstractSourceComponent>(), v.strings)),
          CALL(yx_setItemFieldSelection(v.standIn<YXDGDiagramDrawer_WIN>(), v.standIn<SQLAbstractSourceComponent>(),
                                        nullptr))}},
        {"yx_updateAllComponentsUsingIdentifier", {CALL(yx_updateAllComponentsUsingIdentifier(nullptr, v.candidate))}},
        {"yx_requestItemMenu", {CALL(yx_requestItemMenu(nullptr, v.standIn<YXDGItem>()))}},
        {"yx_activateJoinLink",
         {CALL(yx_activateJoinLink(nullptr, v.standIn<YXDGJoinLink>(), true)),
          CALL(yx_activateJoinLink(v.standIn<YXDGDiagramDrawer_WIN>(), nullptr, true))}},
        {"yx_requestSubqueryMenu", {CALL(yx_requestSubqueryMenu(nullptr, v.standIn<YXDGItem>()))}},
        {"yx_requestFieldCondition", {CALL(yx_requestFieldCondition(nullptr, v.standIn<YXDGItem>(), "a", 1))}},
        {"yx_requestFieldGrouping", {CALL(yx_requestFieldGrouping(nullptr, v.standIn<YXDGItem>(), "a"))}},
        {"yx_requestFieldOrdering", {CALL(yx_requestFieldOrdering(nullptr, v.standIn<YXDGItem>(), "a", 1))}},
        {"yx_saveDiagramLayout", {CALL(yx_saveDiagramLayout(nullptr, 1))}},
        {"yx_restoreDiagramLayout", {CALL(yx_restoreDiagramLayout(nullptr, 1))}},
        {"yx_exportDiagramLayouts",
         {CALL(yx_exportDiagramLayouts(nullptr, v.standIn<YXAliasPathMap>())),
          CALL(yx_exportDiagramLayouts(v.standIn<YXDGDiagramDrawer_WIN>(), nullptr))}},
        {"yx_importDiagramLayouts",
         {CALL(yx_importDiagramLayouts(nullptr, "[]", v.standIn<YXAliasPathMap>())),
          CALL(yx_importDiagramLayouts(v.standIn<YXDGDiagramDrawer_WIN>(), "[]", nullptr))}},
        {"yx_reportSelectedSources", {CALL(yx_reportSelectedSources(nullptr))}},
        {"yx_deleteSelectedObjects", {CALL(yx_deleteSelectedObjects(nullptr))}},
        {"yx_getRightClickInfoData",
         {CALL(yx_getRightClickInfoData(nullptr, v.standIn<YXRightClickInfoData>())),
          CALL(yx_getRightClickInfoData(v.standIn<YXDGRightClickInfo>(), nullptr))}},
        {"yx_rightClickInfoHasKey",
         {CALL(yx_rightClickInfoHasKey(nullptr, "FieldName")),
          CALL(yx_rightClickInfoHasKey(v.standIn<YXDGRightClickInfo>(), nullptr))}},
        {"yx_getRightClickInfoText",
         {CALL(yx_getRightClickInfoText(nullptr, "FieldName")),
          CALL(yx_getRightClickInfoText(v.standIn<YXDGRightClickInfo>(), nullptr))}},
        {"yx_deleteDiagramControl", {CALL(yx_deleteDiagramControl(nullptr))}},
        {"yx_setDiagramControlViewSize", {CALL(yx_setDiagramControlViewSize(nullptr, 10, 10))}},
        {"yx_getDiagramControlContentSize",
         {CALL(yx_getDiagramControlContentSize(nullptr, &v.width, &v.height)),
          CALL(yx_getDiagramControlContentSize(v.standIn<DGControl>(), nullptr, &v.height)),
          CALL(yx_getDiagramControlContentSize(v.standIn<DGControl>(), &v.width, nullptr))}},
        {"yx_sendDiagramControlMouseEvent", {CALL(yx_sendDiagramControlMouseEvent(nullptr, YXDiagramMouseDown, 1, 1, 0))}},
        {"yx_sendDiagramControlKeyEvent", {CALL(yx_sendDiagramControlKeyEvent(nullptr, true, YXDiagramKeyCodeDelete, 0))}},
        {"yx_setDiagramControlRightClickHandler", {CALL(yx_setDiagramControlRightClickHandler(nullptr, nullptr, &v))}},
        {"yx_renderDiagramControl",
         {CALL(yx_renderDiagramControl(nullptr, "x.png")), CALL(yx_renderDiagramControl(v.standIn<DGControl>(), nullptr))}},
        {"yx_paintDiagramControlToCairoSurface",
         {CALL(yx_paintDiagramControlToCairoSurface(nullptr, &v)),
          CALL(yx_paintDiagramControlToCairoSurface(v.standIn<DGControl>(), nullptr))}},
        {"yx_getListLayoutItemData",
         {CALL(yx_getListLayoutItemData(nullptr, v.standIn<YXComponentsListLayoutItemData>())),
          CALL(yx_getListLayoutItemData(v.standIn<YXComponentsListLayoutItem>(), nullptr))}},
    };
    // The map is static, so the reference, and iterators into it, stay valid for the rest of the
    // program.
    return calls;
}

using Row = yxtest::ExportRow;

// Returns the rows by value and reads the table again on each call, so a caller should keep the
// result and not call this in a loop condition.
std::vector<Row> tableRows() { return yxtest::readExportTable(); }

// Works out how many calls an export needs from the tested column, a list separated by commas. One
// comma means two arguments, two commas mean three, and a text without a comma means one. Only the
// exact text "-" means none: an empty text would count as one.
size_t testedCount(const std::string& tested)
{
    // The count has a signed type and is cast so that the sum can be compared with the size of a
    // vector without mixing signs.
    return tested == "-" ? 0 : static_cast<size_t>(std::count(tested.begin(), tested.end(), ',')) + 1;
}

// Checks the table and the calls against each other in both directions. Each selected row must
// have an entry with the right number of calls, each of those calls must give the row's empty
// result without a message, and at the end each entry must have been reached from a row. An export
// that starts testing a handle therefore needs its row and its entry changed together.
TEST(NullHandles, GiveTheEmptyResultWithoutMessage)
{
    // Comes before any export is called, because the messages checked in the loop are read from
    // this same instance.
    TestHost::instance().install();
    // Builds the map if this is its first use; no export is called by that.
    const auto& calls = nullCalls();
    // Names of the rows that passed the filter, kept for the check in the other direction after
    // the loop.
    std::set<std::string> seen;
    // Counts calls made, not rows, so an export with three tested arguments adds three.
    size_t checked = 0;
    // The vector returned by tableRows is a temporary, but a range-based for keeps it alive until
    // the loop ends, so the row reference stays valid in the body.
    for (const Row& row : tableRows()) {
        // Skips a row that is of none of the seven families, is not marked as implemented, or
        // tests no argument. A skipped row is not added to the names seen, so if an export is
        // changed to not implemented while its entry stays in the map, the last loop fails for it.
        // A new family has to be added here before its rows are tested at all.
        if ((row.family != "engine" && row.family != "record" && row.family != "component" &&
             row.family != "tool" && row.family != "listlayout" && row.family != "diagram" &&
             row.family != "control") ||
            row.implemented != "yes" || row.tested == "-")
            continue;
        seen.insert(row.name);
        // Uses find because the map is constant and a missing name must be noticed; operator[]
        // would need a map it can add an empty entry to.
        auto it = calls.find(row.name);
        // This has to stop the test, since the iterator is dereferenced right after. An ASSERT
        // returns from the whole test body, so the rows that follow, and the check after the loop,
        // are not run until the missing entry is added.
        ASSERT_NE(it, calls.end()) << row.name << " has no null call";
        // Keeps the index below meaningful: call number i belongs to tested argument number i.
        // With a tested column that has one comma, testedCount gives 2, and an entry with a single
        // call fails here and does not leave the second argument untested without notice.
        ASSERT_EQ(it->second.size(), testedCount(row.tested)) << row.name << ": one call per tested argument";
        // The number in the failure text counts tested arguments, not parameters. For
        // yx_checkItemComponentsSideOnJoinComponent the first call makes the third parameter null,
        // as the first two are null in all its calls, yet the text says "argument 1 null".
        for (size_t i = 0; i < it->second.size(); ++i) {
            // A new set of objects for each call, so whatever one call does to a list or a
            // candidate cannot change the outcome of the next. It is destroyed at the end of the
            // round, after the records have been cleared; a message recorded during its deletes
            // would thus show up in the check of the following round.
            Valid valid;
            // Compares text with text: "null" for a pointer, "false" for a bool, "-" for void.
            // EXPECT and not ASSERT, so one wrong export does not hide the results of those after
            // it.
            EXPECT_EQ(it->second[i](valid), row.empty) << row.name << ", argument " << i + 1 << " null";
            // A correct return value is not enough, because an export could return its empty
            // result and still report something to the host.
            EXPECT_TRUE(TestHost::instance().messages().empty()) << row.name;
            // Done after the check in every round. Otherwise a message from one call would remain
            // in the list and make all later calls fail as well.
            TestHost::instance().clearRecords();
            ++checked;
        }
    }
    // Catches an entry that no row led to, such as a misspelt name or an export whose row now says
    // that it tests nothing. Without this, such calls would sit in the map and never run. All
    // stray names are reported in one run, as EXPECT goes on.
    for (const auto& [name, _] : calls)
        EXPECT_TRUE(seen.count(name)) << name << " is not an implemented export that tests a handle";
    // The checks inside the loop cannot fail if the loop never reaches them. This one fails when
    // no call was made, for example when the table gives no rows or none passes the filter.
    EXPECT_GT(checked, 0u);
}

} // namespace
