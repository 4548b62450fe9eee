#include "support/statement_host.h"

#include <gtest/gtest.h>

#include "host/test_host.h"
#include "support/engine_host.h"

namespace YXTest {

HostStatement::HostStatement(const std::string& sql, uint32_t databaseType)
{
    engine_ = yx_createEngine(nullptr);
    yx_setDatabaseServer(engine_, 1, 0);
    statement_ = yx_createTopLevelQueryComponent(engine_);
    yx_pushLayerTopLevelQueryComponent(engine_, statement_, "test");
    char* error = nullptr;
    EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(statement_, sql.c_str(), databaseType, "", nullptr, &error))
        << sql;
    EXPECT_EQ(take(error), "") << sql;
}

HostStatement::~HostStatement()
{
    destroyEngine(engine_);
}

YXBinaryTreeNode* HostStatement::root() const
{
    ElementBlock any{[](void*) { return true; }};
    YXBinaryTreeNode** slot = yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(from(), &any);
    return slot ? yx_getBinaryTreeNodeFromRef(slot) : nullptr;
}

std::vector<void*> takeItems(YXPointerList* list)
{
    std::vector<void*> items;
    for (size_t i = 0; i < yx_getPointerListCount(list); ++i)
        items.push_back(yx_getPointerListItem(list, i));
    yx_deletePointerList(list);
    return items;
}

std::string written(YXQueryComponentStringifier* stringifier, const void* component)
{
    return take(yx_copyStringifiedComponent(stringifier, static_cast<const AbstractQueryComponent*>(component)));
}

YXBinaryTreeNodeData nodeData(const YXBinaryTreeNode* node)
{
    YXBinaryTreeNodeData record{};
    yx_getBinaryTreeNodeData(node, &record);
    return record;
}

} // namespace YXTest
