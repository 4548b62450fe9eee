// Nodes of a FROM tree: from a reference slot, and through their record.

#include "api/barrier.h"
#include "api/containers.h"
#include "api/record_fields.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;
namespace Record = YX::Api::Record;

// `ownsValue` is not in the record: a node that the system made owns
// whatever value is stored in it.
YX_API_RECORD_LAYOUT(YXBinaryTreeNodeData, YX::YXSourceTreeNode);

namespace {

using NodeLayout = Record::LayoutOf<YXBinaryTreeNodeData>::type;

} // namespace

YXBinaryTreeNode* yx_getBinaryTreeNodeFromRef(YXBinaryTreeNode** slot)
{
    return barrier(Code::yx_getBinaryTreeNodeFromRef, nullptr, {slot}, [&] { return *slot; });
}

void yx_getBinaryTreeNodeData(const YXBinaryTreeNode* node, YXBinaryTreeNodeData* record)
{
    barrier(Code::yx_getBinaryTreeNodeData, {node, record}, [&] { NodeLayout::get(*fromHandle(node), *record); });
}

void yx_setBinaryTreeNodeData(YXBinaryTreeNode* node, const YXBinaryTreeNodeData* record)
{
    barrier(Code::yx_setBinaryTreeNodeData, {node, record}, [&] { NodeLayout::set(*fromHandle(node), *record); });
}
