// The join tools and the field selection tools of an engine's current
// statement.

#include <vector>

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/host_lists.h"
#include "api/tool_handles.h"
#include "engine/tools/field_selection_tools.h"
#include "engine/tools/join_tools.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fillHostList;
using YX::Api::fromHandle;
using YX::Api::itemsOf;
using YX::Api::ownedText;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace SQL = YX::Component::SQL;
namespace Tools = YX::Tools::SQL;

// Carries the host's join and field selection calls to the tools and turns handles into typed
// objects and back. Engine, sender and components go in as plain pointers, and names as owned
// texts. Single results are gathered in locals and pointer lists in typed copies, and both are
// written to the host only after the tool has returned, so a tool that throws leaves those outputs
// as they were. The join field map is the exception, as the tool fills it directly.
void yx_makeJoinLinkIfNecessary(YXEngine_WIN* engine, void* sender, SQLAbstractSourceComponent* a, const char* fieldA,
                                SQLAbstractSourceComponent* b, const char* fieldB)
{
    barrier(Code::yx_makeJoinLinkIfNecessary, {}, [&] {
        Tools::makeJoinLinkIfNecessary(fromHandle(engine), sender, fromHandle(a), ownedText(fieldA), fromHandle(b),
                                       ownedText(fieldB));
    });
}

void yx_makeJoinLinkByForeignKeyIfNecessary(YXEngine_WIN* engine, void* sender, SQLIdentifierSourceComponent* source)
{
    barrier(Code::yx_makeJoinLinkByForeignKeyIfNecessary, {source},
            [&] { Tools::makeJoinLinkByForeignKeyIfNecessary(fromHandle(engine), sender, fromHandle(source)); });
}

void yx_findNeighbourItemComponents(YXEngine_WIN* engine, AbstractQueryComponent* component,
                                    SQLAbstractSourceComponent** before, SQLAbstractSourceComponent** after)
{
    barrier(Code::yx_findNeighbourItemComponents, {before, after}, [&] {
        // Both start as null, so a side for which the tool sets nothing goes out as null and not
        // as whatever the host's variable held before.
        SQL::SQLAbstractSourceComponent* first = nullptr;
        SQL::SQLAbstractSourceComponent* second = nullptr;
        Tools::findNeighbourItemComponents(fromHandle(engine), fromHandle(component), first, second);
        *before = toHandle<SQLAbstractSourceComponent>(first);
        *after = toHandle<SQLAbstractSourceComponent>(second);
    });
}

void yx_findItemComponentsOfJoinComponent(YXEngine_WIN* engine, SQLJoinSourceNodeComponent* join,
                                          SQLAbstractSourceComponent** left, SQLAbstractSourceComponent** right,
                                          YXPointerList* conditions)
{
    barrier(Code::yx_findItemComponentsOfJoinComponent, {left, right, conditions}, [&] {
        SQL::SQLAbstractSourceComponent* first = nullptr;
        SQL::SQLAbstractSourceComponent* second = nullptr;
        // The tool starts from the items already in the host's list, as fillHostList does not
        // empty it first. If the list holds two conditions and the tool appends one, the host ends
        // up with three, so a host that wants only the new ones clears the list beforehand. left
        // and right are written after the list has been taken over.
        fillHostList<SQL::SQLCompareConditionComponent>(conditions, [&](auto& others) {
            Tools::findItemComponentsOfJoinComponent(fromHandle(engine), fromHandle(join), first, second, others);
        });
        *left = toHandle<SQLAbstractSourceComponent>(first);
        *right = toHandle<SQLAbstractSourceComponent>(second);
    });
}

void yx_findJoinComponentsOfConditionSources(YXEngine_WIN* engine, SQLCompareConditionComponent* condition,
                                             YXPointerList* out)
{
    barrier(Code::yx_findJoinComponentsOfConditionSources, {out}, [&] {
        // The items are stored as addresses of AbstractQueryComponent, the base type. The list
        // itself is untyped, so whoever reads it has to take the items as that same type and not
        // as a more derived one.
        fillHostList<YX::Component::AbstractQueryComponent>(out, [&](auto& found) {
            Tools::findJoinComponentsOfConditionSources(fromHandle(engine), fromHandle(condition), found);
        });
    });
}

void yx_findParentItemComponentOfJoinConditionFieldComponent(const YXBinaryTreeNode* joinNode,
                                                             YXJoinFieldSourceMap* out)
{
    // No copy is made here: the tool works on the host's own map. Entries from earlier calls are
    // there when it starts, and what it has already entered stays if it fails midway.
    barrier(Code::yx_findParentItemComponentOfJoinConditionFieldComponent, {out}, [&] {
        Tools::findParentItemComponentOfJoinConditionFieldComponent(fromHandle(joinNode), *fromHandle(out));
    });
}

void yx_checkItemComponentsSideOnJoinComponent(YXBinaryTreeNode* root, YXBinaryTreeNode* joinNode,
                                               const YXPointerList* items, YXPointerList* left, YXPointerList* right)
{
    barrier(Code::yx_checkItemComponentsSideOnJoinComponent, {items, left, right}, [&] {
        using Source = SQL::SQLAbstractSourceComponent;
        // These are the items to be sorted into sides, not an ordered list. Because they are
        // copied first, the host may pass the same list as items and as left or right.
        const std::vector<Source*> sorted = itemsOf<Source>(items);
        // Unlike the lists that go through fillHostList, the two sides start empty, so the result
        // does not include what left and right held before.
        YX::PointerVector<Source> leftSide, rightSide;
        Tools::checkItemComponentsSideOnJoinComponent(fromHandle(root), fromHandle(joinNode), sorted, leftSide,
                                                      rightSide);
        // Both assignments wait until the tool is done. If left and right are the same list, the
        // right side is what remains in it.
        fromHandle(left)->assignItems(leftSide);
        fromHandle(right)->assignItems(rightSide);
    });
}

void yx_removeJoins(YXEngine_WIN* engine, void* sender, const YXJoinConditionPairList* joins)
{
    // The list of pairs is handed on by reference without a copy, so it has to stay unchanged by
    // the host while the joins are being removed.
    barrier(Code::yx_removeJoins, {joins}, [&] { Tools::removeJoins(fromHandle(engine), sender, *fromHandle(joins)); });
}

void yx_changeItemComponentAllSelection(YXEngine_WIN* engine, void* sender, SQLAbstractSourceComponent* source,
                                        bool withWildcard, bool select)
{
    // engine and source are not named to barrier here, nor in
    // yx_changeItemComponentFieldSelection, so a null one reaches the tool as a null pointer.
    barrier(Code::yx_changeItemComponentAllSelection, {}, [&] {
        Tools::changeItemComponentAllSelection(fromHandle(engine), sender, fromHandle(source), withWildcard, select);
    });
}

void yx_changeItemComponentFieldSelection(YXEngine_WIN* engine, void* sender, SQLAbstractSourceComponent* source,
                                          const char* field, bool select)
{
    barrier(Code::yx_changeItemComponentFieldSelection, {}, [&] {
        Tools::changeItemComponentFieldSelection(fromHandle(engine), sender, fromHandle(source), ownedText(field),
                                                 select);
    });
}
