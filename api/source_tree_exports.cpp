// The FROM tree: searches with the host's predicate, the collectors of its
// sources and the multiple-schema test.

#include <vector>

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "api/host_block.h"
#include "api/returned_containers.h"
#include "include/yx/yx.h"
#include "model/multiple_schema_check.h"
#include "model/source_tree_search.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::newPointerList;
using YX::Api::runHostBlock;
using YX::Api::toHandleSlot;
namespace SQL = YX::Component::SQL;
namespace Code = YX::ExportCode;

void yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(ELEMSQLSourceExpr* element, YXPointerList* path,
                                                           void* block)
{
    barrier(Code::yx_findBinaryTreeBranchPathIf_AbstractSourceComponent, {element, path}, [&] {
        std::vector<YX::YXBinaryTreeBranchStep> branch;
        YX::findBinaryTreeBranchPathIf(
            &fromHandle(element)->root,
            [block](SQL::SQLAbstractSourceComponent* value) { return runHostBlock(block, value); }, branch);
        // Made whole before the host's list is touched.
        YX::Api::PointerList slots;
        slots.reserve(branch.size());
        for (const YX::YXBinaryTreeBranchStep& step : branch)
            slots.push_back(step.slot);
        fromHandle(path)->assignItems(slots);
    });
}

YXBinaryTreeNode** yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(ELEMSQLSourceExpr* element, void* block)
{
    return barrier(Code::yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent, nullptr, {element}, [&] {
        YX::YXSourceTreeNode** slot = YX::obtainBinaryTreeNodeRefPtrIf(
            &fromHandle(element)->root, [block](YX::YXSourceTreeNode* node) { return runHostBlock(block, node); });
        return toHandleSlot<YXBinaryTreeNode>(slot);
    });
}

bool yx_checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* element)
{
    return barrier(Code::yx_checkMultipleSchemaInvolved, false, {element},
                   [&] { return YX::Tools::checkMultipleSchemaInvolved(fromHandle(element)); });
}

namespace {

template <class Kept>
YXPointerList* collect(const YXBinaryTreeNode* node)
{
    return newPointerList(YX::collectSourceTreeComponents<Kept>(fromHandle(node)));
}

} // namespace

YXPointerList* yx_collectSourceTreeComponents(const YXBinaryTreeNode* node)
{
    return barrier(Code::yx_collectSourceTreeComponents, nullptr, {},
                   [&] { return collect<SQL::SQLAbstractSourceComponent>(node); });
}

YXPointerList* yx_collectSourceTreeIdentifierSources(const YXBinaryTreeNode* node)
{
    return barrier(Code::yx_collectSourceTreeIdentifierSources, nullptr, {},
                   [&] { return collect<SQL::SQLIdentifierSourceComponent>(node); });
}

YXPointerList* yx_collectSourceTreeJoinNodes(const YXBinaryTreeNode* node)
{
    return barrier(Code::yx_collectSourceTreeJoinNodes, nullptr, {},
                   [&] { return collect<SQL::SQLJoinSourceNodeComponent>(node); });
}

YXPointerList* yx_collectSourceTreeSubquerySources(const YXBinaryTreeNode* node)
{
    return barrier(Code::yx_collectSourceTreeSubquerySources, nullptr, {},
                   [&] { return collect<SQL::SQLSubquerySourceComponent>(node); });
}
